#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Spell;

// The spare magazines of a spell whose reload refills every stack at once.
class Clips : public Component {
public:
    Event<> OnClipsAmountChanged;
    int clipsAmount = 5;
    Ref<Spell> spell;

    void Describe(Fields& f) override;
    void OnValidate() override;

    bool HasClips() const { return clipsAmount > 0; }
    // Never below none.
    void RemoveClip();
};

} // namespace Torvane
