/*
 * Works through a queue of additive scene loads and unloads, one operation at a time. WhenStarted
 * queues the start list; Update starts the front entry, and its completion runs that entry's
 * callback. When the last start scene is in, SceneLoaded gathers the terrain tiles, which
 * LoadScene and UnloadScene can then send through the same queue.
 */
#include "shell/scenes/SceneDynamicLoader.h"

#include "engine/core/Log.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/scene/Scene.h"
#include "foundation/helpers/SceneHelpers.h"

namespace Torvane {

REGISTER(TerrainSceneBinding);
REGISTER(SceneChild);
REGISTER(SceneDynamicLoader);

Ref<Terrain> TerrainSceneBinding::GetTerrain() const { return FindComponent<Terrain>(); }

void SceneDynamicLoader::Describe(Fields& f) {
    f("isEnabled", isEnabled);
    f("deactivationDistance", deactivationDistance);
    f("scenesToLoad", scenesToLoad);
}

void SceneDynamicLoader::WhenStarted() {
    for (const std::string& name : scenesToLoad)
        loadInfosStack.push_back({name, LoadInfo::LoadType::Load, [this] { SceneLoaded(); }});
}

void SceneDynamicLoader::Update() {
    if (currentlyLoading || loadInfosStack.empty()) return;
    // Moved out of the queue because the callback is needed when the operation completes, after
    // the entry has been popped.
    currentLoadInfo = std::move(loadInfosStack.front());
    loadInfosStack.pop_front();
    currentlyLoading = true;
    SceneDirector& director = SceneDirector::Current();
    const Shared<SceneOperation> currentAsyncOperation = currentLoadInfo.type == LoadInfo::LoadType::Load
                                                             ? director.Load(currentLoadInfo.name, SceneMode::Additive)
                                                             : director.Unload(currentLoadInfo.name);
    currentAsyncOperation->Completed.Add(this, &SceneDynamicLoader::OnOperationCompleted);
}

void SceneDynamicLoader::OnOperationCompleted() {
    // Only Update starts the next operation, so currentLoadInfo still describes the finished one
    // when its callback runs below.
    currentlyLoading = false;
    currentLoadInfo.onLoadCallback();
}

void SceneDynamicLoader::SceneLoaded() {
    ++scenesLoadedCount;
    OnStartingSceneLoaded();
    // With three start scenes the first two stop here and the third goes on. Tiles loaded later
    // use their own callback and leave the count alone, so the gathering below is not repeated.
    if (!IsAllScenesLoaded()) return;
    OnScenesFinishedLoading();
    scenesLoaded = true;
    Log::Info("All scenes loaded");
    for (const Ref<TerrainSceneBinding>& binding : SceneObject::FindAllInScenes<TerrainSceneBinding>()) {
        const Ref<Terrain> terrain = binding->GetTerrain();
        if (!terrain) {
            Log::Error("[SceneDynamicLoader] {0} of the scene {1} stands beside no terrain", binding->Name(),
                       binding->sceneName);
            continue;
        }
        // A new tile counts as loaded, since its scene has just come in; the first request that
        // has an effect is therefore an unload.
        terrainSceneDatas.push_back(MakeShared<TerrainSceneData>(GetCenter(*terrain), binding->sceneName));
    }
}

void SceneDynamicLoader::LoadScene(const Shared<TerrainSceneData>& terrainSceneData) {
    QueueTile(terrainSceneData, true);
}
void SceneDynamicLoader::UnloadScene(const Shared<TerrainSceneData>& terrainSceneData) {
    QueueTile(terrainSceneData, false);
}

void SceneDynamicLoader::QueueTile(const Shared<TerrainSceneData>& tile, bool load) {
    // The mark is set on queueing, not when the operation starts, so a request against a tile
    // still waiting is dropped and not remembered. A LoadScene during a pending unload leaves the
    // tile unloaded until it is asked for again.
    if (tile->isLoading || tile->isLoaded == load) return;
    tile->isLoading = true;
    // Captures the shared tile by value, which keeps it alive until the operation completes.
    const auto finish = [tile, load] {
        tile->isLoading = false;
        tile->isLoaded = load;
    };
    loadInfosStack.push_back({tile->sceneName, load ? LoadInfo::LoadType::Load : LoadInfo::LoadType::Unload, finish});
}

} // namespace Torvane
