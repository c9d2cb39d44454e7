/*
 * Keeps at most one container per type, made on first request and forgotten when destroyed, so a
 * later request makes a fresh one.
 */
#include "shell/pools/ContainerManager.h"

namespace Torvane {

REGISTER(ContainerManager);

Ref<SceneObject> ContainerManager::GetOrCreateContainer(ContainerType type) {
    if (type == ContainerType::None) return nullptr;
    // Inserts a null entry for a new type; the reference lets the assignment below fill it in
    // place.
    Ref<ObjectContainer>& container = containers[type];
    if (!container) {
        container = SceneObject::Create(EnumName(type) + " container")->AddComponent<ObjectContainer>();
        container->Init(type);
        container->Destroyed.Add(this, &ContainerManager::OnContainerDestroyed);
    }
    return container->Host();
}

void ContainerManager::OnContainerDestroyed(Ref<ObjectContainer> container) { containers.erase(container->type); }

} // namespace Torvane
