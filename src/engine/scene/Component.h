#pragma once

#include "engine/content/Described.h"
#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Operations.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane {

struct ComponentClass;

// A piece of behaviour or data on a scene object. Content may give each one `"enabled": false`.
// A class that declares a public `static constexpr int HookOrder` gets its hooks earlier (below 0) or later.
class Component : public Described {
public:
    Component() = default;
    Component(const Component&) = delete;

    Ref<SceneObject> Host() const { return host; }
    Ref<Transform> GetTransform() const { return host->GetTransform(); }
    // The object's name.
    const std::string& Name() const { return host->Name(); }
    const std::string& ClassName() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabled && host->IsActive(); }

    // Removes this component alone, at the end of the frame.
    void DestroyComponent();

    template <class T> Ref<T> FindComponent() const { return host->FindComponent<T>(); }
    template <class T> std::vector<Ref<T>> FindComponents() const { return host->FindComponents<T>(); }
    template <class T> Ref<T> FindInParents() const { return host->FindInParents<T>(); }
    template <class T> Ref<T> FindInChildren(Inactive inactive = Inactive::Skip) const {
        return host->FindInChildren<T>(inactive);
    }
    template <class T> std::vector<Ref<T>> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        return host->FindAllInChildren<T>(inactive);
    }

    // Runs the routine to its first wait. Deactivating the object ends it, and none starts on an inactive one.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
    void StopAllRoutines();
    // These are routines too, and end as routines do.
    RoutineHandle CallAfter(float seconds, std::function<void()> call);
    RoutineHandle CallRepeating(float firstAfter, float interval, std::function<void()> call);

    // Names the methods that data may call. Every component has "SetEnabled" and, for its object, "SetActive".
    virtual void DescribeOperations(Operations&) {}
    const Operation* FindOperation(std::string_view name);

protected:
    // Once, when the object is first active, even if this component is disabled.
    virtual void WhenCreated() {}
    virtual void WhenEnabled() {}
    // Once, before the first per-frame hook.
    virtual void WhenStarted() {}
    virtual void WhenDisabled() {}
    // Only if `WhenCreated` ran. The whole hierarchy is still there.
    virtual void WhenDestroyed() {}

    // Takes this component off a per-frame hook for the rest of its life, as when it has nothing to do there in
    // this process: a hook that only changes what is drawn, on a dedicated instance. Its other components stay.
    void LeaveHook(FrameHook hook);
    // Passes this component by in a per-frame hook until it is woken, keeping its place in the hook's order: for one
    // that has nothing to do there until something changes, and is told of the change. Woken by a component that
    // comes before it, it runs in the same frame.
    void SleepInHook(FrameHook hook) { sleepingHooks |= uint8_t(hook); }
    void WakeInHook(FrameHook hook) { sleepingHooks &= uint8_t(~uint8_t(hook)); }

private:
    friend class SceneObject;
    friend class Scheduler;
    friend class SceneBuilder;

    // Each default strikes the class from that hook's list, so an override must not call it.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();

    void Refresh();
    void Retire();
    void CallHook(const char* name, void (Component::*hook)());
    void SetHostActive(bool active) { host->SetActive(active); }
    Routine Delayed(float seconds, std::function<void()> call);
    Routine Repeated(float firstAfter, float interval, std::function<void()> call);

    SceneObject* host = nullptr;
    ComponentClass* componentClass = nullptr;
    std::vector<RoutineHandle> routines;
    bool enabled = true, created = false, running = false, started = false, retired = false;
    uint8_t scheduledHooks = 0;
    // The hooks that it has left for good.
    uint8_t leftHooks = 0;
    uint8_t sleepingHooks = 0;
};

} // namespace Torvane
