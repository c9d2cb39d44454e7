#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace Torvane {

class AiPlayerController;
class CapturablePoint;
class CapturablePointsManager;
class Renderer;

NAMED_ENUM(PointOfInterestType, int, Basic);

// A place worth a bot's visit, set on a map, for one side or for all. Its marker shows only while editing.
class PointOfInterest : public Component {
public:
    PointOfInterestType pointOfInterestType = PointOfInterestType::Basic;
    bool isSquadDepended = false;
    int interestedSquadId = -1;
    Ref<Renderer> meshRenderer;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
};

// What a bot knows of the map's capture points and points of interest.
class AiCaptureThePointModule : public Object {
public:
    Ref<AiPlayerController> aiPlayerController;
    Ref<CapturablePointsManager> capturablePointsManager;
    std::vector<Ref<PointOfInterest>> pointsOfInterests;
    std::map<int, std::vector<Ref<PointOfInterest>>> squadBasedPointsOfInterests{{0, {}}, {1, {}}};

    explicit AiCaptureThePointModule(Ref<AiPlayerController> bot);

    const std::vector<Ref<PointOfInterest>>& PointsOfInterests() const { return pointsOfInterests; }
    Ref<CapturablePoint> GetRandomCapturablePoint() const;
    // One that the bot's side does not hold, neutral ones too; any when its side holds them all.
    Ref<CapturablePoint> GetRandomEnemyCapturablePoint() const;
    // The nearest within a hundred units, the later of two as near; a random one when none is that near.
    Ref<CapturablePoint> GetClosestCapturablePoint() const;
    Ref<PointOfInterest> GetRandomPointOfInterest() const;
    Ref<PointOfInterest> GetRandomSquadBasedPointOfInterest(int squadId) const;
};

} // namespace Torvane
