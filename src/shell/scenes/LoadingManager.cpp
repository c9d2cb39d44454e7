#include "shell/scenes/LoadingManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/DebugUtils.h"
#include "shell/GameManager.h"

namespace Torvane {

REGISTER(LoadingManager);

void LoadingManager::Describe(Fields& f) { f("debugLogColor", debugLogColor); }

void LoadingManager::WhenCreated() {
    if (const auto scene = ParseEnum<Scenes>(SceneDirector::Current().ActiveScene()->Name())) SetCurrentScene(*scene);
}

void LoadingManager::SetCurrentScene(Scenes scene) {
    if (std::exchange(currentScene, scene) != scene) Log::Info(Line("CurrentScene changed to [{0}]", scene));
}

void LoadingManager::LoadScene(Scenes scene) {
    if (!IsSceneLoading()) {
        loadingRoutine = StartRoutine(LoadThroughLoadingScene(scene));
    } else if (scene == currentLoadingScene) {
        Log::Warning(Line("Scene [{0}] is already loading. Skipping loading request", scene));
    } else {
        Log::Warning(Line("Can't instant start loading scene [{0}] cause other scene loading process is running!", scene));
        StartRoutine(LoadWhenIdle(scene));
    }
}

Routine LoadingManager::LoadWhenIdle(Scenes scene) {
    Log::Info(Line("Enqueue loading scene [{0}]. Waiting while other loading process ends.", scene));
    while (IsSceneLoading()) co_await NextFrame();
    loadingRoutine = StartRoutine(LoadThroughLoadingScene(scene));
}

Routine LoadingManager::LoadThroughLoadingScene(Scenes scene) {
    constexpr float HeldProgress = 0.9f;
    currentLoadingScene = scene;
    Log::Info(Line("Start loading scene [{0}]", scene));
    Routine pause = SetServersPaused(true);
    co_await pause;

    Log::Info(Line("Start async loading scene [{0}]", Scenes::Loading));
    Shared<SceneOperation> operation = SceneDirector::Current().Load(EnumName(Scenes::Loading));
    co_await Until([&] { return operation->IsDone(); });
    SetCurrentScene(Scenes::Loading);

    Log::Info(Line("Start async loading operation for scene [{0}]", scene));
    operation = SceneDirector::Current().Load(EnumName(scene));
    operation->allowActivation = false;
    while ((progress = Clamp01(operation->Progress() / HeldProgress) * 100) < 100) co_await NextFrame();
    if (!operation->HasFailed()) SetCurrentScene(scene);
    operation->allowActivation = true;

    Routine resume = SetServersPaused(false);
    co_await resume;
    Log::Info(Line("Ending async loading operation for scene [{0}]", scene));
}

Routine LoadingManager::SetServersPaused(bool) { co_return; }

std::string LoadingManager::Line(std::string_view format, Scenes scene) const {
    return DebugUtils::AddColorTag("[LoadingManager] " + FormatText(format, EnumName(scene)), debugLogColor);
}

} // namespace Torvane
