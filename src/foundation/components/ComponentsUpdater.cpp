/*
 * Collects the components once at the start, then walks the two lists every frame through
 * DriveAll, which calls one interface method on each component that is still there and active.
 */
#include "foundation/components/ComponentsUpdater.h"

#include "engine/scene/World.h"

namespace Torvane {
namespace {

// One component's failure must not cost the others their frame.
template <class Interface> void DriveAll(const std::vector<Ref<Interface>>& components, void (Interface::*update)()) {
    constexpr size_t FetchAhead = 2;
    for (size_t i = 0; i < components.size(); ++i) {
        const Ref<Interface>& handle = components[i];
        // Asks for a component two places ahead of its turn; the bound keeps the last two rounds
        // inside the list.
        if (i + FetchAhead < components.size()) components[i + FetchAhead].Prefetch();
        // Inside the loop, so that a throw ends only this component's turn. It stays listed and is
        // tried again next frame.
        try {
            if (Interface* component = handle.Get(); component && component->IsComponentActive())
                (component->*update)();
        } catch (const std::exception& failure) {
            // The interfaces are not components themselves, so the name and path need a cast, with
            // a general label if it yields nothing.
            const Ref<Component> failed = handle.template As<Component>();
            LogFailure(failed ? failed->ClassName() + " of " + failed->Host()->Path() : "ComponentsUpdater", failure);
        }
    }
}

} // namespace

REGISTER(ComponentsUpdater);

void ComponentsUpdater::WhenStarted() {
    updateComponents = FindAllInChildren<IUpdateable>();
    std::erase_if(updateComponents, [](const Ref<IUpdateable>& component) { return !component->IsDrivenHere(); });
    lateUpdateComponents = FindAllInChildren<ILateUpdateable>();
}

void ComponentsUpdater::Update() { DriveAll(updateComponents, &IUpdateable::UpdateComponent); }
void ComponentsUpdater::LateUpdate() { DriveAll(lateUpdateComponents, &ILateUpdateable::LateUpdateComponent); }

} // namespace Torvane
