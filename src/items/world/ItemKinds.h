#pragma once

#include "combat/impacts/Impact.h"
#include "combat/impacts/ImpactDataId.h"
#include "items/world/NetworkBehaviourItem.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class EffectBase;
class Image;
class Spell;
struct SpellSlot;

// A potion: heals its user at once, or over time through its heal effect.
class MedKit : public ConsumableItem {
public:
    RemoteSettableBool healAllHealthBars{"heal_all", true};
    RemoteSettableFloat healValue{"medkit_heal", 25};
    RemoteSettableFloat healTickCount{"medkit_heal_tick_count", 0};
    RemoteSettableFloat healTickInterval{"medkit_heal_tick_interval", 1};
    Ref<EffectBase> medkitHealEffect;
    ImpactSourceRef impactSource;
    ImpactLevel impactLevel = ImpactLevel::AllHealth;

    void Describe(Fields& f) override;
    bool Consume() override;

private:
    void WhenStarted() override;
    // Hidden inventory objects never start, so the source is made at the first use too.
    void EnsureImpactSource();
    void HealAtOnce();
    void HealOverTime();
};

// A scroll: casts its spell from the owner's scroll slot. It leaves the inventory when the spell has finished.
class Scroll : public ConsumableItem {
public:
    Ref<Spell> spellToUse;
    // Used up even when its cast is interrupted.
    bool destroyAtInterruptedOrEndCast = false;
    Shared<SpellSlot> spellSlot;
    bool spellActivated = false;

    void Describe(Fields& f) override;
    bool Pressed() override;
    void Holding() override;
    void UnPressed() override;
    bool Consume() override { return spellActivated; }
    void Interrupted();
    // Takes the spell out of its slot and reports the scroll as used.
    void RemoveSpell();

private:
    void OnSpellEvent(SpellEvent spellEvent);
    void Unfollow();

    Ref<Spell> followedSpell;
    Subscription followed = Subscription::None;
};

// A spell on the ground, at a level.
class SpellItem : public NetworkBehaviourItem {
public:
    static constexpr int SpellIdParamIndex = 1;
    static constexpr int SpellLevelParamIndex = 2;

    Ref<Spell> spell;
    int spellLevel = 0;
    // The picture over the item that shows the spell's icon.
    Ref<Image> mesh;

    void Describe(Fields& f) override;
    // The spell's name.
    std::string Name() const override;
    void Init(const std::string& guid, const ItemSpawnParameters& spawnParams) override;

    // The level that the item's rarity stands for.
    int GetSpellLevel() const { return int(rarity); }
    void InitSpellItem(ImpactDataId impactDataId, int level);
    // Shows the spell's icon on the item.
    void ShowSpellIcon();
};

} // namespace Torvane
