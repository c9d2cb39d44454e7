#include "actors/ActorEntity.h"

#include "foundation/ids/CustomParameters.h"

namespace Torvane {

REGISTER(ActorEntity);

Ref<Transform> ActorEntity::CachedTransform() {
    if (!cachedTransform) cachedTransform = GetTransform();
    return cachedTransform;
}

// Kept once the spawn's parameters have said so, or once the network has initialised the object without them: a
// question asked before they arrive must not make a bot a human, and none that comes later changes the answer.
bool ActorEntity::IsBot() {
    if (!isBot) {
        const auto key = ByteKey(ActorSpawnParameter::IsBot);
        if (ContainParameter(key))
            isBot = GetParameter(key).To<bool>();
        else if (IsNetworkObjectInitialized())
            isBot = false;
        else
            return false;
    }
    return *isBot;
}

Ref<ActorComponent> ActorEntity::GetActorComponent(const ActorComponentType& type) {
    const auto cached = typeToComponent.find(type.key);
    if (cached != typeToComponent.end()) return cached->second;
    const Ref<Component> found = type.find(*Host());
    return typeToComponent[type.key] = found.As<ActorComponent>();
}

bool ActorEntity::ContainActorComponent(const ActorComponentType& type) { return bool(GetActorComponent(type)); }

bool ActorEntity::TryGetActorComponent(const ActorComponentType& type, Ref<ActorComponent>& component) {
    component = GetActorComponent(type);
    return bool(component);
}

void ActorEntity::OnNetworkDestroy() {
    NetworkBehaviour::OnNetworkDestroy();
    Destroyed(this);
}

Ref<ActorEntity> ActorComponent::Actor() const {
    if (!actor) actor = FindComponent<ActorEntity>();
    return actor;
}

ActorEntity& ActorComponent::Entity() const { return *Actor(); }

} // namespace Torvane
