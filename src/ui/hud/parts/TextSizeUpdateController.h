#pragma once

#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"

namespace Torvane {

class Label;

// A text that pops larger and shrinks back, as a counter does when its number changes.
class TextSizeUpdateController : public Component, public IUpdateable {
public:
    Ref<Label> targetText;
    float normalScale = 1, updateScale = 1.4f;
    float returnDuration = 0.3f;
    bool isFading = false;
    float time = 0;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsEnabled(); }
    void UpdateComponent() override;

    void Fade();

private:
    void Update() override { UpdateComponent(); }
    void SetScale(float scale);
};

} // namespace Torvane
