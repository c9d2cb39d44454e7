#pragma once

#include "combat/impacts/Impact.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Health;
class InteractionBehaviour;
class InteractionHandler;
class MovementController;
class Spell;
class SpellController;

// Breaks off the player's running interaction when the player moves, jumps, starts a cast, takes damage or walks
// out of reach.
class InteractionInterruptors : public Component {
public:
    Ref<InteractionHandler> interactionHandler;
    Ref<MovementController> movementController;
    Ref<SpellController> spellController;
    Ref<Health> health;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Interrupt();
    void OnImpact(Ref<Health> target, const Impact& impact, float applied);
    void OnUpdate(Ref<InteractionBehaviour> interaction);
};

} // namespace Torvane
