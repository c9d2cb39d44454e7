#include "foundation/components/ComponentsUpdater.h"

#include "engine/scene/World.h"

namespace Torvane {
namespace {

// One component's failure must not cost the others their frame.
template <class Interface> void DriveAll(const std::vector<Ref<Interface>>& components, void (Interface::*update)()) {
    for (const Ref<Interface>& handle : components) {
        try {
            if (Interface* component = handle.Get(); component && component->IsComponentActive())
                (component->*update)();
        } catch (const std::exception& failure) {
            const Ref<Component> failed = handle.template As<Component>();
            LogFailure(failed ? failed->ClassName() + " of " + failed->Host()->Path() : "ComponentsUpdater", failure);
        }
    }
}

} // namespace

REGISTER(ComponentsUpdater);

void ComponentsUpdater::WhenStarted() {
    updateComponents = FindAllInChildren<IUpdateable>();
    lateUpdateComponents = FindAllInChildren<ILateUpdateable>();
}

void ComponentsUpdater::Update() { DriveAll(updateComponents, &IUpdateable::UpdateComponent); }
void ComponentsUpdater::LateUpdate() { DriveAll(lateUpdateComponents, &ILateUpdateable::LateUpdateComponent); }

} // namespace Torvane
