/*
 * Chooses the HUD module for the match's game mode and brings up its elements in two stages. When
 * the player UI reports its initialisation, the loader waits for the game mode to exist, switches
 * off the modules that do not serve it and initialises the chosen one. That module initialises its
 * elements, applies their load flags, and applies their game-start flags once the mode reports the
 * start. Each wait is remembered, so that it can be withdrawn if the component is destroyed first.
 */
#include "ui/hud/modules/UIModule.h"

#include "debug/DebugManager.h"
#include "engine/ui/graphics/Image.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "ui/hud/PlayerUI.h"

#include <algorithm>

namespace Torvane {

REGISTER(UIModuleElement);
REGISTER(UIModule);
REGISTER(PlayerUIModuleLoading);
REGISTER(CommonUIElementsManager);

namespace {

bool Shows(const UIModuleElementInfo& info) { return !info.activeOnlyInDebugMode || DebugManager::DebugMode(); }

void Show(const UIModuleElementInfo& info, bool shown) {
    if (info.element) info.element->Host()->SetActive(shown);
}

} // namespace

void UIModuleElementInfo::Describe(Fields& f) {
    f("element", element);
    f("parent", parent);
    f("isActiveOnLoad", isActiveOnLoad);
    f("isActiveOnGameStart", isActiveOnGameStart);
    f("activeOnlyInDebugMode", activeOnlyInDebugMode);
}

void UIModule::Describe(Fields& f) {
    f("gameModeTypes", gameModeTypes);
    f("modulesInfo", modulesInfo);
}

Ref<GameMode> UIModule::GetGameMode() const { return MatchGameMode(); }

bool UIModule::Serves(GameModeType type) const { return std::ranges::find(gameModeTypes, type) != gameModeTypes.end(); }

void UIModule::Init(Ref<PlayerUI> playerUi) {
    for (const UIModuleElementInfo& info : modulesInfo) {
        if (!info.element) continue;
        // A debug-only element is initialised even when debug mode is off, and only then hidden,
        // so its `Init` must cope with both cases. It also stays under its old parent.
        info.element->Init(playerUi);
        if (Shows(info)) {
            Show(info, info.isActiveOnLoad);
            if (info.parent) info.element->Host()->SetParent(info.parent, KeepPose::World);
        } else {
            Show(info, false);
        }
    }
    // Late joiners find the match started, and the start's flags then follow the load's at once.
    if (const Ref<GameMode> mode = GetGameMode()) {
        // Set before the wait, because the wait may call `OnGameStarted` at once, which clears it.
        // Assigned afterwards, it would name a mode that is no longer waited for.
        waitedMode = mode;
        mode->onGameStarted.WaitEvent(this, &UIModule::OnGameStarted);
    }
}

void UIModule::OnGameStarted() {
    // Uses the remembered mode rather than asking for the current one, so the wait is withdrawn
    // from the object it was placed on.
    if (waitedMode) waitedMode->onGameStarted.StopWaitEvent(this, &UIModule::OnGameStarted);
    waitedMode = nullptr;
    for (const UIModuleElementInfo& info : modulesInfo)
        if (Shows(info)) Show(info, info.isActiveOnGameStart);
}

void UIModule::DeactivateModule() {
    // Elements can have been placed under parents outside this module's object, so switching that
    // object off need not hide them.
    for (const UIModuleElementInfo& info : modulesInfo) Show(info, false);
    Host()->SetActive(false);
}

void UIModule::WhenDestroyed() {
    if (waitedMode) waitedMode->onGameStarted.StopWaitEvent(this, &UIModule::OnGameStarted);
}

void PlayerUIModuleLoading::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("uiModules", uiModules);
}

void PlayerUIModuleLoading::WhenCreated() {
    if (playerUi) playerUi->OnInit.Add(this, &PlayerUIModuleLoading::Init);
}

void PlayerUIModuleLoading::Init() {
    const Ref<GameModeManager> modes = MatchModes();
    if (!modes) return;
    // Set first for the same reason as `waitedMode`: `GameModeInit` may run inside the call below,
    // and it resets the flag.
    waiting = true;
    modes->onGameModeInstantiated.WaitEvent(this, &PlayerUIModuleLoading::GameModeInit);
}

void PlayerUIModuleLoading::GameModeInit() {
    const Ref<GameModeManager> modes = MatchModes();
    if (waiting && modes) modes->onGameModeInstantiated.StopWaitEvent(this, &PlayerUIModuleLoading::GameModeInit);
    waiting = false;
    if (!modes || !modes->gameMode || uiModules.empty()) return;
    const GameModeType type = modes->gameMode->Type();
    const auto serving = std::ranges::find_if(uiModules, [&](const Ref<UIModule>& m) { return m && m->Serves(type); });
    // The first module that serves the mode wins. If none does, the first in the list is still
    // initialised below, although the loop has switched it off.
    const Ref<UIModule> chosen = serving != uiModules.end() ? *serving : uiModules.front();
    for (const Ref<UIModule>& module : uiModules)
        if (module && !module->Serves(type)) module->DeactivateModule();
    // A module may wait hidden until its mode is known; the fallback for a mode that none serves stays switched off.
    if (chosen && chosen->Serves(type)) chosen->Host()->SetActive(true);
    if (chosen) chosen->Init(playerUi);
}

void PlayerUIModuleLoading::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes(); waiting && modes)
        modes->onGameModeInstantiated.StopWaitEvent(this, &PlayerUIModuleLoading::GameModeInit);
}

void CommonUIElementsManager::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("combatImage", combatImage);
}

} // namespace Torvane
