#pragma once

#include "debug/DebugWindow.h"

#include <vector>

namespace Torvane {

// The switchboard of the debug tools: debug mode, the registry of debug windows, the log console and the hot keys of
// a battle. It is a debug window itself, and lives on the hub.
class DebugManager : public DebugWindow {
public:
    // Every write raises it, also of the same value.
    static inline Event<bool> DebugModeSwitched;

    static bool DebugMode() { return enableDebugMode; }
    static void SetDebugMode(bool value);
    // The console's "sc": true gives spells their cooldowns again.
    static void SwitchSpellCooldown(bool isSpellCooldownEnabled);

    bool ignoreKeypadDebugKeys = false;
    KeyCode ignoreKeypadDebugKeysKey = KeyCode::RightBracket;
    bool noSpellCoolDown = false;
    bool enableConsole = false;
    KeyCode consoleMainKey = KeyCode::BackQuote, consoleSecondKey = KeyCode::LeftControl;
    DebugKey fastStartKeyCode{KeyCode::KeypadPlus};
    DebugKey fastStartWithBots{KeyCode::Minus, KeyCode::LeftControl};
    DebugKey fastRestartKeyCode{KeyCode::KeypadMinus};
    DebugKey fastStartThreePeopleTestRoom{KeyCode::Alpha2, KeyCode::KeypadPlus};
    // Width and height of the window's toggles and buttons.
    Vector2 commonOptions;
    Vector2 scrollPosition;

    void Describe(Fields& f) override;

    void AddDebugWindow(Ref<DebugWindow> debugWindow) { debugWindows.push_back(debugWindow); }
    bool RemoveDebugWindow(Ref<DebugWindow> debugWindow);
    const std::vector<Ref<DebugWindow>>& DebugWindows() const { return debugWindows; }
    bool AnyDebugWindowsOpen() const;
    Ref<SceneObject> Console() const { return consoleInstance; }

    std::string WindowHeader() const override { return "Debug Manager"; }

private:
    static inline bool enableDebugMode = false;

    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;
    void DrawGuiWindow(int id) override;
    void RunBattleKeys();
    void FastStart();

    Ref<SceneObject> consoleTemplate, consoleInstance;
    std::vector<Ref<DebugWindow>> debugWindows;
};

} // namespace Torvane
