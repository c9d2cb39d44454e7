#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

namespace Torvane {

NAMED_ENUM(ComponentLocation, int, InInstance, InParent, InChildrens);

// A link to a component that is searched for when it is first read, and again as long as none is found.
template <class T> class ComponentLinkCache {
public:
    ComponentLocation componentLocation = ComponentLocation::InInstance;

    void Describe(Fields& f) { f("componentLocation", componentLocation); }
    void Init(Ref<Component> start) { parent = start; }

    Ref<T> Instance() {
        if (!instance) instance = Search();
        if (!instance) Log::Warning("Component {0} not found!", TypeName(typeid(T)));
        return instance;
    }
    operator Ref<T>() { return Instance(); }

private:
    Ref<T> Search() const {
        if (componentLocation == ComponentLocation::InParent) return parent->FindInParents<T>();
        if (componentLocation == ComponentLocation::InChildrens) return parent->FindInChildren<T>();
        return parent->FindComponent<T>();
    }

    Ref<Component> parent;
    Ref<T> instance;
};

} // namespace Torvane
