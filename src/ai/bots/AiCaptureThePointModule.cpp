#include "ai/bots/AiCaptureThePointModule.h"

#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/render/components/Renderer.h"

namespace Torvane {

REGISTER(PointOfInterest);

namespace {

Ref<PointOfInterest> RandomOf(const std::vector<Ref<PointOfInterest>>& points) {
    return points.empty() ? nullptr : points[size_t(Random::Range(0, int(points.size())))];
}

} // namespace

void PointOfInterest::Describe(Fields& f) {
    f("pointOfInterestType", pointOfInterestType);
    f("isSquadDepended", isSquadDepended);
    f("interestedSquadId", interestedSquadId);
}

void PointOfInterest::WhenStarted() {
    meshRenderer = FindComponent<Renderer>();
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

AiCaptureThePointModule::AiCaptureThePointModule(Ref<AiPlayerController> bot) : aiPlayerController(bot) {
    pointsOfInterests = SceneObject::FindAllInScenes<PointOfInterest>();
    for (const Ref<PointOfInterest>& point : pointsOfInterests) {
        if (!point->isSquadDepended) break;
        const auto list = squadBasedPointsOfInterests.find(point->interestedSquadId);
        if (list == squadBasedPointsOfInterests.end())
            Log::Error("Error in POI squad id");
        else
            list->second.push_back(point);
    }
}

Ref<PointOfInterest> AiCaptureThePointModule::GetRandomPointOfInterest() const { return RandomOf(pointsOfInterests); }

Ref<PointOfInterest> AiCaptureThePointModule::GetRandomSquadBasedPointOfInterest(int squadId) const {
    const auto list = squadBasedPointsOfInterests.find(squadId);
    if (list == squadBasedPointsOfInterests.end()) {
        Log::Warning("Error with squad id {0}", squadId);
        return GetRandomPointOfInterest();
    }
    return list->second.empty() ? GetRandomPointOfInterest() : RandomOf(list->second);
}

} // namespace Torvane
