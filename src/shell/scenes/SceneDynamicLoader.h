#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Torvane {

class Terrain;

// One terrain tile of a large map.
struct TerrainSceneData {
    Vector3 centerPosition;
    std::string sceneName;
    bool isLoaded = true, isLoading = false;
};

// Stands beside a sub-scene's terrain, and names that scene.
class TerrainSceneBinding : public Component {
public:
    std::string sceneName;

    void Describe(Fields& f) override { f("sceneName", sceneName); }
    Ref<Terrain> GetTerrain() const;
};

// Notes the sub-scene that an object belongs to.
class SceneChild : public Component {
public:
    std::string sceneName;

    void Describe(Fields& f) override { f("sceneName", sceneName); }
};

// Adds a map's sub-scenes to it, one at a time.
class SceneDynamicLoader : public Component {
public:
    // Neither is raised for an empty start list.
    Event<> OnStartingSceneLoaded, OnScenesFinishedLoading;
    // Filled when the start list is in.
    std::vector<Shared<TerrainSceneData>> terrainSceneDatas;

    void Describe(Fields& f) override;

    int ScenesLoadedCount() const { return scenesLoadedCount; }
    int ScenesCount() const { return int(scenesToLoad.size()); }
    bool IsAllScenesLoaded() const { return scenesLoadedCount == ScenesCount(); }
    bool ScenesLoaded() const { return scenesLoaded; }

    // Neither does anything to a tile that is on its way in or out.
    void LoadScene(const Shared<TerrainSceneData>& terrainSceneData);
    void UnloadScene(const Shared<TerrainSceneData>& terrainSceneData);

private:
    struct LoadInfo {
        enum class LoadType { Load, Unload };

        std::string name;
        LoadType type = LoadType::Load;
        std::function<void()> onLoadCallback;
    };

    void WhenStarted() override;
    void Update() override;
    void OnOperationCompleted();
    void SceneLoaded();
    void QueueTile(const Shared<TerrainSceneData>& tile, bool load);

    RemoteSettableBool isEnabled{"enabled", true};
    RemoteSettableFloat deactivationDistance{"deactivation_distance", 500};
    std::vector<std::string> scenesToLoad;
    int scenesLoadedCount = 0;
    bool scenesLoaded = false, currentlyLoading = false;
    std::deque<LoadInfo> loadInfosStack;
    LoadInfo currentLoadInfo;
};

} // namespace Torvane
