#pragma once

#include "actors/interaction/InteractionBehaviour.h"
#include "spells/blockers/SpellBlocker.h"

namespace Torvane {

class Chest;
class ConsumableItem;
class GameShop;
class Health;
class ItemPicker;
class MoneyItem;
class NetworkBehaviourItem;
class PassiveItemLootable;
class SpellItem;

// The interactions that pick an item up. Only an actor with an item picker is offered one, and the picker takes the
// item when the interaction ends. The hint shows the item's name in the colour of its level, and its picture.
class ItemPickInteraction : public InteractionBehaviour {
public:
    Ref<Texture> InteractionIcon() const override;
    std::string InteractionName() const override;
    std::string InteractionNameColored() const override;
    std::string InteractionActionName() const override { return "to pick"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
    virtual Ref<NetworkBehaviourItem> Item() const = 0;
    // That of the item's rarity.
    virtual int Level() const;
    // Hands the item to the picker, through the picker's call for its kind.
    virtual void PickInto(ItemPicker& picker) = 0;
    void OnEnd() override;
};

class ConsumableItemPickInteraction : public ItemPickInteraction {
public:
    Ref<ConsumableItem> consumableItem;

protected:
    void DescribePart(InteractionPart& part) override;
    Ref<NetworkBehaviourItem> Item() const override;
    void PickInto(ItemPicker& picker) override;
};

// Named by its amount, with neither a picture nor a level.
class MoneyItemPickInteraction : public ItemPickInteraction {
public:
    Ref<MoneyItem> moneyItem;

    Ref<Texture> InteractionIcon() const override { return nullptr; }
    std::string InteractionName() const override;
    std::string InteractionNameColored() const override { return InteractionBehaviour::InteractionNameColored(); }

protected:
    void DescribePart(InteractionPart& part) override;
    Ref<NetworkBehaviourItem> Item() const override;
    void PickInto(ItemPicker& picker) override;
};

class PassiveItemPickInteraction : public ItemPickInteraction {
public:
    Ref<PassiveItemLootable> passiveItemLootable;

    void SpecialInteractionInfo(Ref<PlayerController>) override {}

protected:
    void DescribePart(InteractionPart& part) override;
    Ref<NetworkBehaviourItem> Item() const override;
    void PickInto(ItemPicker& picker) override;
};

// Shows the spell's icon, in the colour of the spell's level.
class SpellItemPickInteraction : public ItemPickInteraction {
public:
    Ref<SpellItem> spellItem;

    Ref<SpellItem> GetSpellItem() const { return spellItem; }
    Ref<Texture> InteractionIcon() const override;
    void SpecialInteractionInfo(Ref<PlayerController>) override {}

protected:
    void DescribePart(InteractionPart& part) override;
    Ref<NetworkBehaviourItem> Item() const override;
    int Level() const override;
    void PickInto(ItemPicker& picker) override;
};

// The shop stand's own interaction; opening the shop is the shop interaction controller's.
class GameShopInteraction : public InteractionBehaviour {
public:
    Ref<GameShop> gameShop;

    std::string InteractionName() const override { return "Shop"; }
    std::string InteractionActionName() const override { return "to open"; }

protected:
    void DescribePart(InteractionPart& part) override;
};

// The interactions that a downed player offers: an ally rescues, an enemy finishes. Both end when the player leaves
// the downed state.
class DownedInteraction : public InteractionBehaviour {
public:
    Ref<Health> health;

    Ref<Health> GetHealth() const { return health; }

protected:
    void DescribePart(InteractionPart& part) override;
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void OnPreDiedEnd(Ref<Health> target);
};

class RescueInteraction : public DownedInteraction {
public:
    SpellBlockerId spellBlockerId = SpellBlockerId::Default;

    void Describe(Fields& f) override;
    std::string InteractionName() const override { return "Ally"; }
    std::string InteractionActionName() const override { return "to rescue"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
    void OnStart() override;
    void OnInterruption() override;
    void OnEnd() override;
};

// The enemy's interaction with a downed player: the interactor's finishing move, prepared while it runs.
class FatalityInteraction : public DownedInteraction {
public:
    std::string InteractionName() const override { return "Fatality"; }
    std::string InteractionActionName() const override { return "to use"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
    void OnStart() override;
    void OnInterruption() override;
    void OnEnd() override;
};

// Opens a chest: announced to every peer through the interactor's chest opening controller.
class ChestOpenInteraction : public InteractionBehaviour {
public:
    Ref<Chest> chest;

    Ref<Chest> GetChest() const { return chest; }
    std::string InteractionName() const override;
    std::string InteractionNameColored() const override;
    std::string InteractionActionName() const override { return "to open"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
    void DescribePart(InteractionPart& part) override;
    void OnStart() override;
    void OnInterruption() override;
    void OnEnd() override;
};

class KillInteraction : public InteractionBehaviour {
public:
    Ref<Health> health;

    std::string InteractionName() const override { return "Respect"; }
    std::string InteractionActionName() const override { return "to pay"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
    void DescribePart(InteractionPart& part) override;
    void OnEnd() override;
};

// For testers: logs each step.
class DebugInteraction : public InteractionBehaviour {
public:
    std::string InteractionName() const override { return "debug interaction"; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnEnd() override;
    void OnInterruption() override;

private:
    void Say(const char* step) const;
};

class DebugInteraction2 : public DebugInteraction {
public:
    std::string InteractionName() const override { return "Debug interaction 2"; }
};

} // namespace Torvane
