/*
 * Turns a newly networked player object into a playable one and keeps its readiness and landing
 * flags in step between peers. OnNetworkObjectInitialize does the setup in a fixed order, because
 * later steps read what earlier ones stored. Both flags start on the owner, which sets its own
 * copy and then sends an RPC that receivers accept only from that owner. When the owner is gone,
 * OnOwnerChange lets the peer that inherits the body destroy it or put it out of play.
 */
#include "actors/player/PlayerController.h"

#include "ai/bots/AiPlayerController.h"

#include "actors/aim/AimControllers.h"
#include "actors/boost/BoostController.h"
#include "actors/characters/Character.h"
#include "actors/input/InputController.h"
#include "actors/interaction/ChestOpenController.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/money/ShopInteractionController.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerSettings.h"
#include "actors/player/PlayerUIController.h"
#include "audio/players/PlayerAudioSlots.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/CapsuleMover.h"
#include "foundation/DebugUtils.h"
#include "foundation/NameGenerator.h"
#include "foundation/ids/CustomParameters.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemPicker.h"
#include "items/passive/PassiveItem.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "net/replication/objects/LayerUtil.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/NetworkPlayerPositionUpdater.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "spells/quickslots/QuickSlotController.h"
#include "visuals/actors/GroundMaterialChecker.h"
#include "visuals/animation/AnimController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/skins/Skin.h"

namespace Torvane {

REGISTER(PlayerController);

void PlayerController::Describe(Fields& f) {
    BaseController::Describe(f);
    f("playerSettings", playerSettings);
    f("characterController", characterController);
    f("playerUiController", playerUiController);
    f("movementController", movementController);
    f("inputController", inputController);
    f("groundChecker", groundChecker);
    f("inventoryController", inventoryController);
    f("passiveItemController", passiveItemController);
    f("itemPicker", itemPicker);
    f("quickSlotController", quickSlotController);
    f("shopInteractionController", shopInteractionController);
    f("boostController", boostController);
    f("fatalityHandler", fatalityHandler);
    f("interactionHandler", interactionHandler);
    f("chestOpenController", chestOpenController);
    f("playerCanvasContainer", playerCanvasContainer);
    f("groundMaterialChecker", groundMaterialChecker);
    f("playerAudioFxSlot", playerAudioFxSlot);
    f("isVisible", isVisible);
}

// The strings must match those passed to Rpc below, which names its method by them.
void PlayerController::DescribeRpcs(RpcTable& rpc) {
    BaseController::DescribeRpcs(rpc);
    rpc("RpcConfirmReadiness", &PlayerController::RpcConfirmReadiness);
    rpc("RpcSetLanding", &PlayerController::RpcSetLanding);
}

void PlayerController::DescribeOperations(Operations& op) { op("SitDown", &PlayerController::SitDown); }

void PlayerController::WhenCreated() {
    BaseController::WhenCreated();
    cameraManager = GameCameras();
}

Ref<SceneObject> PlayerController::GetPlayerUi() const {
    return playerUiController ? playerUiController->PlayerUi() : nullptr;
}

Ref<PlayerUI> PlayerController::Hud() const { return playerUiController ? playerUiController->Hud() : nullptr; }

Ref<PlayerAimController> PlayerController::GetPlayerAimController() const {
    const Ref<BaseAimController> aim = GetActorComponent<BaseAimController>();
    return aim.As<PlayerAimController>();
}

Ref<PlayerAnimController> PlayerController::GetPlayerAnimController() const {
    return baseAnimController.As<PlayerAnimController>();
}

// Gives 0 when the library is missing or empty or the drawn entry is null. The index is used
// unchecked, so the upper bound has to be exclusive: 4 skins ask for Range(0, 4) and may draw 0 to
// 3.
uint8_t PlayerController::RandomSkin() {
    const Ref<GameData> data = GameData::Current();
    if (!data || !data->skinLibrary || data->skinLibrary->skins.empty()) return 0;
    const auto& skins = data->skinLibrary->skins;
    const Ref<Skin> skin = skins[size_t(Random::Range(0, int(skins.size())))];
    return skin ? uint8_t(skin->type) : 0;
}

void PlayerController::OnNetworkObjectInitialize() {
    const Ref<ActorEntity> actor = Actor();
    const bool isBot = actor->IsBot();
    const Ref<NetworkView> view = NetworkViewObserver();
    const Shared<NetworkPlayer> owner = view ? view->Owner() : nullptr;
    const std::string ownerName = owner ? owner->Nickname() : std::string();
    // A bot's name comes with it from its owner; one spawned without a name gets one here.
    const std::string botName = isBot ? GetParameter<std::string>(ByteKey(ActorSpawnParameter::Nickname)) : "";
    // A human keeps the owner's nickname even if it is empty; only a bot falls back to a generated
    // one.
    nickName = !isBot ? ownerName : !botName.empty() ? botName : NameGenerator::GenerateName();

    // nickName is set by now, so code that reacts to the registration inside InitPlayer can read
    // it. The preset and the character follow later and must not be expected there.
    if (playerSettings) playerSettings->InitPlayer();

    // Stays at its defaults if there is no owner, no such parameter or the data is malformed, so a
    // bad preset does not stop the rest of the setup.
    PlayerPreset preset;
    if (owner && owner->CustomParameters().ContainsKey(ByteKey(PlayerPresetIndex))) {
        try {
            preset = PlayerPreset::FromNetData(owner->CustomParameters()[ByteKey(PlayerPresetIndex)]);
        } catch (const NetworkBase::ProtocolError& error) {
            Log::Warning("[PlayerController] Preset of [{0}] is malformed: {1}", ownerName, error.what());
        }
    }
    if (playerSettings) playerSettings->playerPreset = preset;
    // A player finishes his foes with the move he chose in the customisation screen; a bot keeps its template's.
    if (const Ref<FatalityHandler> finisher = FindComponent<FatalityHandler>();
        finisher && !isBot && IsDefined(preset.fatalityType))
        finisher->chosenFatalityType = preset.fatalityType;

    Host()->SetName(fmt::format("{0}Player [{1}][{2}] [netId:{3}]", isBot ? "[BOT] " : "", ownerName,
                                IsMine() ? "local" : "remote", NetId()));

    // The preset is that of the owning peer, also for a bot. A bot therefore takes its character
    // from its spawn parameters, but its level still comes from the owner's preset.
    const CharacterId characterId =
        isBot ? CharacterId(GetParameter<uint8_t>(ByteKey(ActorSpawnParameter::CharacterId))) : preset.characterId;
    LoadCharacter(characterId, preset.playerLevel);

    // After LoadCharacter, so that the recursive change also reaches the character placed under
    // the host. Bots get the enemy layer even on the peer that owns them.
    if (!IsMine() || isBot) {
        LayerUtil::ChangeLayersRecursively(Host(), enemyLayer.layerValue);
        if (view) view->CacheOriginLayer();
    }
    if (isBot && !FindComponent<AiPlayerController>()) Host()->AddComponent<AiPlayerController>();
    // The room places this client where its own mage stands, to choose what it hears of; bots and the others' mages
    // share the template, so only this one gets the updater.
    if (IsMine() && !isBot && !FindComponent<NetworkPlayerPositionUpdater>())
        Host()->AddComponent<NetworkPlayerPositionUpdater>();
    BaseController::OnNetworkObjectInitialize();
}

// Without a prefab it logs and leaves character null: no skin is loaded and OnCharacterLoaded is
// not raised, yet the caller's setup goes on. Otherwise the event comes last, after level, Init
// and skin.
void PlayerController::LoadCharacter(CharacterId characterId, uint8_t level) {
    const Ref<GameData> data = GameData::Current();
    const Ref<Character> prefab =
        data && data->charactersLibrary ? data->charactersLibrary->FindOrFirst(characterId) : nullptr;
    if (!prefab) return Log::Error("[PlayerController] No character to play [{0}]", EnumName(characterId));
    character = Instantiate(prefab, Host());
    character->SetLevel(level);
    character->Init(this);
    LoadSkin(character->skinToSpawn);
    OnCharacterLoaded(character);
}

// A repeated call ends at the IsReady test, so OnReady is not raised again and no second RPC is
// sent.
void PlayerController::ConfirmReadiness() {
    if (!HasExecutionPermission())
        return Log::Warning(
            "[PlayerController][NetId: {0}] Can't confirm readiness cause has not execution permission!", NetId());
    if (IsReady()) return;
    MarkReady();
    Rpc("RpcConfirmReadiness", RpcTargets::OthersBuffered);
}

void PlayerController::RpcConfirmReadiness() {
    // Only the player's own peer knows that he has loaded; the master client counts the ready ones to start.
    if (IsCallFromOwner() && !IsReady()) MarkReady();
}

// Sends only real changes. Unlike readiness this is not buffered, so a peer that joins during a
// landing keeps false until the next change.
void PlayerController::SetLanding(bool landing) {
    if (!HasExecutionPermission() || isLanding == landing) return;
    isLanding = landing;
    Rpc("RpcSetLanding", RpcTargets::Others, landing);
}

void PlayerController::RpcSetLanding(bool landing) {
    if (IsCallFromOwner()) isLanding = landing;
}

// The flag goes first so that listeners of OnReady already see IsReady() true. Both callers test
// IsReady() beforehand.
void PlayerController::MarkReady() {
    SetIsReady(true);
    OnReady(this);
    Log::Info(
        DebugUtils::AddColorTag(fmt::format("[PlayerController][NetId: {0}] Player is ready!", NetId()), Colors::Cyan));
}

// OnOwnerLeft is raised on each peer that gets this call; the rest is for the one that now owns
// the body.
void PlayerController::OnOwnerChange(Shared<NetworkPlayer> newOwner) {
    BaseController::OnOwnerChange(newOwner);
    OnOwnerLeft(this);
    if (!newOwner || !newOwner->IsMine()) return;
    const Ref<GameModeManager> modes = MatchModes();
    // Until the match has begun to prepare, the body is simply removed. Later it stays, but out of
    // play.
    if (!modes || !modes->onPrepareForGameStart.IsEventCaused()) return Host()->Destroy();
    // A player already in pre-death is not struck again, and a bot is spared the blow; the
    // switches below apply to both.
    if (!Actor()->IsBot() && health && !health->IsPreDeath())
        health->ApplyDeadlyImpact(ImpactSource::Environment(*this));
    if (inputController) inputController->SetEnabled(false);
    if (health) {
        health->allowResque = false;
        health->allowResurrect = false;
    }
}

void PlayerController::ApplyColliderParameters() {
    if (characterController) characterController->SetRadius(colliderRadius);
}

// Height and centre must change together: the centre is half the height, so the capsule's bottom
// stays at 0 (1 - 2 / 2 standing, 0.5 - 1 / 2 sitting) and the feet neither sink nor lift.
void PlayerController::SitDown(bool flag) {
    if (!characterController) return;
    characterController->SetHeight(flag ? 1.f : 2.f);
    characterController->SetCenter(Vector3(0, flag ? 0.5f : 1.f, 0));
}

} // namespace Torvane
