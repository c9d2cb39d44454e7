#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/Leveling.h"

namespace Torvane {

class Charge;
class Health;
class Spell;

// A yes-or-no question about the caster or the spell, asked before a cast or by a module. The template may turn
// the answer round.
class SpellConditionChecker : public Component {
public:
    bool returnInvertedValue = false;
    Ref<Spell> spell;

    void Describe(Fields& f) override;
    void OnValidate() override;

    // Once, when the spell has been initialised.
    virtual void Init() {}
    virtual bool OnCheck() = 0;
    bool Check() { return OnCheck() != returnInvertedValue; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    // The caster's part, or null.
    template <class T> Ref<T> CasterPart() const;

private:
    void OnSpellInitiated();

    Subscription initWait = Subscription::None;
};

// The preparation has not yet reached the threshold.
class ChargeConditionCheck : public SpellConditionChecker {
public:
    LevelingFloat chargeThreshold;

    void Describe(Fields& f) override;
    bool OnCheck() override;
};

// The caster is unhurt, or has no health at all.
class FullHealthConditionCheck : public SpellConditionChecker {
public:
    Ref<Health> health;

    void Init() override;
    bool OnCheck() override;
};

// One of the caster's bars is full: both at 0, the base one at 1, the extra one at 2; any other level always holds.
class FullImpactLeveledHealthConditionCheck : public SpellConditionChecker {
public:
    RemoteSettableInt remoteImpactLevel{"impact_level", 0};
    Ref<Health> health;

    void Describe(Fields& f) override;
    void Init() override;
    bool OnCheck() override;
};

// The caster's target detector holds a target.
class TargetAvailableConditionCheck : public SpellConditionChecker {
public:
    bool OnCheck() override;
};

// The caster's target is one of the match's players.
class PlayerTargetAvailableConditionCheck : public SpellConditionChecker {
public:
    bool OnCheck() override;
};

// The charge meter holds at least one shot.
class ShotChargeFillConditionCheck : public SpellConditionChecker {
public:
    Ref<Charge> charge;

    void Describe(Fields& f) override;
    void OnValidate() override;
    bool OnCheck() override;
};

} // namespace Torvane
