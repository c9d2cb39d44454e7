/*
 * Defines the kinds of interaction by filling in the steps of the shared timed one. The admission
 * test decides who is offered a kind; the start, interruption and end steps then act on the target
 * or on a part of the interactor, such as its item picker or spell controller, looked up anew
 * through the handler. Whatever a start step sets up on the interactor is taken back or completed
 * by both the interruption and the end step. Each override calls the base last, so listeners of
 * the event find the kind's own work done.
 */
#include "actors/interaction/Interactions.h"

#include "actors/BaseController.h"
#include "actors/interaction/ChestOpenController.h"
#include "actors/interaction/InteractionHandler.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Log.h"
#include "engine/render/materials/Texture.h"
#include "foundation/DebugUtils.h"
#include "items/chests/Chest.h"
#include "items/inventory/ItemPicker.h"
#include "items/library/ItemLibrary.h"
#include "items/passive/PassiveItem.h"
#include "items/shop/GameShop.h"
#include "items/world/ItemKinds.h"
#include "match/squads/SquadMember.h"
#include "shell/BattleManager.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "vfx/outline/OutlineController.h"
#include "visuals/skins/Skin.h"

#include <utility>

namespace Torvane {

// `ItemPickInteraction` and `DownedInteraction` are not registered, as they serve only as bases
// for the kinds below.
REGISTER(ConsumableItemPickInteraction);
REGISTER(MoneyItemPickInteraction);
REGISTER(PassiveItemPickInteraction);
REGISTER(SpellItemPickInteraction);
REGISTER(GameShopInteraction);
REGISTER(RescueInteraction);
REGISTER(FatalityInteraction);
REGISTER(ChestOpenInteraction);
REGISTER(KillInteraction);
REGISTER(DebugInteraction);
REGISTER(DebugInteraction2);

namespace {

// A part of the actor whose handler runs, or ran, an interaction: null without either.
template <class Part> Ref<Part> PartOf(const Ref<InteractionHandler>& handler) {
    const Ref<ActorEntity> actor = handler ? handler->Actor() : nullptr;
    Ref<Part> part;
    return actor && actor->TryGetActorComponent(part) ? part : nullptr;
}

// Runs a step on a part of the interactor; an interactor without that part skips it.
template <class Part, class Parameter, class Argument>
void OnInteractor(const Ref<InteractionHandler>& handler, void (Part::*step)(Parameter), Argument&& argument) {
    if (const Ref<Part> part = PartOf<Part>(handler)) ((*part).*step)(std::forward<Argument>(argument));
}

// Without a spell library the name stays uncoloured instead of being lost.
std::string LevelColored(const std::string& name, int level) {
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    return library ? DebugUtils::AddColorTag(name, library->LevelToColor(level)) : name;
}

} // namespace

Ref<Texture> ItemPickInteraction::InteractionIcon() const {
    const Ref<NetworkBehaviourItem> item = Item();
    const Shared<ItemMetadata> metadata = item ? item->Metadata() : nullptr;
    return metadata ? metadata->sprite : nullptr;
}

std::string ItemPickInteraction::InteractionName() const {
    const Ref<NetworkBehaviourItem> item = Item();
    return item ? item->Name() : std::string();
}

std::string ItemPickInteraction::InteractionNameColored() const { return LevelColored(InteractionName(), Level()); }

// Serves as the colour level for the item's name; without an item it is 0.
int ItemPickInteraction::Level() const {
    const Ref<NetworkBehaviourItem> item = Item();
    return item ? int(item->rarity) : 0;
}

// The picker is required here because the end step skips an actor without one, which would let the
// interaction run its time and pick nothing.
bool ItemPickInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && PartOf<ItemPicker>(&handler);
}

// The item is handed over only here, so an interrupted pick leaves it where it is.
void ItemPickInteraction::OnEnd() {
    if (const Ref<ItemPicker> picker = PartOf<ItemPicker>(Handler())) PickInto(*picker);
    InteractionBehaviour::OnEnd();
}

void ConsumableItemPickInteraction::DescribePart(InteractionPart& part) { part("consumableItem", consumableItem); }
Ref<NetworkBehaviourItem> ConsumableItemPickInteraction::Item() const { return consumableItem; }
void ConsumableItemPickInteraction::PickInto(ItemPicker& picker) { picker.PickConsumableItem(consumableItem); }

std::string MoneyItemPickInteraction::InteractionName() const {
    return fmt::format("{0:.2f} Gold", moneyItem ? moneyItem->moneyCount : 0.f);
}

void MoneyItemPickInteraction::DescribePart(InteractionPart& part) { part("moneyItem", moneyItem); }
Ref<NetworkBehaviourItem> MoneyItemPickInteraction::Item() const { return moneyItem; }
void MoneyItemPickInteraction::PickInto(ItemPicker& picker) { picker.PickMoneyItem(moneyItem); }

void PassiveItemPickInteraction::DescribePart(InteractionPart& part) {
    part("passiveItemLootable", passiveItemLootable);
}
Ref<NetworkBehaviourItem> PassiveItemPickInteraction::Item() const { return passiveItemLootable; }
void PassiveItemPickInteraction::PickInto(ItemPicker& picker) { picker.PickPassiveItem(passiveItemLootable); }

// The picture comes from the spell's impact data, not from the item's metadata as in the base; a
// missing link on the way gives no picture.
Ref<Texture> SpellItemPickInteraction::InteractionIcon() const {
    const Shared<ImpactData> data = spellItem && spellItem->spell ? spellItem->spell->GetImpactData() : nullptr;
    return data ? data->icon : nullptr;
}

void SpellItemPickInteraction::DescribePart(InteractionPart& part) { part("spellItem", spellItem); }
Ref<NetworkBehaviourItem> SpellItemPickInteraction::Item() const { return spellItem; }
// Replaces the rarity as the level, so the inherited `InteractionNameColored` colours the name by
// the spell's level.
int SpellItemPickInteraction::Level() const { return spellItem ? spellItem->spellLevel : 0; }
void SpellItemPickInteraction::PickInto(ItemPicker& picker) { picker.PickSpellItem(spellItem); }

void GameShopInteraction::DescribePart(InteractionPart& part) { part("gameShop", gameShop); }

void DownedInteraction::DescribePart(InteractionPart& part) { part("health", health); }

void DownedInteraction::WhenCreated() {
    if (health) health->PreDiedEnd.Add(this, &DownedInteraction::OnPreDiedEnd);
}

// The outline comes with the skin.
void DownedInteraction::WhenStarted() {
    const Ref<BaseController> controller = health ? health->controller : nullptr;
    if (!controller) return;
    // The outline controller is tested when the skin arrives, not now, so one assigned in the
    // meantime is still set up.
    controller->onSkinLoaded.WaitEvent(this, [this](Ref<Skin>) {
        if (outlineController) outlineController->Init();
    });
}

// The interruption comes first, so that a running rescue or finisher undoes what it set up on the
// interactor before the handlers withdraw the offer. If a completed rescue is what ended the
// downed state, its routine is already over and is not interrupted as well.
void DownedInteraction::OnPreDiedEnd(Ref<Health>) {
    InterruptInteract();
    LoseInteractionAbility();
}

void DownedInteraction::WhenDestroyed() {
    if (health) health->PreDiedEnd.RemoveAll(this);
    InteractionBehaviour::WhenDestroyed();
}

void RescueInteraction::Describe(Fields& f) {
    DownedInteraction::Describe(f);
    f("spellBlockerId", spellBlockerId);
}

// The same downed player is open to a handler for rescue or for a fatality, not both: this one
// needs an ally, the other refuses one.
bool RescueInteraction::CanInteractWith(InteractionHandler& handler) {
    return Reaches(handler,
                   health && health->allowResque && health->IsPreDeath() && SquadUtility::IsAlly(*health, handler));
}

void RescueInteraction::OnStart() {
    // The block needs its counterpart with the same id in both `OnInterruption` and `OnEnd`;
    // without it the rescuer would stay unable to cast.
    OnInteractor(Handler(), &SpellController::AddBlockCastModifier, spellBlockerId);
    InteractionBehaviour::OnStart();
}

void RescueInteraction::OnInterruption() {
    OnInteractor(Handler(), &SpellController::RemoveBlockCastModifier, spellBlockerId);
    InteractionBehaviour::OnInterruption();
}

void RescueInteraction::OnEnd() {
    // Held in a local, since the rescue can set off events that change the current handler. The
    // rescuer gets the casting back before the rescue, and without a rescuer nobody is rescued.
    const Ref<InteractionHandler> rescuer = Handler();
    OnInteractor(rescuer, &SpellController::RemoveBlockCastModifier, spellBlockerId);
    if (health && rescuer) health->Rescue(ImpactSource::Environment(*rescuer));
    InteractionBehaviour::OnEnd();
}

bool FatalityInteraction::CanInteractWith(InteractionHandler& handler) {
    // The tests run in order, so the target's state is read only once `health` is known to exist.
    // An interactor already busy with a fatality is refused, even if the target would do.
    const auto allowed = [&] {
        if (!health || !health->IsPreDeath() || SquadUtility::IsAlly(*health, handler)) return false;
        const Ref<FatalityHandler> finisher = PartOf<FatalityHandler>(&handler);
        return finisher && !finisher->IsFatalityAppying();
    };
    return Reaches(handler, allowed());
}

void FatalityInteraction::OnStart() {
    OnInteractor(Handler(), &FatalityHandler::StartPrepareFatality, *this);
    InteractionBehaviour::OnStart();
}

void FatalityInteraction::OnInterruption() {
    OnInteractor(Handler(), &FatalityHandler::InterruptPrepareFatality, *this);
    InteractionBehaviour::OnInterruption();
}

// The finishing itself is left to the interactor's `FatalityHandler`; nothing here touches the
// target's health.
void FatalityInteraction::OnEnd() {
    OnInteractor(Handler(), &FatalityHandler::StartApplyFatality, *this);
    InteractionBehaviour::OnEnd();
}

void ChestOpenInteraction::DescribePart(InteractionPart& part) { part("chest", chest); }

// Built from the name of the rarity's enumerator, so one called `Epic` would read "Epic Chest".
// Renaming an enumerator changes what players see.
std::string ChestOpenInteraction::InteractionName() const {
    return chest ? EnumName(chest->rarity) + " Chest" : std::string();
}

std::string ChestOpenInteraction::InteractionNameColored() const {
    return LevelColored(InteractionName(), chest ? int(chest->rarity) : 0);
}

// An inactive chest is refused, and so is an actor without the controller that the steps below
// report to.
bool ChestOpenInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && chest && chest->isActive &&
           PartOf<ChestOpenController>(&handler);
}

void ChestOpenInteraction::OnStart() {
    // A missing chest skips only the report; the base step still runs and raises its event.
    if (chest) OnInteractor(Handler(), &ChestOpenController::StartOpenChest, chest);
    InteractionBehaviour::OnStart();
}

void ChestOpenInteraction::OnInterruption() {
    if (chest) OnInteractor(Handler(), &ChestOpenController::InterruptOpenChest, chest);
    InteractionBehaviour::OnInterruption();
}

// The chest opens, and drops its loot, before the opening is told as done.
void ChestOpenInteraction::OnEnd() {
    if (chest) {
        // Opening does not depend on the interactor: if its controller is gone by now, the chest
        // still opens and only the report is skipped.
        chest->Open();
        OnInteractor(Handler(), &ChestOpenController::EndOpenChest, chest);
    }
    InteractionBehaviour::OnEnd();
}

void KillInteraction::DescribePart(InteractionPart& part) { part("health", health); }

// Asks for nothing on the interactor beyond the base test, unlike the kinds that need a part of
// it.
bool KillInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && health && health->IsAlive();
}

void KillInteraction::OnEnd() {
    // The source given is the environment's, so the interactor is not passed on as the one who
    // dealt the impact.
    if (health) health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    InteractionBehaviour::OnEnd();
}

// The name is virtual, so each kind logs under its own: "[debug interaction] start" for this one
// and "[Debug interaction 2] start" for the derived one, both tagged red.
void DebugInteraction::Say(const char* step) const {
    Log::Info(DebugUtils::AddColorTag(fmt::format("[{0}] {1}", InteractionName(), step), Color(1, 0, 0, 1)));
}

void DebugInteraction::OnStart() {
    Say("start");
    InteractionBehaviour::OnStart();
}

void DebugInteraction::OnUpdate() {
    Say("update");
    InteractionBehaviour::OnUpdate();
}

void DebugInteraction::OnEnd() {
    Say("end");
    InteractionBehaviour::OnEnd();
}

void DebugInteraction::OnInterruption() {
    Say("interrupt");
    InteractionBehaviour::OnInterruption();
}

} // namespace Torvane
