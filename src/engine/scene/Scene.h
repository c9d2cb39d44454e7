#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/scene/WorldSystem.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Torvane {

class SceneObject;

// The objects that were loaded together from content/scenes/NAME.json, and those made while it was the active scene.
class Scene : public Object {
public:
    explicit Scene(std::string name);
    ~Scene() override;

    const std::string& Name() const { return name; }
    std::vector<Ref<SceneObject>> TopObjects() const;

private:
    friend class SceneBuilder;
    friend class SceneDirector;
    friend class SceneObject;

    void DestroyObjects();

    std::string name;
    std::unique_ptr<SceneObject> top;
};

enum class SceneMode { Single, Additive };

// The progress of one load or unload.
class SceneOperation {
public:
    // While this is false a load waits at progress 0.9, and so does every operation behind it.
    bool allowActivation = true;
    Event<> Completed;

    float Progress() const { return progress; }
    bool IsDone() const { return progress == 1; }
    // The scene's file is missing or faulty; the error is in the log, and the operation is done.
    bool HasFailed() const { return failed; }

private:
    friend class SceneDirector;

    std::string name;
    SceneMode mode = SceneMode::Single;
    bool unload = false, failed = false;
    float progress = 0;
    Shared<Scene> prepared;
};

// Loads and unloads scenes, in the order asked, at the start of later frames.
class SceneDirector : public WorldSystem {
public:
    static constexpr int Order = -1000;

    SceneDirector();
    static SceneDirector& Current();

    Shared<SceneOperation> Load(const std::string& name, SceneMode mode = SceneMode::Single);
    Shared<SceneOperation> Unload(const std::string& name);
    // For start-up and tests; never from inside a hook. Throws `ContentError`.
    Ref<Scene> LoadNow(const std::string& name, SceneMode mode = SceneMode::Single);

    static bool Exists(const std::string& name);
    Ref<Scene> FindLoaded(const std::string& name) const;
    // Before the first load this is an empty scene without a name.
    Ref<Scene> ActiveScene() const { return active; }
    void SetActiveScene(Ref<Scene> scene);

    // After the scene's creation hooks and before its start hooks.
    Event<Ref<Scene>, SceneMode> SceneLoaded;
    Event<Ref<Scene>> ActiveSceneChanged;

    void BeginFrame() override;
    // Destroys every object, the kept ones last.
    void DestroyAll();

private:
    friend class SceneObject;

    bool Advance(SceneOperation& operation);
    static Shared<Scene> Prepare(const std::string& name);
    void Activate(const Shared<Scene>& scene, SceneMode mode);
    void Remove(Ref<Scene> scene);

    Scene kept{"Kept"};
    std::vector<Shared<Scene>> loaded;
    Ref<Scene> active;
    std::deque<Shared<SceneOperation>> queue;
};

} // namespace Torvane
