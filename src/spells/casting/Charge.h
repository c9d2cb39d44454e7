#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/Leveling.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class Impact;
class PlayerStatistic;
class Spell;

// A meter that each execution draws one shot from. It refuses nothing by itself: a cast condition reads it.
class Charge : public Component {
public:
    Event<> OnChargeChanged;
    Event<> OnChargeUse;
    LevelingFloat maxChargeCount;
    LevelingFloat chargePerShot;
    bool startFilled = true;
    bool canBeChargedWithItems = true;
    bool passiveChargeGain = false;
    LevelingFloat passiveChargeGainValue;
    Ref<Spell> spell;
    float currentChargeCount = 0;

    void Describe(Fields& f) override;
    void OnValidate() override;

    float CurrentChargeCount() const { return currentChargeCount; }
    float LeveledChargePerShot() const;
    float LeveledMaxChargeCount() const;
    // Whole shots; none when a shot costs nothing to count by.
    int AvailableShots() const;
    int MaxShotsCount() const;
    bool IsCharged() const { return currentChargeCount >= LeveledChargePerShot(); }
    bool IsFullyCharged() const;
    void AddChargeValue(float value);
    void SetChargeValue(float value);
    void RemoveShotCharge();

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void OnExecutionEvent(SpellTaskEvent taskEvent);
    Routine PassiveFill();
    int Level() const;

    // What the running execution took, which is all that its cancel gives back.
    float takenCharge = 0;
};

// Fills its meter from the damage that its caster deals with other spells: the caster's statistics report each
// impact dealt here.
class ChargeWithDamage : public Component {
public:
    RemoteSettableFloat damageToChargeCoefficient{"damage_to_charge_coefficient", 1};
    Ref<Charge> charge;
    Ref<Spell> spell;

    void Describe(Fields& f) override;
    void OnValidate() override;

    // A heal, or damage dealt by this very spell, charges nothing.
    void DealImpact(const Impact& impact, float damageValue);

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void ListenCaster();

    // The caster's record, which reports every impact he deals; none for a caster without one.
    Shared<PlayerStatistic> statistic;
};

} // namespace Torvane
