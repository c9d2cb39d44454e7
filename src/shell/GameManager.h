#pragma once

#include "engine/scene/Component.h"
#include "foundation/GameEvent.h"

namespace Torvane {

class AccountServer;
class AudioFxManager;
class CameraManager;
class DebugManager;
class GameData;
class GameModePresetSelector;
class InputManager;
class KeyBindingManager;
class LoadingManager;
class MapManager;
class ModalManager;
class NetworkManager;
class Scene;
class Texture;
class WorkflowManager;

enum class CursorLockMode { None, Locked, Confined };

// The application's hub. The first one is kept across scenes; a copy that a later scene brings removes itself.
// Its creation hook runs before those of the managers, which therefore find it and the game data ready.
class GameManager : public Component {
public:
    static constexpr int HookOrder = -900;
    enum class SessionMode { Solo, Duo, Squad };

    static inline Ref<GameManager> instance;
    static inline GameEvent<> onGameManagerInitialized;
    static inline bool isGameExit = false;

    Ref<CameraManager> cameraManager;
    Ref<NetworkManager> networkManager;
    Ref<LoadingManager> loadingManager;
    Ref<AccountServer> accountServer;
    Ref<InputManager> inputManager;
    Ref<ModalManager> modalManager;
    Ref<MapManager> mapManager;
    Ref<AudioFxManager> audioManager;
    Ref<WorkflowManager> workflowManager;
    Ref<DebugManager> debugManager;
    Ref<KeyBindingManager> keyBindingManager;
    Ref<GameModePresetSelector> gameModePresetSelector;
    Ref<GameData> gameData;
    Ref<Texture> mouseCursor;
    int targetFramerate = 60;
    Ref<Scene> currentScene;
    SessionMode currentSessionMode = SessionMode::Solo;

    void Describe(Fields& f) override;

    // Reloads them here; the master client of a battle makes the whole room reload.
    static void UpdateRemoteSettings();
    void ExitGame();

    // A locked cursor is hidden and held, so that the mouse turns the camera.
    void LockCursor(bool state) { SetCursorState(state ? CursorLockMode::Locked : CursorLockMode::None); }
    void LockCursor() { LockCursor(!IsCursorLocked()); }
    bool IsCursorLocked() const { return cursorLockMode == CursorLockMode::Locked; }
    void SetCursorState(CursorLockMode mode);

private:
    void WhenCreated() override;
    void Update() override;
    void WhenDestroyed() override;

    CursorLockMode cursorLockMode = CursorLockMode::None;
};

} // namespace Torvane
