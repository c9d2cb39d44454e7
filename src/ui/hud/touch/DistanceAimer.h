#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class AdjustableDistanceEnvironmentAimer;
class FloatingElement;
class Spell;
class SpellDraggable;
class SpellSlotView;

// Lets a spell button set how far its spell lands, for a spell whose aim has a distance: the higher the finger goes
// above where it came down, the farther.
class AdjustableDistanceAimerUiController : public Component {
public:
    Ref<FloatingElement> floatingElement;
    Ref<SpellDraggable> spellDraggable;
    RemoteSettableFloat unitPerPixel{"unit_per_pixel", 0.05f};
    RemoteSettableFloat lerpSpeed{"lerpSpeed", 10};

    void Describe(Fields& f) override;

    void UpdateSpell(Ref<Spell> spell);
    void UpdateAimer();
    Ref<AdjustableDistanceEnvironmentAimer> Aimer() const { return spellAdjustableDistanceEnvironmentAimer; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;

    Ref<SpellSlotView> slotView;
    Ref<AdjustableDistanceEnvironmentAimer> spellAdjustableDistanceEnvironmentAimer;
};

} // namespace Torvane
