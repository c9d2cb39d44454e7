/*
 * Carries out the battle menu's commands. An operation usually looks up its target at the moment
 * of the call, such as the battle hub, the HUD view or the local player, and does nothing when
 * there is none; the weapon choosers are instead found once and kept. Labels are written after a
 * switch, from the state that resulted. The debug button and panel follow the global debug mode
 * through an event that is subscribed at the start and dropped at destruction.
 */
#include "ui/menus/core/CoreMenuModal.h"

#include "actors/player/PlayerController.h"
#include "debug/DebugManager.h"
#include "debug/DebugWindow.h"
#include "debug/cheats/Cheats.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/ui/graphics/Label.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/start/GameModeStarter.h"
#include "shell/BattleManager.h"
#include "shell/GameHubs.h"
#include "shell/online/NetworkManager.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/choosers/AutoAttackChooser.h"
#include "ui/hud/switches/InterfaceView.h"

namespace Torvane {

REGISTER(CoreMenuModal);
REGISTER(HelpModal);

namespace {

// The battle hub's first child, which holds the testers' tools of a battle; null without one.
Ref<SceneObject> HubTools() {
    const Ref<SceneObject> hub = BattleManager::instance ? BattleManager::instance->Host() : nullptr;
    return hub && hub->ChildCount() > 0 ? hub->ChildAt(0) : nullptr;
}

const char* OnOff(bool on) { return on ? "On" : "Off"; }

// Shows or hides the debug window of that class on the battle hub's first child, when it carries one.
void ToggleHubWindow(const std::string& windowClass) {
    const Ref<SceneObject> tools = HubTools();
    if (!tools) return;
    // Every window of that class is flipped from its own state, so two of them in opposite states
    // stay opposite. A name that matches none changes nothing.
    for (const Ref<DebugWindow>& window : tools->FindComponents<DebugWindow>())
        if (window->ClassName() == windowClass) window->drawWindow = !window->drawWindow;
}

} // namespace

void CoreMenuModal::Describe(Fields& f) {
    ModalWindow::Describe(f);
    f("debugPanel", debugPanel);
    f("debugButton", debugButton);
    f("exitConfirmWindow", exitConfirmWindow);
    f("postButtonText", postButtonText);
    f("uiStateText", uiStateText);
    f("graphicTierText", graphicTierText);
}

void CoreMenuModal::DescribeOperations(Operations& op) {
    ModalWindow::DescribeOperations(op);
    op("ExitClick", &CoreMenuModal::ExitClick);
    op("ToggleExitConfirm", &CoreMenuModal::ToggleExitConfirm);
    op("ToggleUi", &CoreMenuModal::ToggleUi);
    op("TogglePostProcessing", &CoreMenuModal::TogglePostProcessing);
    op("ToggleDebugPanel", &CoreMenuModal::ToggleDebugPanel);
    op("RefreshClick", &CoreMenuModal::RefreshClick);
    op("StartGame", &CoreMenuModal::StartGame);
    op("SpawnBot", &CoreMenuModal::SpawnBot);
    op("DebugFillCharge", &CoreMenuModal::DebugFillCharge);
    op("SetScreenSize", &CoreMenuModal::SetScreenSize);
    op("ToggleDebugWindow", &CoreMenuModal::ToggleDebugWindow);
    op("StackResolve", &CoreMenuModal::StackResolve);
    op("SwitchChoosers", &CoreMenuModal::SwitchChoosers);
    op("ToggleSquadsWindow", &CoreMenuModal::ToggleSquadsWindow);
    op("ToggleDebugSpellPanel", &CoreMenuModal::ToggleDebugSpellPanel);
}

void CoreMenuModal::WhenStarted() {
    ModalWindow::WhenStarted();
    if (graphicTierText) graphicTierText->SetPlainText(GraphicsDevice::Get().Name());
    // The event tells of later switches, so the present mode is applied by hand first.
    ShowDebugControls(DebugManager::DebugMode());
    DebugManager::DebugModeSwitched.Add(this, &CoreMenuModal::ShowDebugControls);
}

void CoreMenuModal::WhenDestroyed() {
    // The event is static and outlives this window; a listener left behind would be called on a
    // destroyed object.
    DebugManager::DebugModeSwitched.RemoveAll(this);
    ModalWindow::WhenDestroyed();
}

// Sets both outright, so a change of debug mode overrides what ToggleDebugPanel last did to the
// panel.
void CoreMenuModal::ShowDebugControls(bool shown) {
    if (debugButton) debugButton->SetActive(shown);
    if (debugPanel) debugPanel->SetActive(shown);
}

// The menu's own "Cancel" also switches the HUD, as it always has.
void CoreMenuModal::Update() {
    if (Input::CancelDown()) ToggleUi();
}

void CoreMenuModal::ExitClick() {
    if (const Ref<NetworkManager> network = GameNetwork()) network->LeaveRoom();
    // The scene change that follows destroys the window; the input layer must stay as it is.
    ForgetCloseCallback();
}

void CoreMenuModal::ToggleExitConfirm() {
    if (exitConfirmWindow) exitConfirmWindow->SetActive(!exitConfirmWindow->IsActiveSelf());
}

void CoreMenuModal::ToggleUi() {
    const Ref<InterfaceView> view = MatchInterfaceView();
    if (!view) return;
    // The view reports the state it ended in, and the label repeats that instead of a flag kept
    // here, so the key and the button cannot drift apart.
    const bool shown = view->ToggleUi();
    if (uiStateText) uiStateText->SetText(std::string("UI: ") + OnOff(shown));
}

void CoreMenuModal::TogglePostProcessing() {
    const Ref<SceneObject> volume = BattleManager::instance ? BattleManager::instance->postProcessingVolume : nullptr;
    if (!volume) return;
    volume->SetActive(!volume->IsActiveSelf());
    // Read again after the flip, so the label names the new state: a volume that was active is now
    // inactive and gives "Post: Off".
    if (postButtonText) postButtonText->SetText(std::string("Post: ") + OnOff(volume->IsActiveSelf()));
}

void CoreMenuModal::ToggleDebugPanel() {
    if (debugPanel) debugPanel->SetActive(!debugPanel->IsActiveSelf());
}

void CoreMenuModal::RefreshClick() { RemoteSettingsLinker::LoadRemoteSettings(); }

void CoreMenuModal::StartGame() {
    if (const Ref<GameModeStarter> starter = MatchStarter()) starter->StartGameSession();
}

void CoreMenuModal::SpawnBot() {
    if (BattleManager::instance) BattleManager::instance->EnableBotsOnMasterClient();
}

void CoreMenuModal::DebugFillCharge() {
    const Ref<PlayerController> player = MatchLocalPlayer();
    if (!player || !player->spellController) return;
    // Slots may be null or empty, and a spell without a Charge component has nothing to fill;
    // these are passed over and the rest still get their charge.
    for (const Shared<SpellSlot>& slot : player->spellController->spellSlots) {
        if (!slot || !slot->spell) continue;
        if (const Ref<Charge> charge = slot->spell->FindComponent<Charge>()) charge->AddChargeValue(666);
    }
}

void CoreMenuModal::SetScreenSize() {
    // Each call halves the size until the width falls below 700. If the screen reports each new
    // size, 1920x1080 becomes 960x540, then 480x270, and a third call returns here. Odd sizes
    // round down, as 1125 to 562.
    if (Screen::Width() < 700) return;
    Screen::SetResolution(Screen::Width() / 2, Screen::Height() / 2, true);
}

void CoreMenuModal::ToggleDebugWindow() {
    if (const Ref<DebugManager> manager = GameDebug()) manager->drawWindow = !manager->drawWindow;
}

void CoreMenuModal::StackResolve() {
    const Ref<SceneObject> tools = HubTools();
    if (const Ref<DebugHealthMethods> methods = tools ? tools->FindComponent<DebugHealthMethods>() : nullptr)
        methods->StackResolve();
}

void CoreMenuModal::SwitchChoosers() {
    // The flag is set whatever the search finds, so the scan of all scenes runs once even when it
    // finds nothing. Choosers that appear later are not in the list.
    if (!std::exchange(choosersFound, true)) choosers = SceneObject::FindAllInScenes<WeaponChooser>();
    for (const Ref<WeaponChooser>& chooser : choosers)
        if (chooser) chooser->Host()->SetActive(!chooser->Host()->IsActiveSelf());
}

// The text must equal the window's ClassName exactly, letter case included.
void CoreMenuModal::ToggleSquadsWindow() { ToggleHubWindow("SquadManagerHud"); }

void CoreMenuModal::ToggleDebugSpellPanel() { ToggleHubWindow("RuneweaveHud"); }

} // namespace Torvane
