#pragma once

#include "engine/scene/Component.h"
#include "foundation/ids/GameModeType.h"

#include <vector>

namespace Torvane {

class GameMode;
class PlayerUI;

// A HUD element that a module owns. It binds itself to the HUD, and through it to the local player, in `Init`, which
// may run while its object is still inactive: it must not count on its own creation hooks there.
class UIModuleElement : public Component {
public:
    virtual void Init(Ref<PlayerUI>) {}
};

// One element of a module and when it is shown.
struct UIModuleElementInfo {
    Ref<UIModuleElement> element;
    // Where the element goes when its module loads; none leaves it in place.
    Ref<SceneObject> parent;
    bool isActiveOnLoad = true;
    bool isActiveOnGameStart = true;
    bool activeOnlyInDebugMode = false;

    void Describe(Fields& f);
};

// The part of the HUD that serves some game modes.
class UIModule : public Component {
public:
    std::vector<GameModeType> gameModeTypes;
    std::vector<UIModuleElementInfo> modulesInfo;

    void Describe(Fields& f) override;

    Ref<GameMode> GetGameMode() const;
    bool Serves(GameModeType type) const;
    // Initialises and shows the elements, then waits for the match to start.
    void Init(Ref<PlayerUI> playerUi);
    void OnGameStarted();
    void DeactivateModule();

private:
    void WhenDestroyed() override;

    Ref<GameMode> waitedMode;
};

// Keeps the module that serves the match's game mode, and switches the others off.
class PlayerUIModuleLoading : public Component {
public:
    Ref<PlayerUI> playerUi;
    std::vector<Ref<UIModule>> uiModules;

    void Describe(Fields& f) override;

    void Init();
    void GameModeInit();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;

    bool waiting = false;
};

// Two references of the HUD that nothing reads.
class CommonUIElementsManager : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<class Image> combatImage;

    void Describe(Fields& f) override;
};

} // namespace Torvane
