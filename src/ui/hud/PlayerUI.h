#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class AimHelperUI;
class Canvas;
class Chest;
class ChestManager;
class EffectReceiver;
class CastBar;
class Health;
class HpBarUi;
class GameOverUI;
class HpLabelUi;
class InfoMessageManager;
class InteractionBehaviour;
class InteractionHandler;
class InventoryView;
class InfoWindowManager;
class JoystickUI;
class MapsController;
class MenuManager;
class MobileUIController;
class PlayerController;
class PlayerUIModuleLoading;
class ShopUIManager;
class SpellController;
class StatusBar;
class SpellCooldownInfo;
class SpellSlotView;
class SquadMemberView;

namespace UI {
class Tooltip;
}

// The root of the local player's battle HUD: it binds the panels to the player, and hides the canvases listed for
// death and for winning.
class PlayerUI : public Component {
public:
    // Once, at the end of `Init`. Not latched: who subscribes later is never called.
    Event<> OnInit;
    Ref<InventoryView> inventoryView;
    Ref<HpBarUi> hpBarUi, extraHpBarUi;
    Ref<InfoMessageManager> infoMessageManager;
    Ref<InfoWindowManager> infoWindowManager;
    Ref<StatusBar> statusBar;
    Ref<JoystickUI> joystickUi;
    // Opens the core menu.
    Ref<MenuManager> menuManager;
    Ref<HpLabelUi> hpLableUImain, hpLableUIextra;
    Ref<MapsController> mapsController;
    Ref<PlayerUIModuleLoading> playerUiModuleLoading;
    Ref<MobileUIController> mobileUiController;
    Ref<CastBar> castBar;
    // Names what the player may interact with, and what the interact key does with it.
    Ref<UI::Tooltip> interactionHint;
    Ref<SpellCooldownInfo> spellCooldownInfo;
    // The shop's list at a stand, and the result panel at the match's end.
    Ref<ShopUIManager> shopUiManager;
    Ref<GameOverUI> gameOverUi;
    Ref<AimHelperUI> aimHelperUi;
    // The mates' health, in a squad mode.
    Ref<SquadMemberView> squadMemberView;
    // One for each spell button; each takes the first slot of its input.
    std::vector<Ref<SpellSlotView>> spellImagesList;
    std::vector<Ref<Canvas>> disableOnDeath, disableOnWin;
    Ref<PlayerController> playerController;
    Ref<Canvas> playerUiCanvas;
    // Where what other parts spawn at run time goes.
    Ref<Canvas> dynamicCanvas;
    // The full-screen panel that is open: none, the inventory or the big map.
    Ref<Component> currentActiveUIElement;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(Ref<PlayerController> controller);
    void SwitchUi(bool state);
    // Both bars follow that health: the spectated player's, or the own one again.
    void ConnectHpBar(Ref<Health> target);
    void EnableUiElements();
    void DisableUiElements();
    void DisableUIElementsOnWin();
    void UpdateSpellIcons();
    // Closes the full-screen panels but the one given; none closes both and forgets which was open.
    void HideUI(Ref<Component> ignoredElement);
    // Each opens its panel, closing the other, or closes it again.
    void ShowInventory();
    void ShowMap();
    void ShowInfo() {}
    // A timed interaction fills the cast bar while it lasts.
    void StartShowInteractionProgress(Ref<InteractionBehaviour> interaction);
    void EndShowInteractionProgress(Ref<InteractionBehaviour> interaction);
    // Follows what the handler offers: the outlined interaction, or none.
    void UpdateInteractionHint(Ref<InteractionBehaviour> changed);
    // A falling supply crate is announced.
    void OnChestSpawned(Ref<Chest> chest);
    Ref<ChestManager> GetChestManager() const;

private:
    void WhenDestroyed() override;

    Ref<Health> health;
    Ref<SpellController> spellController;
    Ref<EffectReceiver> effectReceiver;
    Ref<InteractionHandler> interactionHandler;
    Ref<ChestManager> chestManager;
};

} // namespace Torvane
