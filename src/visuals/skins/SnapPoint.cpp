/*
 * Gathers an actor's attachment points and answers which transform stands for a type. `points` is
 * the full list in order; the dictionary is an index over it that `Rebuild` makes at the start and
 * again when a skin hands over its points. Lookups read the index alone, so a change of the list
 * counts only after a rebuild.
 */
#include "visuals/skins/SnapPoint.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

#include <set>

namespace Torvane {

REGISTER(SnapPoint);
REGISTER(SnapController);

void SnapController::Describe(Fields& f) {
    NetworkBehaviour::Describe(f);
    f("points", points);
}

// While content is loaded: the points below, which must not repeat a type.
void SnapController::OnValidate() {
    // A list that is already filled is kept as it stands, without a search or a check for repeats.
    if (!points.empty()) return;
    points = Host()->FindAllInChildren<SnapPoint>(Inactive::Include);
    std::set<SnapPointType> seen;
    for (const Ref<SnapPoint>& point : points)
        if (!seen.insert(point->type).second) {
            Log::Error("[{0}]: Duplicated point type founded! Points should not have the same SnapPointType!", Name());
            break;
        }
}

void SnapController::WhenStarted() { Rebuild(); }

void SnapController::Rebuild() {
    snapPointsDictionary.clear();
    for (const Ref<SnapPoint>& point : points) {
        if (!point) continue;
        // `try_emplace` leaves an existing entry alone. As `Init` appends, an actor's own Head
        // point wins over the skin's.
        if (!snapPointsDictionary.try_emplace(point->type, point).second)
            Log::Error("Find dublicate of {0} snap point! SnapSystem can't have few SnapPoints with same type!",
                       EnumName(point->type));
    }
}

void SnapController::Init(const std::vector<Ref<SnapPoint>>& skinSnapPoints) {
    points.insert(points.end(), skinSnapPoints.begin(), skinSnapPoints.end());
    Rebuild();
    // Raised after the rebuild, so that a listener can already look up the skin's points.
    OnSnapPointsInited();
}

Ref<Transform> SnapController::GetSpanPointTransform(SnapPointType type) {
    if (type != SnapPointType::None)
        if (const auto found = snapPointsDictionary.find(type); found != snapPointsDictionary.end() && found->second)
            return found->second->GetTransform();
    return GetTransform();
}

} // namespace Torvane
