/*
 * Keeps the loaded scenes and works through a queue of loads and unloads, one step of the front
 * operation a frame. A load is first prepared outside the list of loaded scenes, then activated,
 * which in single mode clears out the earlier scenes. LoadNow takes both steps at once and
 * bypasses the queue. The list is never left empty: an unnamed scene fills it at the start and
 * after the last removal.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace Torvane {

Scene::Scene(std::string name) : name(name), top(new SceneObject(name)) {
    top->scene = this;
    top->active = true;
}

Scene::~Scene() = default;

std::vector<Ref<SceneObject>> Scene::TopObjects() const { return top->Children(); }

void Scene::DestroyObjects() {
    // All hooks run before anything goes, as within one hierarchy.
    top->RetireAll();
    // The top object itself stays in place, so its mark is taken off again.
    top->retiring = false;
    for (const Ref<SceneObject>& object : TopObjects()) {
        object->retiring = false;
        object->DestroyNow();
    }
}

SceneDirector::SceneDirector() : loaded{MakeShared<Scene>("")}, active(loaded.front().get()) {}

SceneDirector& SceneDirector::Current() { return World::Get<SceneDirector>(); }

Shared<SceneOperation> SceneDirector::Load(const std::string& name, SceneMode mode) {
    const auto operation = queue.emplace_back(MakeShared<SceneOperation>());
    operation->name = name;
    operation->mode = mode;
    return operation;
}

Shared<SceneOperation> SceneDirector::Unload(const std::string& name) {
    // Sharing the queue with loads keeps an unload in its turn among them.
    const Shared<SceneOperation> operation = Load(name);
    operation->unload = true;
    return operation;
}

Ref<Scene> SceneDirector::LoadNow(const std::string& name, SceneMode mode) {
    const Shared<Scene> scene = Prepare(name);
    Activate(scene, mode);
    return scene.get();
}

bool SceneDirector::Exists(const std::string& name) { return Content::Current().Has("scenes/" + name); }

Ref<Scene> SceneDirector::FindLoaded(const std::string& name) const {
    const auto found = std::ranges::find(loaded, name, &Scene::name);
    return found == loaded.end() ? nullptr : found->get();
}

void SceneDirector::SetActiveScene(Ref<Scene> scene) {
    // The new scene is already active when listeners hear of it, and setting the same scene again
    // raises nothing.
    if (std::exchange(active, scene) != scene) Guarded("ActiveSceneChanged", [&] { ActiveSceneChanged(scene); });
}

void SceneDirector::BeginFrame() {
    if (queue.empty() || !Advance(*queue.front())) return;
    // The operation leaves the queue before its listeners run, so they can queue further ones;
    // this reference keeps it alive meanwhile.
    const Shared<SceneOperation> done = std::move(queue.front());
    queue.pop_front();
    done->progress = 1;
    done->Completed();
}

// A load takes two frames: one builds the objects, the next lets them in.
bool SceneDirector::Advance(SceneOperation& operation) {
    if (operation.unload) {
        Remove(FindLoaded(operation.name));
        return true;
    }
    if (operation.prepared) {
        // Activating empties `prepared`, which reports the load as done. While activation is
        // withheld it stays set, and the operation remains at the front with progress 0.9.
        if (operation.allowActivation) Activate(std::exchange(operation.prepared, nullptr), operation.mode);
        return !operation.prepared;
    }
    Guarded("Loading the scene " + operation.name, [&] { operation.prepared = Prepare(operation.name); });
    operation.progress = 0.9f;
    operation.failed = !operation.prepared;
    // A failed load is finished in this same frame, so it doesn't hold up those behind it.
    return operation.failed;
}

Shared<Scene> SceneDirector::Prepare(const std::string& name) {
    const std::string id = "scenes/" + name;
    SceneBuilder builder(Content::Current().Expanded(id), Content::Current().FileName(id), name);
    const auto scene = MakeShared<Scene>(name);
    scene->top = builder.MakeObjects();
    builder.FillFields(*scene->top);
    scene->top->scene = scene.get();
    return scene;
}

void SceneDirector::Activate(const Shared<Scene>& scene, SceneMode mode) {
    // The new scene joins the list before the earlier ones go, so Remove never has to add an
    // unnamed one. It is also made active before then, so Remove finds no active scene to replace
    // and ActiveSceneChanged is raised only once, below.
    const std::vector<Shared<Scene>> earlier = loaded;
    loaded.push_back(scene);
    if (mode == SceneMode::Single) {
        for (const Shared<Scene>& old : earlier) old->DestroyObjects();
        active = scene.get();
        for (const Shared<Scene>& old : earlier) Remove(old.get());
    }
    scene->top->RefreshActivity();
    if (mode == SceneMode::Single) Guarded("ActiveSceneChanged", [&] { ActiveSceneChanged(active); });
    Guarded("SceneLoaded", [&] { SceneLoaded(scene.get(), mode); });
}

void SceneDirector::Remove(Ref<Scene> scene) {
    // Unloading a name that isn't loaded ends up here and still completes.
    if (!scene) return;
    scene->DestroyObjects();
    const bool wasActive = scene == active;
    std::erase_if(loaded, [&](const Shared<Scene>& other) { return scene == other.get(); });
    if (loaded.empty()) loaded.push_back(MakeShared<Scene>(""));
    if (wasActive) SetActiveScene(loaded.front().get());
}

void SceneDirector::DestroyAll() {
    // Walks a copy, so that the loop holds even if the list changes while objects are destroyed.
    for (const Shared<Scene>& scene : std::vector(loaded)) scene->DestroyObjects();
    kept.DestroyObjects();
    active->DestroyObjects();
    queue.clear();
}

} // namespace Torvane
