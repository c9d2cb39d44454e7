#pragma once

#include "engine/scene/Component.h"
#include "vfx/filters/EnvironmentCameraFilterType.h"

#include <vector>

namespace Torvane {

class EnvironmentCameraFilter;

// Shows one full-screen environment veil at a time, chosen by its kind.
class EnvironmentCameraFilterController : public Component {
public:
    std::vector<Ref<EnvironmentCameraFilter>> environmentFilters;
    Ref<EnvironmentCameraFilter> currentFilter;

    void Describe(Fields& f) override;

    // A kind that no veil of the list has changes nothing.
    void SetEnvironmentFilter(EnvironmentCameraFilterType filterType);
    void ClearEnvironmentFilter();
};

} // namespace Torvane
