/*
 * Holds debug mode and the list of debug windows, and turns key presses and console commands into
 * debug actions. Update first lets the base class poll the key of this window, and does the rest
 * only in debug mode. Windows add and remove themselves; this manager's own window lists them,
 * each with a button that flips the same flag as the window's hot key. Debug mode is a static
 * flag, and SetDebugMode announces each write to the listeners.
 */
#include "debug/DebugManager.h"

#include "debug/cheats/Cheats.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/immediate/ConsoleCommands.h"
#include "engine/ui/immediate/Gui.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "match/MatchHubs.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/start/GameModeStarter.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/BattleManager.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"

#include <algorithm>

namespace Torvane {

REGISTER(DebugManager);

void DebugManager::SetDebugMode(bool value) {
    // Stored before the event goes out, so that a listener that asks DebugMode() sees the new
    // value.
    enableDebugMode = value;
    DebugModeSwitched(value);
}

void DebugManager::SwitchSpellCooldown(bool isSpellCooldownEnabled) {
    // The argument is the opposite of the flag: `sc` with false sets noSpellCoolDown to true.
    // Without a manager nothing happens.
    if (const Ref<DebugManager> manager = GameDebug()) manager->noSpellCoolDown = !isSpellCooldownEnabled;
}

void DebugManager::Describe(Fields& f) {
    DebugWindow::Describe(f);
    f("ignoreKeypadDebugKeys", ignoreKeypadDebugKeys);
    f("ignoreKeypadDebugKeysKey", ignoreKeypadDebugKeysKey);
    f("noSpellCoolDown", noSpellCoolDown);
    f("consoleTemplate", consoleTemplate);
    f("consoleMainKey", consoleMainKey);
    f("consoleSecondKey", consoleSecondKey);
    f("fastStartKeyCode", fastStartKeyCode);
    f("fastStartWithBots", fastStartWithBots);
    f("fastRestartKeyCode", fastRestartKeyCode);
    f("fastStartThreePeopleTestRoom", fastStartThreePeopleTestRoom);
}

bool DebugManager::RemoveDebugWindow(Ref<DebugWindow> debugWindow) {
    const auto found = std::ranges::find(debugWindows, debugWindow);
    if (found == debugWindows.end()) return false;
    debugWindows.erase(found);
    return true;
}

// Goes by each window's own flag and not by debug mode, so a window can count as open here while
// it is not drawn.
bool DebugManager::AnyDebugWindowsOpen() const {
    return std::ranges::any_of(debugWindows,
                               [](const Ref<DebugWindow>& window) { return window && window->drawWindow; });
}

void DebugManager::WhenStarted() {
    if (consoleTemplate) {
        consoleInstance = Instantiate(consoleTemplate, Host());
        consoleInstance->SetActive(DebugMode());
    }
    DebugModeSwitched.Add(this, [this](bool on) {
        if (consoleInstance) consoleInstance->SetActive(on);
    });
    // Both sizes derive from the width, which WhenCreated must have set before: a window 400 wide
    // gives controls 100 wide and 40 high.
    commonOptions = {windowRect.width * 0.25f, windowRect.width * 0.1f};
    ConsoleCommands::Current().Add(
        "sc", "Enable/disable spell cooldown",
        [](bool isSpellCooldownEnabled) { SwitchSpellCooldown(isSpellCooldownEnabled); }, this);
    ConsoleCommands::Current().Add(
        "cheats", "enable cheats", [](bool state) { DebugCheats::EnableCheats(state); }, this);
}

void DebugManager::WhenDestroyed() {
    // The event is static and outlives this component, so the callback that captured `this` must
    // go.
    DebugModeSwitched.RemoveAll(this);
    DebugWindow::WhenDestroyed();
    // Debug mode is a right of the session, and ends with the hub.
    if (GameManager::instance == nullptr || GameDebug() == this) enableDebugMode = false;
}

void DebugManager::Update() {
    DebugWindow::Update();
    if (!DebugMode()) return;
    // Read straight from Input and not as a DebugKey: a DebugKey reports nothing while debug keys
    // are ignored, so it could not switch them on again.
    if (Input::KeyDown(ignoreKeypadDebugKeysKey)) ignoreKeypadDebugKeys = !ignoreKeypadDebugKeys;
    if (Input::KeyHeld(consoleMainKey) && Input::KeyDown(consoleSecondKey)) {
        enableConsole = !enableConsole;
        if (consoleInstance) consoleInstance->SetActive(enableConsole);
    }
    RunBattleKeys();
}

void DebugManager::RunBattleKeys() {
    // Stands before the battle test, since it needs no battle. The return matters too: with the
    // default keys, 2 held and keypad plus pressed also satisfies fastStartKeyCode, and would call
    // FastStart twice in one frame.
    if (fastStartThreePeopleTestRoom.IsPressed()) {
        GamePresets()->SwitchGameModePreset(Scenes::SmallMap);
        return FastStart();
    }
    if (!BattleManager::instance) return;
    if (fastStartWithBots.IsPressed() || fastStartKeyCode.IsPressed()) return FastStart();
    if (fastRestartKeyCode.IsPressed())
        Log::Warning("[DebugManager] method is obsolete. Need to update implementation");
}

void DebugManager::FastStart() {
    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    if (session && session->InRoom()) {
        if (const Ref<GameModeStarter> starter = MatchStarter()) starter->StartGameSession();
        return;
    }
    Log::Warning("[DebugManager] method is obsolete. Need to update implementation");
}

void DebugManager::DrawGuiWindow(int) {
    const Gui::Size common{commonOptions.x, commonOptions.y};
    Gui::BeginHorizontal();
    Gui::Label("remote settings preset id: ");
    RemoteSettingsLinker::remoteSettingsPresetId = Gui::TextField(RemoteSettingsLinker::remoteSettingsPresetId);
    Gui::EndHorizontal();
    noSpellCoolDown = Gui::Toggle(noSpellCoolDown, "No spell cooldown", common);
    ignoreKeypadDebugKeys = Gui::Toggle(ignoreKeypadDebugKeys, "ignore debug keys");

    scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, 0});
    for (const Ref<DebugWindow>& window : debugWindows) {
        if (!window) continue;
        Gui::BeginHorizontal();
        // The label takes 65% of the width and the button 25%: 260 and 100 in a window 400 wide.
        Gui::Label(window->WindowInfoString(), {windowRect.width * 0.65f, 0});
        if (Gui::Button(window->drawWindow ? "Disable" : "Enable", common)) window->drawWindow = !window->drawWindow;
        Gui::EndHorizontal();
    }
    Gui::EndScrollView();
    Gui::DragWindow();
}

} // namespace Torvane
