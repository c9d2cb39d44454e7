/*
 * Finds the first filter of the wanted type and makes it current, fading the previous one out
 * while the new one fades in.
 */
#include "vfx/filters/EnvironmentCameraFilterController.h"

#include "engine/content/Fields.h"
#include "vfx/filters/EnvironmentCameraFilter.h"

namespace Torvane {

REGISTER(EnvironmentCameraFilterController);

void EnvironmentCameraFilterController::Describe(Fields& f) { f("environmentFilters", environmentFilters); }

void EnvironmentCameraFilterController::SetEnvironmentFilter(EnvironmentCameraFilterType filterType) {
    for (const Ref<EnvironmentCameraFilter>& filter : environmentFilters) {
        if (!filter || filter->FilterType() != filterType) continue;
        // If the wanted filter is already current, it passes through FadeOut back to FadeIn, so
        // its fade-in starts again.
        if (currentFilter) currentFilter->SetActive(false);
        currentFilter = filter;
        currentFilter->SetActive(true);
        return;
    }
}

void EnvironmentCameraFilterController::ClearEnvironmentFilter() {
    if (currentFilter) currentFilter->SetActive(false);
    currentFilter = nullptr;
}

} // namespace Torvane
