#pragma once

#include "engine/content/Described.h"
#include "engine/core/Ref.h"
#include "engine/scene/Operations.h"
#include "engine/scene/Transform.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane {

class Component;
class Scene;

// Whether a search goes into inactive objects. The object on which it starts always counts.
enum class Inactive { Skip, Include };
// Which pose an object keeps when it gets another parent.
enum class KeepPose { World, Local };

// A class or interface that components are searched for.
struct ComponentQuery {
    // Counts up from 0 over the types asked for, and indexes each component class's cached offsets.
    size_t index;
    void* (*cast)(Object&);

    template <class T> static const ComponentQuery& Of() {
        static const ComponentQuery query{NextIndex(), [](Object& o) -> void* { return dynamic_cast<T*>(&o); }};
        return query;
    }

private:
    static size_t NextIndex();
};

// A named node of a scene or template, with a pose, components and children, all of which it owns.
class SceneObject final : public Object {
public:
    // An empty object, below the parent or at the top of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = nullptr);
    // The first active object of that name in any loaded scene.
    static Ref<SceneObject> Find(std::string_view name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    // The names from the top down, for messages.
    std::string Path() const;
    int GetLayer() const { return layer; }
    // Takes a number from 0 to 31 or an enumeration's value.
    void SetLayer(auto newLayer) { ChangeLayer(int(newLayer) & 31); }
    Ref<Transform> GetTransform() const { return const_cast<Transform*>(&transform); }

    // This object and all above it are switched on, and it stands in a scene.
    bool IsActive() const { return active; }
    bool IsActiveSelf() const { return activeSelf; }
    void SetActive(bool value);
    // Part of a template: it gets no hooks, and what is written to it shows in later copies.
    bool IsTemplate() const;
    Ref<Scene> GetScene() const;

    Ref<SceneObject> Parent() const { return parent && !parent->scene ? parent : nullptr; }
    Ref<SceneObject> Root() const;
    void SetParent(Ref<SceneObject> newParent, KeepPose keep = KeepPose::World);
    // Also true of the object itself.
    bool IsInside(Ref<SceneObject> ancestor) const;
    size_t ChildCount() const { return children.size(); }
    Ref<SceneObject> ChildAt(size_t index) const { return children.at(index).get(); }
    // A snapshot.
    std::vector<Ref<SceneObject>> Children() const;
    // By name or by a path such as "Arm/Lamp" or "../Lid"; null if there is none.
    Ref<SceneObject> Child(std::string_view path) const;
    // The first object of that name at any depth below.
    Ref<SceneObject> Descendant(std::string_view name) const;
    size_t SiblingIndex() const;
    // Clamped to the last place.
    void SetSiblingIndex(size_t index);

    // On an active object the creation hooks run before this returns, and after `prepare`.
    template <class T> Ref<T> AddComponent(const std::function<void(T&)>& prepare = {}) {
        ClassInfo::Register<T>();
        auto component = std::make_unique<T>();
        const Ref<T> added = component.get();
        Component& attached = Attach(std::move(component));
        if (prepare) prepare(*added);
        Awaken(attached);
        return added;
    }

    size_t ComponentCount() const { return components.size(); }
    // Changes whenever a component is added or removed, for those who keep what a search found.
    uint32_t ComponentsRevision() const { return componentsRevision; }
    // Changes whenever a component is added to or removed from this object or one above it, or it or one above it
    // gets another parent, and never comes back: for those who keep what a search of the parents found.
    uint64_t LineageRevision() const { return lineageRevision; }
    Ref<Component> ComponentAt(size_t index) const;

    // Searches go by class, base or interface. Downwards they go depth first, own components first.
    template <class T> Ref<T> FindComponent() const { return First<T>(Reach::Own); }
    template <class T> std::vector<Ref<T>> FindComponents() const { return All<T>(Reach::Own); }
    template <class T> Ref<T> FindInParents() const { return First<T>(Reach::Parents); }
    template <class T> Ref<T> FindInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(inactive == Inactive::Skip ? Reach::ActiveChildren : Reach::Children);
    }
    template <class T> std::vector<Ref<T>> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(inactive == Inactive::Skip ? Reach::ActiveChildren : Reach::Children);
    }
    // Among the active objects of all loaded scenes.
    template <class T> static std::vector<Ref<T>> FindAllInScenes() {
        std::vector<Ref<T>> found;
        for (const SceneObject* top : SceneTops())
            top->Search(ComponentQuery::Of<T>(), Reach::ActiveChildren, Into(found));
        return found;
    }
    template <class T> static Ref<T> FindInScenes() {
        for (const SceneObject* top : SceneTops())
            if (const Ref<T> found = top->FindInChildren<T>()) return found;
        return nullptr;
    }

    // Calls the operation on each component that has it, and tells whether any had.
    bool Call(std::string_view operation, const Argument& argument = {});
    // Those components, each with its operation, in their order, for a caller that calls it often: they stay the
    // same while `ComponentsRevision` does.
    struct Receiver {
        Ref<Component> component;
        const Operation* operation;
    };
    std::vector<Receiver> Receivers(std::string_view operation) const;

    // At the end of the frame in which the delay is over. Asking twice does no harm.
    void Destroy(float delay = 0);
    // Runs the hooks and makes the handles null now. The memory lasts to the end of the frame.
    void DestroyNow();
    // Moves the object to the top of the scene that is never unloaded.
    void KeepAcrossScenes();

    // Raised on this object alone, after the change.
    Event<> LayerChanged;
    Event<KeepPose> ParentChanged;

private:
    friend class Component;
    friend class Scene;
    friend class SceneBuilder;
    friend class SceneDirector;
    friend class Scheduler;
    friend class Transform;

    enum class Reach { Own, Parents, ActiveChildren, Children };

    // Takes each match, and returns true to end the search.
    struct Finder {
        void* results;
        bool (*take)(void* results, const Object* component, void* match);
    };

    template <class T> static Finder Into(std::vector<Ref<T>>& found) {
        return {&found, [](void* results, const Object* component, void* match) {
                    static_cast<std::vector<Ref<T>>*>(results)->emplace_back(component, static_cast<T*>(match));
                    return false;
                }};
    }
    template <class T> std::vector<Ref<T>> All(Reach reach) const {
        std::vector<Ref<T>> found;
        Search(ComponentQuery::Of<T>(), reach, Into(found));
        return found;
    }
    template <class T> Ref<T> First(Reach reach) const {
        Ref<T> found;
        Search(ComponentQuery::Of<T>(), reach, {&found, [](void* result, const Object* component, void* match) {
                                                    *static_cast<Ref<T>*>(result) = {component, static_cast<T*>(match)};
                                                    return true;
                                                }});
        return found;
    }

    explicit SceneObject(std::string name);
    static std::vector<const SceneObject*> SceneTops();
    bool Search(const ComponentQuery& query, Reach reach, const Finder& finder) const;
    Component& Attach(std::unique_ptr<Component> component);
    void Awaken(Component& component);
    void Remove(Component& component);
    SceneObject& Adopt(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> Detach();
    void MoveBelow(SceneObject& newParent, KeepPose keep);
    void ChangeLayer(int newLayer);
    // Gives this object and all below it a lineage revision that none has had.
    void NoteLineageChange();
    void StampLineage(uint64_t revision);
    void RefreshActivity();
    void SpreadActivity(std::vector<Ref<Component>>& affected);
    void RetireAll();
    void ExpireAll();

    std::string name;
    Transform transform{*this};
    SceneObject* parent = nullptr;
    // Set only on the hidden object that stands above a scene's top objects.
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<SceneObject>> children;
    int layer = 0;
    uint32_t componentsRevision = 0;
    uint64_t lineageRevision = 0;
    static std::atomic<uint64_t> lineageRevisions;
    bool activeSelf = true, active = false, retiring = false;
};

// Where and how a copy begins. Without a pose it keeps the original's local one.
struct Placement {
    Ref<SceneObject> parent;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    // Runs when the copy is filled and placed, before any creation hook.
    std::function<void(SceneObject&)> prepare;
};

// Copies a template or a live object, and runs the copy's creation hooks if it is active.
Ref<SceneObject> Instantiate(Ref<SceneObject> original, const Placement& placement = {});
Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent);
Ref<SceneObject> Instantiate(Ref<SceneObject> original, const Vector3& position, const Quaternion& rotation,
                             Ref<SceneObject> parent = nullptr);

// Copies the component's whole object, and gives the copy's component of that class.
template <std::derived_from<Component> T, class... Where> Ref<T> Instantiate(Ref<T> original, const Where&... where) {
    const Ref<SceneObject> copy = Instantiate(original->Host(), where...);
    return copy ? copy->template FindComponent<T>() : nullptr;
}

} // namespace Torvane
