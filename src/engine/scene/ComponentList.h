#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace Torvane {

// The components that a system visits, in the order in which they joined. They may join and leave during a visit.
template <class T> class ComponentList {
public:
    void Add(Ref<T> component) { members.push_back(component); }
    void Remove(Ref<T> component) {
        if (const auto found = std::ranges::find(members, component); found != members.end()) *found = nullptr;
    }

    // Those that join meanwhile wait for the next visit.
    template <class Visit> void ForEach(Visit visit) {
        std::erase(members, nullptr);
        for (size_t i = 0, count = members.size(); i < count; ++i)
            if (T* component = members[i].Get()) visit(*component);
    }

private:
    std::vector<Ref<T>> members;
};

} // namespace Torvane
