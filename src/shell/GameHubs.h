#pragma once

#include "shell/GameManager.h"

namespace Torvane {

class CameraController;
class MasterServerClient;

// The game's lasting managers, or null before the game has started and after it has shut down.
inline Ref<CameraManager> GameCameras() {
    return GameManager::instance ? GameManager::instance->cameraManager : nullptr;
}
inline Ref<MapManager> GameMaps() { return GameManager::instance ? GameManager::instance->mapManager : nullptr; }
inline Ref<NetworkManager> GameNetwork() {
    return GameManager::instance ? GameManager::instance->networkManager : nullptr;
}
inline Ref<InputManager> GameInput() { return GameManager::instance ? GameManager::instance->inputManager : nullptr; }
inline Ref<AudioFxManager> GameAudio() { return GameManager::instance ? GameManager::instance->audioManager : nullptr; }
inline Ref<LoadingManager> GameLoading() {
    return GameManager::instance ? GameManager::instance->loadingManager : nullptr;
}
inline Ref<ModalManager> GameModals() { return GameManager::instance ? GameManager::instance->modalManager : nullptr; }
inline Ref<DebugManager> GameDebug() { return GameManager::instance ? GameManager::instance->debugManager : nullptr; }
inline Ref<KeyBindingManager> GameKeyBindings() {
    return GameManager::instance ? GameManager::instance->keyBindingManager : nullptr;
}
inline Ref<GameModePresetSelector> GamePresets() {
    return GameManager::instance ? GameManager::instance->gameModePresetSelector : nullptr;
}

// The controller of the battle camera, or null where the camera manager has none yet.
Ref<CameraController> GameCameraController();
// The client's connection to the master server, or null before the network manager is there.
Ref<MasterServerClient> GameMaster();

} // namespace Torvane
