#pragma once

#include "actors/BaseController.h"
#include "actors/CharacterId.h"

namespace Torvane {

class BoostController;
class CameraManager;
class CapsuleMover;
class Character;
class ChestOpenController;
class FatalityHandler;
class GroundChecker;
class GroundMaterialChecker;
class InputController;
class InteractionHandler;
class InventoryController;
class ItemPicker;
class MovementController;
class PassiveItemController;
class PlayerAudioFxSlot;
class PlayerCanvasContainer;
class PlayerAimController;
class PlayerAnimController;
class PlayerSettings;
class PlayerUI;
class PlayerUIController;
class QuickSlotController;
class ShopInteractionController;

// The controller of a player, human or bot. When the network has initialised its object it sets the player up:
// name, local or remote form and registration, preset, character, skin, layers and, for a bot, its brain.
class PlayerController : public BaseController {
public:
    // The owner's custom player parameter that holds the preset.
    static constexpr uint8_t PlayerPresetIndex = 0;

    Event<Ref<PlayerController>> OnOwnerLeft;
    Event<Ref<Character>> OnCharacterLoaded;
    Event<Ref<PlayerController>> OnReady;
    Ref<PlayerSettings> playerSettings;
    Ref<CapsuleMover> characterController;
    Ref<MovementController> movementController;
    Ref<InputController> inputController;
    Ref<PlayerUIController> playerUiController;
    Ref<GroundChecker> groundChecker;
    Ref<InventoryController> inventoryController;
    Ref<PassiveItemController> passiveItemController;
    Ref<ItemPicker> itemPicker;
    Ref<QuickSlotController> quickSlotController;
    Ref<ShopInteractionController> shopInteractionController;
    Ref<BoostController> boostController;
    Ref<FatalityHandler> fatalityHandler;
    Ref<InteractionHandler> interactionHandler;
    Ref<ChestOpenController> chestOpenController;
    Ref<PlayerCanvasContainer> playerCanvasContainer;
    Ref<GroundMaterialChecker> groundMaterialChecker;
    Ref<PlayerAudioFxSlot> playerAudioFxSlot;
    // False while an invisibility effect hides the player.
    bool isVisible = true;
    Ref<CameraManager> cameraManager;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void DescribeOperations(Operations& op) override;

    Ref<Character> GetCharacter() const { return character; }
    // Null but for the local human player on a client.
    Ref<SceneObject> GetPlayerUi() const;
    // The root component of that HUD.
    Ref<PlayerUI> Hud() const;
    Ref<PlayerAimController> GetPlayerAimController() const;
    // Null where the animation is not a player's.
    Ref<PlayerAnimController> GetPlayerAnimController() const;

    void OnNetworkObjectInitialize() override;
    void OnOwnerChange(Shared<NetworkPlayer> newOwner) override;
    // On the owner: marks it ready here and, buffered, on every other peer.
    void ConfirmReadiness();
    void RpcConfirmReadiness();
    // From the landing's request until the player stands on the ground, while the game holds his input: on the
    // owner, set here and told to every other peer, so that the master client's ambushes pass him by.
    bool IsLanding() const { return isLanding; }
    void SetLanding(bool landing);
    void RpcSetLanding(bool landing);

    void ApplyColliderParameters() override;
    void SitDown(bool flag) override;

    // A skin type drawn from the skin library, as a bot gets.
    static uint8_t RandomSkin();

private:
    void WhenCreated() override;
    void MarkReady();
    void LoadCharacter(CharacterId characterId, uint8_t level);

    Ref<Character> character;
    bool isLanding = false;
};

} // namespace Torvane
