#pragma once

#include "engine/scene/Component.h"
#include "shell/pools/ContainerType.h"

#include <map>

namespace Torvane {

// Marks the object under which spawned objects of one kind are grouped.
class ObjectContainer : public Component {
public:
    ContainerType type = ContainerType::None;
    Event<Ref<ObjectContainer>> Destroyed;

    void Init(ContainerType containerType) { type = containerType; }

private:
    void WhenDestroyed() override { Destroyed(this); }
};

// Makes a match's container objects when they are first needed.
class ContainerManager : public Component {
public:
    // The parent for such objects; null for `None`.
    Ref<SceneObject> GetOrCreateContainer(ContainerType type);
    Ref<SceneObject> GetOrCreateContainer(const IContainerRequirable& containerRequirable) {
        return GetOrCreateContainer(containerRequirable.ParentContainerType());
    }

private:
    void OnContainerDestroyed(Ref<ObjectContainer> container);

    std::map<ContainerType, Ref<ObjectContainer>> containers;
};

} // namespace Torvane
