#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"

namespace Torvane {

class MeshRenderer;

// Scrolls the picture of its renderer's own first material by `stepFloat` a second, without end: the picture wraps.
class LightningWaveAnimation : public Component {
public:
    Ref<MeshRenderer> meshRenderer;
    Vector2 stepFloat{0.25f, -0.25f};

    void Describe(Fields& f) override;

    Vector2 CurrentFloat() const { return currentFloat; }

private:
    void Update() override;

    Vector2 currentFloat{0, 0};
};

} // namespace Torvane
