#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

#include <vector>

namespace Torvane {

class Canvas;
class Image;
class LandingController;
class PopUpElement;
class UiRect;
struct LandingQuery;

// The map on which the player taps where to land when the drop is offered: the zone's circle, a preview of the
// scatter under the finger, the ping of the tap and the cross of the point chosen near it, and then the drop.
class LandingMapUi : public Component, public ClickHandler {
public:
    static constexpr int TriesCount = 100;

    // The cross's map point and the local player's network id.
    Event<Vector2, int> OnCrossSpawned;
    Ref<Canvas> targetCanvas;
    Ref<UiRect> mapRectTransform, pingArea;
    Ref<Image> zoneCircleImage;
    Ref<PopUpElement> circle, cross;
    float pingStartingSize = 35, pingDuration = 2.5f, timeBeforeCrossAppears = 1;
    float crossStartingSize = 0, crossFinalSize = 40, crossDuration = 999;

    void Describe(Fields& f) override;
    void OnPointerClick(const PointerEvent& event) override;

    float ToMapUnits(float worldUnits) const { return worldUnits * worldPointToMapPointCoef; }
    float ToWorldUnits(float mapUnits) const { return mapUnits * mapPointToWorldPointCoef; }
    Vector2 ToMapPoint(Vector2 worldPoint) const { return worldPoint * worldPointToMapPointCoef; }
    Vector2 ToWorldPoint(Vector2 mapPoint) const { return mapPoint * mapPointToWorldPointCoef; }
    Vector2 ScreenPointToMapPoint(Vector2 screenPoint) const;
    bool IsAllowedToClick() const { return allowedToClick; }
    const std::vector<Ref<PopUpElement>>& SpawnedElements() const { return spawnedElements; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnGameModeInstantiated();
    void Link(Ref<LandingController> controller);
    void OnLandingQueried(LandingQuery query);
    void OnLandingStarted(Vector3 position);
    bool IsInsideZone(Vector2 mapPoint) const;
    Ref<PopUpElement> Place(const Ref<PopUpElement>& element, Vector2 mapPoint);
    Routine Teleport(float delay, Vector2 mapPoint);
    Routine Land(float delay, Vector2 worldPoint);
    Vector2 RandomMapPointNear(Vector2 mapPoint) const;

    float mapPointToWorldPointCoef = 1, worldPointToMapPointCoef = 1;
    bool allowedToClick = true;
    Ref<LandingController> linkedLandingController;
    std::vector<Ref<PopUpElement>> spawnedElements;
};

} // namespace Torvane
