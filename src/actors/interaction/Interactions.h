#pragma once

#include "actors/interaction/InteractionBehaviour.h"
#include "spells/blockers/SpellBlocker.h"

namespace Torvane {

class Chest;
class ConsumableItem;
class GameShop;
class Health;
class MoneyItem;
class PassiveItemLootable;
class SpellItem;

// The interactions that pick an item up: the interactor's item picker takes it when the interaction ends.
class ConsumableItemPickInteraction : public InteractionBehaviour {
public:
    Ref<ConsumableItem> consumableItem;

    void Describe(Fields& f) override;
    void OnValidate() override;
    Ref<Texture> InteractionIcon() const override;
    std::string InteractionName() const override;
    std::string InteractionNameColored() const override;
    std::string InteractionActionName() const override { return "to pick"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
    void OnEnd() override;
};

class MoneyItemPickInteraction : public InteractionBehaviour {
public:
    Ref<MoneyItem> moneyItem;

    void Describe(Fields& f) override;
    void OnValidate() override;
    std::string InteractionName() const override;
    std::string InteractionActionName() const override { return "to pick"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
    void OnEnd() override;
};

class PassiveItemPickInteraction : public InteractionBehaviour {
public:
    Ref<PassiveItemLootable> passiveItemLootable;

    void Describe(Fields& f) override;
    void OnValidate() override;
    Ref<Texture> InteractionIcon() const override;
    std::string InteractionName() const override;
    std::string InteractionNameColored() const override;
    std::string InteractionActionName() const override { return "to pick"; }
    bool CanInteractWith(InteractionHandler& handler) override;
    void SpecialInteractionInfo(Ref<PlayerController>) override {}

protected:
    void OnEnd() override;
};

class SpellItemPickInteraction : public InteractionBehaviour {
public:
    Ref<SpellItem> spellItem;

    void Describe(Fields& f) override;
    void OnValidate() override;
    Ref<SpellItem> GetSpellItem() const { return spellItem; }
    Ref<Texture> InteractionIcon() const override;
    std::string InteractionName() const override;
    std::string InteractionNameColored() const override;
    std::string InteractionActionName() const override { return "to pick"; }
    bool CanInteractWith(InteractionHandler& handler) override;
    void SpecialInteractionInfo(Ref<PlayerController>) override {}

protected:
    void OnEnd() override;
};

// The shop stand's own interaction; opening the shop is the shop interaction controller's.
class GameShopInteraction : public InteractionBehaviour {
public:
    Ref<GameShop> gameShop;

    void Describe(Fields& f) override;
    void OnValidate() override;
    std::string InteractionName() const override { return "Shop"; }
    std::string InteractionActionName() const override { return "to open"; }
};

// The interactions that a downed player offers: an ally rescues, an enemy finishes. Both end when the player leaves
// the downed state.
class DownedInteraction : public InteractionBehaviour {
public:
    Ref<Health> health;

    void Describe(Fields& f) override;
    void OnValidate() override;
    Ref<Health> GetHealth() const { return health; }

protected:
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

    void Describe(Fields& f) override;
    void OnValidate() override;
    Ref<Chest> GetChest() const { return chest; }
    std::string InteractionName() const override;
    std::string InteractionNameColored() const override;
    std::string InteractionActionName() const override { return "to open"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
    void OnStart() override;
    void OnInterruption() override;
    void OnEnd() override;
};

class KillInteraction : public InteractionBehaviour {
public:
    Ref<Health> health;

    void Describe(Fields& f) override;
    void OnValidate() override;
    std::string InteractionName() const override { return "Respect"; }
    std::string InteractionActionName() const override { return "to pay"; }
    bool CanInteractWith(InteractionHandler& handler) override;

protected:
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
