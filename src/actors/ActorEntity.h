#pragma once

#include "net/replication/objects/NetworkBehaviour.h"

#include <optional>
#include <typeindex>
#include <unordered_map>

namespace Torvane {

class ActorComponent;

// A part type asked for at run time. Both look-up forms of a type share its one cache entry.
struct ActorComponentType {
    std::type_index key;
    Ref<Component> (*find)(const SceneObject&);

    template <class T> static const ActorComponentType& Of() {
        static const ActorComponentType type{typeid(T), [](const SceneObject& host) -> Ref<Component> {
                                                 const Ref<T> found = host.FindComponent<T>();
                                                 return found ? Ref<Component>(found.Get()) : nullptr;
                                             }};
        return type;
    }
};

// The networked root of an actor. Its parts find each other through its cache, by the type that they ask for.
class ActorEntity : public NetworkBehaviour {
public:
    Event<Ref<ActorEntity>> Destroyed;

    Ref<Transform> CachedTransform();
    // Read once: from the bot flag among the spawn parameters.
    bool IsBot();

    // A miss is remembered, and a destroyed part stays cached: the cache is never invalidated.
    template <class T> Ref<T> GetActorComponent() {
        return GetActorComponent(ActorComponentType::Of<T>()).template As<T>();
    }
    Ref<ActorComponent> GetActorComponent(const ActorComponentType& type);
    template <class T> bool ContainActorComponent() { return ContainActorComponent(ActorComponentType::Of<T>()); }
    bool ContainActorComponent(const ActorComponentType& type);
    template <class T> bool TryGetActorComponent(Ref<T>& component) {
        component = ContainActorComponent<T>() ? GetActorComponent<T>() : nullptr;
        return bool(component);
    }
    bool TryGetActorComponent(const ActorComponentType& type, Ref<ActorComponent>& component);

    void OnNetworkDestroy() override;

private:
    Ref<Transform> cachedTransform;
    std::optional<bool> isBot;
    std::unordered_map<std::type_index, Ref<ActorComponent>> typeToComponent;
};

// The base of every part of an actor.
class ActorComponent : public NetworkBehaviour {
public:
    // Found on first use and kept while it lives.
    Ref<ActorEntity> Actor() const;
    // Whether this peer runs the part's own logic: its owner, or any peer for an object that is not networked yet.
    bool IsExecutedHere() const { return !IsNetworkObjectInitialized() || HasExecutionPermission(); }

    template <class T> bool ContainActorComponent() const { return Entity().template ContainActorComponent<T>(); }
    bool ContainActorComponent(const ActorComponentType& type) const { return Entity().ContainActorComponent(type); }
    template <class T> bool TryGetActorComponent(Ref<T>& component) const {
        return Entity().template TryGetActorComponent<T>(component);
    }
    bool TryGetActorComponent(const ActorComponentType& type, Ref<ActorComponent>& component) const {
        return Entity().TryGetActorComponent(type, component);
    }
    template <class T> Ref<T> GetActorComponent() const { return Entity().template GetActorComponent<T>(); }
    Ref<ActorComponent> GetActorComponent(const ActorComponentType& type) const {
        return Entity().GetActorComponent(type);
    }

private:
    ActorEntity& Entity() const;

    mutable Ref<ActorEntity> actor;
};

} // namespace Torvane
