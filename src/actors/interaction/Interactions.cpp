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

namespace Torvane {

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

Ref<ActorEntity> InteractorOf(InteractionHandler& handler) { return handler.Actor(); }

Ref<ItemPicker> PickerOf(InteractionHandler& handler) {
    const Ref<ActorEntity> actor = InteractorOf(handler);
    Ref<ItemPicker> picker;
    return actor && actor->TryGetActorComponent(picker) ? picker : nullptr;
}

// The picker of whoever ran the interaction that just ended.
Ref<ItemPicker> EndingPicker(const Ref<InteractionHandler>& handler) { return handler ? PickerOf(*handler) : nullptr; }

std::string LevelColored(const std::string& name, int level) {
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    return library ? DebugUtils::AddColorTag(name, library->LevelToColor(level)) : name;
}

Ref<Texture> MetadataSprite(const Ref<NetworkBehaviourItem>& item) {
    const Shared<ItemMetadata> metadata = item ? item->Metadata() : nullptr;
    return metadata ? metadata->sprite : nullptr;
}

} // namespace

void ConsumableItemPickInteraction::Describe(Fields& f) {
    InteractionBehaviour::Describe(f);
    f("consumableItem", consumableItem);
}

void ConsumableItemPickInteraction::OnValidate() {
    InteractionBehaviour::OnValidate();
    if (!consumableItem) consumableItem = FindComponent<ConsumableItem>();
}

Ref<Texture> ConsumableItemPickInteraction::InteractionIcon() const { return MetadataSprite(consumableItem); }

std::string ConsumableItemPickInteraction::InteractionName() const {
    const Shared<ItemMetadata> metadata = consumableItem ? consumableItem->Metadata() : nullptr;
    return metadata ? metadata->name : std::string();
}

std::string ConsumableItemPickInteraction::InteractionNameColored() const {
    return LevelColored(InteractionName(), consumableItem ? int(consumableItem->rarity) : 0);
}

bool ConsumableItemPickInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && PickerOf(handler);
}

void ConsumableItemPickInteraction::OnEnd() {
    if (const Ref<ItemPicker> picker = EndingPicker(Handler())) picker->PickConsumableItem(consumableItem);
    InteractionBehaviour::OnEnd();
}

void MoneyItemPickInteraction::Describe(Fields& f) {
    InteractionBehaviour::Describe(f);
    f("moneyItem", moneyItem);
}

void MoneyItemPickInteraction::OnValidate() {
    InteractionBehaviour::OnValidate();
    if (!moneyItem) moneyItem = FindComponent<MoneyItem>();
}

std::string MoneyItemPickInteraction::InteractionName() const {
    return fmt::format("{0:.2f} Gold", moneyItem ? moneyItem->moneyCount : 0.f);
}

bool MoneyItemPickInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && PickerOf(handler);
}

void MoneyItemPickInteraction::OnEnd() {
    if (const Ref<ItemPicker> picker = EndingPicker(Handler())) picker->PickMoneyItem(moneyItem);
    InteractionBehaviour::OnEnd();
}

void PassiveItemPickInteraction::Describe(Fields& f) {
    InteractionBehaviour::Describe(f);
    f("passiveItemLootable", passiveItemLootable);
}

void PassiveItemPickInteraction::OnValidate() {
    InteractionBehaviour::OnValidate();
    if (!passiveItemLootable) passiveItemLootable = FindComponent<PassiveItemLootable>();
}

Ref<Texture> PassiveItemPickInteraction::InteractionIcon() const { return MetadataSprite(passiveItemLootable); }

std::string PassiveItemPickInteraction::InteractionName() const {
    return passiveItemLootable ? passiveItemLootable->Name() : std::string();
}

std::string PassiveItemPickInteraction::InteractionNameColored() const {
    return LevelColored(InteractionName(), passiveItemLootable ? int(passiveItemLootable->rarity) : 0);
}

bool PassiveItemPickInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && PickerOf(handler);
}

void PassiveItemPickInteraction::OnEnd() {
    if (const Ref<ItemPicker> picker = EndingPicker(Handler())) picker->PickPassiveItem(passiveItemLootable);
    InteractionBehaviour::OnEnd();
}

void SpellItemPickInteraction::Describe(Fields& f) {
    InteractionBehaviour::Describe(f);
    f("spellItem", spellItem);
}

void SpellItemPickInteraction::OnValidate() {
    InteractionBehaviour::OnValidate();
    if (!spellItem) spellItem = FindComponent<SpellItem>();
}

Ref<Texture> SpellItemPickInteraction::InteractionIcon() const {
    const Shared<ImpactData> data = spellItem && spellItem->spell ? spellItem->spell->GetImpactData() : nullptr;
    return data ? data->icon : nullptr;
}

std::string SpellItemPickInteraction::InteractionName() const {
    const Shared<ImpactData> data = spellItem && spellItem->spell ? spellItem->spell->GetImpactData() : nullptr;
    return data ? data->name : std::string();
}

std::string SpellItemPickInteraction::InteractionNameColored() const {
    return LevelColored(InteractionName(), spellItem ? spellItem->spellLevel : 0);
}

bool SpellItemPickInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && PickerOf(handler);
}

void SpellItemPickInteraction::OnEnd() {
    if (const Ref<ItemPicker> picker = EndingPicker(Handler())) picker->PickSpellItem(spellItem);
    InteractionBehaviour::OnEnd();
}

void GameShopInteraction::Describe(Fields& f) {
    InteractionBehaviour::Describe(f);
    f("gameShop", gameShop);
}

void GameShopInteraction::OnValidate() {
    InteractionBehaviour::OnValidate();
    if (!gameShop) gameShop = FindComponent<GameShop>();
}

void DownedInteraction::Describe(Fields& f) {
    InteractionBehaviour::Describe(f);
    f("health", health);
}

void DownedInteraction::OnValidate() {
    InteractionBehaviour::OnValidate();
    if (!health) health = FindComponent<Health>();
}

void DownedInteraction::WhenCreated() {
    if (health) health->PreDiedEnd.Add(this, &DownedInteraction::OnPreDiedEnd);
}

// The outline comes with the skin.
void DownedInteraction::WhenStarted() {
    const Ref<BaseController> controller = health ? health->controller : nullptr;
    if (!controller) return;
    controller->onSkinLoaded.WaitEvent(this, [this](Ref<Skin>) {
        if (outlineController) outlineController->Init();
    });
}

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

bool RescueInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && health && health->allowResque && health->IsPreDeath() &&
           SquadUtility::IsAlly(*health, handler);
}

namespace {

Ref<SpellController> CastsOf(const Ref<InteractionHandler>& handler) {
    const Ref<ActorEntity> actor = handler ? handler->Actor() : nullptr;
    Ref<SpellController> spells;
    return actor && actor->TryGetActorComponent(spells) ? spells : nullptr;
}

} // namespace

void RescueInteraction::OnStart() {
    if (const Ref<SpellController> spells = CastsOf(Handler())) spells->AddBlockCastModifier(spellBlockerId);
    InteractionBehaviour::OnStart();
}

void RescueInteraction::OnInterruption() {
    if (const Ref<SpellController> spells = CastsOf(Handler())) spells->RemoveBlockCastModifier(spellBlockerId);
    InteractionBehaviour::OnInterruption();
}

void RescueInteraction::OnEnd() {
    const Ref<InteractionHandler> rescuer = Handler();
    if (const Ref<SpellController> spells = CastsOf(rescuer)) spells->RemoveBlockCastModifier(spellBlockerId);
    if (health && rescuer) health->Rescue(ImpactSource::Environment(MakeShared<ImpactOwner>(*rescuer)));
    InteractionBehaviour::OnEnd();
}

namespace {

template <class T> Ref<T> PartOf(const Ref<InteractionHandler>& handler) {
    const Ref<ActorEntity> actor = handler ? handler->Actor() : nullptr;
    Ref<T> part;
    return actor && actor->TryGetActorComponent(part) ? part : nullptr;
}

} // namespace

bool FatalityInteraction::CanInteractWith(InteractionHandler& handler) {
    if (!InteractionBehaviour::CanInteractWith(handler) || !health || !health->IsPreDeath()) return false;
    if (SquadUtility::IsAlly(*health, handler)) return false;
    const Ref<FatalityHandler> finisher = PartOf<FatalityHandler>(&handler);
    return finisher && !finisher->IsFatalityAppying();
}

void FatalityInteraction::OnStart() {
    if (const Ref<FatalityHandler> finisher = PartOf<FatalityHandler>(Handler())) finisher->StartPrepareFatality(*this);
    InteractionBehaviour::OnStart();
}

void FatalityInteraction::OnInterruption() {
    if (const Ref<FatalityHandler> finisher = PartOf<FatalityHandler>(Handler()))
        finisher->InterruptPrepareFatality(*this);
    InteractionBehaviour::OnInterruption();
}

void FatalityInteraction::OnEnd() {
    if (const Ref<FatalityHandler> finisher = PartOf<FatalityHandler>(Handler())) finisher->StartApplyFatality(*this);
    InteractionBehaviour::OnEnd();
}

void ChestOpenInteraction::Describe(Fields& f) {
    InteractionBehaviour::Describe(f);
    f("chest", chest);
}

void ChestOpenInteraction::OnValidate() {
    InteractionBehaviour::OnValidate();
    if (!chest) chest = FindComponent<Chest>();
}

std::string ChestOpenInteraction::InteractionName() const {
    return chest ? EnumName(chest->rarity) + " Chest" : std::string();
}

std::string ChestOpenInteraction::InteractionNameColored() const {
    return LevelColored(InteractionName(), chest ? int(chest->rarity) : 0);
}

bool ChestOpenInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && chest && chest->isActive &&
           PartOf<ChestOpenController>(&handler);
}

void ChestOpenInteraction::OnStart() {
    if (const Ref<ChestOpenController> opener = PartOf<ChestOpenController>(Handler()); opener && chest)
        opener->StartOpenChest(chest);
    InteractionBehaviour::OnStart();
}

void ChestOpenInteraction::OnInterruption() {
    if (const Ref<ChestOpenController> opener = PartOf<ChestOpenController>(Handler()); opener && chest)
        opener->InterruptOpenChest(chest);
    InteractionBehaviour::OnInterruption();
}

void ChestOpenInteraction::OnEnd() {
    const Ref<ChestOpenController> opener = PartOf<ChestOpenController>(Handler());
    if (opener && chest) {
        chest->Open();
        opener->EndOpenChest(chest);
    }
    InteractionBehaviour::OnEnd();
}

void KillInteraction::Describe(Fields& f) {
    InteractionBehaviour::Describe(f);
    f("health", health);
}

void KillInteraction::OnValidate() {
    InteractionBehaviour::OnValidate();
    if (!health) health = FindComponent<Health>();
}

bool KillInteraction::CanInteractWith(InteractionHandler& handler) {
    return InteractionBehaviour::CanInteractWith(handler) && health && health->IsAlive();
}

void KillInteraction::OnEnd() {
    if (health) health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    InteractionBehaviour::OnEnd();
}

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
