/*
 * Tells a bot where it could go. The module gathers the mode's capture points and the scenes'
 * points of interest once, when it is built, and then answers from those by random choice or by
 * distance. A query that finds nothing fitting falls back on a wider random choice, and null comes
 * back when that has nothing to offer either, so callers must test the result.
 */
#include "ai/bots/AiCaptureThePointModule.h"

#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/render/components/Renderer.h"
#include "match/MatchHubs.h"
#include "match/capture/CapturablePoint.h"
#include "match/modes/GameMode.h"
#include "match/squads/SquadMember.h"

namespace Torvane {

REGISTER(PointOfInterest);

namespace {

// An empty list gives null before an index is drawn. The index relies on Range leaving out its
// upper bound: three points give 0, 1 or 2.
template <class T> Ref<T> RandomOf(const std::vector<Ref<T>>& points) {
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
    if (const Ref<GameMode> mode = MatchGameMode())
        capturablePointsManager = mode->FindComponent<CapturablePointsManager>();
    pointsOfInterests = SceneObject::FindAllInScenes<PointOfInterest>();
    for (const Ref<PointOfInterest>& point : pointsOfInterests) {
        if (!point->isSquadDepended) break;
        // Uses find so that an unknown id does not create a list. The header sets up lists for ids
        // 0 and 1, and another id is logged.
        const auto list = squadBasedPointsOfInterests.find(point->interestedSquadId);
        if (list == squadBasedPointsOfInterests.end())
            Log::Error("Error in POI squad id");
        else
            list->second.push_back(point);
    }
}

Ref<CapturablePoint> AiCaptureThePointModule::GetRandomCapturablePoint() const {
    return capturablePointsManager ? RandomOf(capturablePointsManager->capturableFlags) : nullptr;
}

Ref<CapturablePoint> AiCaptureThePointModule::GetRandomEnemyCapturablePoint() const {
    if (!capturablePointsManager) return nullptr;
    const Ref<PlayerController> self = aiPlayerController ? aiPlayerController->GetPlayerController() : nullptr;
    // Stays null for a bot without a player or a squad, and the loop below then takes in each
    // point, whoever holds it.
    const Ref<Squad> squad = self && self->squadMember ? self->squadMember->GetSquad() : nullptr;
    std::vector<Ref<CapturablePoint>> enemies;
    for (const Ref<CapturablePoint>& point : capturablePointsManager->capturableFlags)
        if (point && (!squad || point->OwnerSquad() != squad)) enemies.push_back(point);
    return enemies.empty() ? GetRandomCapturablePoint() : RandomOf(enemies);
}

Ref<CapturablePoint> AiCaptureThePointModule::GetClosestCapturablePoint() const {
    Ref<CapturablePoint> closest = GetRandomCapturablePoint();
    if (!closest || !aiPlayerController) return closest;
    const Vector3 at = aiPlayerController->Position();
    // Serves as both the range limit and the best distance so far. With points at 120, 40 and 40,
    // the first is passed over, the second lowers this to 40, and the third replaces it because an
    // equal distance is not greater.
    float best = 100;
    for (const Ref<CapturablePoint>& point : capturablePointsManager->capturableFlags) {
        if (!point) continue;
        const float distance = Distance(at, point->GetTransform()->Position());
        if (distance > best) continue;
        best = distance;
        closest = point;
    }
    return closest;
}

Ref<PointOfInterest> AiCaptureThePointModule::GetRandomPointOfInterest() const { return RandomOf(pointsOfInterests); }

Ref<PointOfInterest> AiCaptureThePointModule::GetRandomSquadBasedPointOfInterest(int squadId) const {
    const auto list = squadBasedPointsOfInterests.find(squadId);
    // An unknown id is logged before the fallback, while a known side with an empty list falls
    // back silently.
    if (list == squadBasedPointsOfInterests.end()) {
        Log::Warning("Error with squad id {0}", squadId);
        return GetRandomPointOfInterest();
    }
    return list->second.empty() ? GetRandomPointOfInterest() : RandomOf(list->second);
}

} // namespace Torvane
