/*
 * Turns a tap on the landing map into a landing request, working in map units and scaling to the
 * world with two factors measured at start. Once the game mode exists, its LandingController
 * drives the map: a landing query opens the canvas, draws the zone and accepts one tap, and a
 * started landing closes the canvas. The accepted tap starts Teleport, which picks and marks a
 * point near it, and Teleport starts Land, which hands that point to the controller. The shared
 * allowedToClick flag keeps a second tap from starting this chain again before the next query.
 */
#include "ui/hud/maps/LandingMapUi.h"

#include "actors/player/PlayerController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/maths/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "match/MatchHubs.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/MapManager.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "ui/hud/maps/PopUpElement.h"

namespace Torvane {

REGISTER(LandingMapUi);

void LandingMapUi::Describe(Fields& f) {
    f("targetCanvas", targetCanvas);
    f("mapRectTransform", mapRectTransform);
    f("zoneCircleImage", zoneCircleImage);
    f("pingArea", pingArea);
    f("circle", circle);
    f("cross", cross);
    f("pingStartingSize", pingStartingSize);
    f("pingDuration", pingDuration);
    f("timeBeforeCrossAppears", timeBeforeCrossAppears);
    f("crossStartingSize", crossStartingSize);
    f("crossFinalSize", crossFinalSize);
    f("crossDuration", crossDuration);
}

// The two factors are reciprocals: a world 1000 wide on a picture 500 wide gives 2 world units per
// map unit and 0.5 the other way. Without a picture, a width or a map manager both keep their
// default of 1. A dedicated server subscribes to nothing here, which is why WhenDestroyed leaves
// early on the same test.
void LandingMapUi::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return;
    const float width = mapRectTransform ? mapRectTransform->Width() : 0;
    if (width > 0 && GameMaps()) {
        mapPointToWorldPointCoef = GameMaps()->MapWidth() / width;
        worldPointToMapPointCoef = 1 / mapPointToWorldPointCoef;
    }
    // The player lands on the match's own map, and sees its picture.
    if (const Ref<Image> picture = mapRectTransform ? mapRectTransform->Host()->FindComponent<Image>() : nullptr;
        picture && GameMaps() && GameMaps()->GetMapInfo().mapSprite)
        picture->sprite = GameMaps()->GetMapInfo().mapSprite;
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &LandingMapUi::OnGameModeInstantiated);
    if (targetCanvas) targetCanvas->SetEnabled(false);
}

void LandingMapUi::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &LandingMapUi::OnGameModeInstantiated);
    Link(nullptr);
}

// The wait ends first, so this handler links once. A mode without a LandingController passes null
// to Link, and then no query reaches the map.
void LandingMapUi::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    modes->onGameModeInstantiated.StopWaitEvent(this, &LandingMapUi::OnGameModeInstantiated);
    Link(modes->gameMode ? modes->gameMode->FindComponent<LandingController>() : nullptr);
}

// Detaches from the former controller before attaching to the new one, so that one query is not
// handled twice. Passing null just detaches, which is how WhenDestroyed lets go.
void LandingMapUi::Link(Ref<LandingController> controller) {
    if (linkedLandingController) {
        linkedLandingController->LandingQueried.Remove(this, &LandingMapUi::OnLandingQueried);
        linkedLandingController->LandingStarted.Remove(this, &LandingMapUi::OnLandingStarted);
        linkedLandingController = nullptr;
    }
    if (!controller) return;
    linkedLandingController = controller;
    controller->LandingQueried.Add(this, &LandingMapUi::OnLandingQueried);
    controller->LandingStarted.Add(this, &LandingMapUi::OnLandingStarted);
}

void LandingMapUi::Update() {
    // The pointer is converted in the parent's space because the anchored position is relative to
    // the parent; measured in the area's own space, the result would shift as the area moves.
    if (pingArea && !ServerMode::IsDedicatedServer() && pingArea->Host()->Parent())
        if (const Ref<UiRect> parent = UiRect::Of(pingArea->Host()->Parent()))
            pingArea->SetAnchoredPosition(parent->ScreenToLocal(Input::PointerPosition()));
}

void LandingMapUi::OnLandingQueried(LandingQuery query) {
    if (pingArea) {
        pingArea->SetSize(Vector2(query.RandomLandingDiameter() * worldPointToMapPointCoef));
        pingArea->Host()->SetActive(true);
    }
    allowedToClick = true;
    // Walks a copy, because DestoyPopUpElement raises Destroyed at once and the handler added in
    // Place erases the element from spawnedElements, which would invalidate the iteration.
    for (const Ref<PopUpElement>& element : std::vector(spawnedElements))
        if (element) element->DestoyPopUpElement(0);
    spawnedElements.clear();
    if (zoneCircleImage) {
        zoneCircleImage->GetRect()->SetSize(Vector2(worldPointToMapPointCoef * query.ZoneDiameter()));
        zoneCircleImage->GetRect()->SetAnchoredPosition(ToMapPoint(query.zoneCenter));
    }
    if (targetCanvas && !targetCanvas->IsEnabled()) targetCanvas->SetEnabled(true);
}

// The ping and the cross are not removed here; they stay until their own time runs out or the next
// query clears them.
void LandingMapUi::OnLandingStarted(Vector3) {
    if (targetCanvas) targetCanvas->SetEnabled(false);
}

Vector2 LandingMapUi::ScreenPointToMapPoint(Vector2 screenPoint) const {
    return mapRectTransform ? mapRectTransform->ScreenToLocal(screenPoint) : Vector2();
}

// Both sides of the comparison are in map units, and the rim counts as inside. With a factor of
// 0.5, a zone at (200, 0) of radius 100 becomes (100, 0) with a limit of 50, so map point (140,
// 30), exactly 50 away, passes.
bool LandingMapUi::IsInsideZone(Vector2 mapPoint) const {
    if (!linkedLandingController) return false;
    const LandingQuery& query = linkedLandingController->CurrentLandingQuery();
    return glm::length(mapPoint - ToMapPoint(query.zoneCenter)) <= query.zoneRadius * worldPointToMapPointCoef;
}

// A tap outside the zone or the map leaves allowedToClick set, so the player can try again.
// Without a map manager the zone test alone decides.
void LandingMapUi::OnPointerClick(const PointerEvent& event) {
    if (!allowedToClick || !linkedLandingController) return;
    const Vector2 point = ScreenPointToMapPoint(event.position);
    const bool onMap = !GameMaps() || GameMaps()->MapRect().Contains(ToWorldPoint(point));
    if (!IsInsideZone(point) || !onMap)
        return Log::Warning("[LandingMapUi] chosen landing position is outside of zone circle!");
    if (pingArea) pingArea->Host()->SetActive(false);
    allowedToClick = false;
    // Init takes its first argument as a width but its second as a radius. A scatter radius of 50
    // at a factor of 0.5 passes 25, so the ping goes from 35 wide to 50 wide.
    if (const Ref<PopUpElement> ping = Place(circle, point))
        ping->Init(pingStartingSize,
                   linkedLandingController->CurrentLandingQuery().randomLandingRadius * worldPointToMapPointCoef,
                   pingDuration);
    StartRoutine(Teleport(timeBeforeCrossAppears, point));
}

// The copy becomes a child of the map picture, so mapPoint is in its parent's coordinates. Returns
// null when the template or the picture is not set, and the callers test for that.
Ref<PopUpElement> LandingMapUi::Place(const Ref<PopUpElement>& element, Vector2 mapPoint) {
    if (!element || !mapRectTransform) return nullptr;
    const Ref<PopUpElement> made = Instantiate(element, mapRectTransform->Host());
    spawnedElements.push_back(made);
    made->Destroyed.Add(this, [this](Ref<PopUpElement> gone) { std::erase(spawnedElements, gone); });
    made->rectTransform->SetAnchoredPosition(mapPoint);
    return made;
}

// Samples the scatter circle around the tap until a point also lies in the zone, since a tap near
// the rim has part of that circle outside. It reads the linked controller without a test, so a
// link must exist.
Vector2 LandingMapUi::RandomMapPointNear(Vector2 mapPoint) const {
    const float radius = linkedLandingController->CurrentLandingQuery().randomLandingRadius * worldPointToMapPointCoef;
    Vector2 candidate = mapPoint;
    for (int i = 0; i < TriesCount; ++i) {
        candidate = mapPoint + Random::InUnitCircle() * radius;
        if (IsInsideZone(candidate)) return candidate;
    }
    Log::Warning("[LandingMapUi] can't find randomMapPoint inside zone. Return default mapPoint [{0}]",
                 ToString(candidate));
    return candidate;
}

Routine LandingMapUi::Teleport(float delay, Vector2 mapPoint) {
    // Stopped before the wait, so the landing timeout does not keep running while the ping is
    // shown.
    linkedLandingController->StopLandingTimeoutTimer();
    co_await Seconds(delay);
    Vector2 chosen = mapPoint;
    bool found = false;
    // Up to 100 draws, each of which may itself take up to 100 samples. The tapped point stays
    // chosen if no draw passes the terrain test.
    for (int i = 0; i < TriesCount && !found; ++i) {
        const Vector2 candidate = RandomMapPointNear(mapPoint);
        if (LandingController::IsCollideWithTerrain(ToWorldPoint(candidate))) {
            chosen = candidate;
            found = true;
        }
    }
    if (!found)
        Log::Warning("[LandingUi] can't find random landing point on terrain! Start landing on landing zone center "
                     "[{0}]",
                     ToString(mapPoint));
    if (const Ref<PopUpElement> marked = Place(cross, chosen)) {
        if (marked->image) marked->image->color = Colors::Green;
        marked->Init(crossStartingSize, crossFinalSize, crossDuration);
    }
    const Ref<PlayerManager> players = MatchPlayers();
    OnCrossSpawned(chosen, players && players->LocalPlayer() ? players->LocalPlayer()->NetId() : 0);
    // The second wait is twice the first: with the default of 1 the cross comes 1 second after the
    // tap and the landing is asked for 2 seconds later. The point leaves map units here, as
    // StartLanding takes world ones.
    StartRoutine(Land(2 * timeBeforeCrossAppears, ToWorldPoint(chosen)));
}

Routine LandingMapUi::Land(float delay, Vector2 worldPoint) {
    co_await Seconds(delay);
    // Tested after the wait, because Link may have cleared the controller in the meantime.
    if (linkedLandingController) linkedLandingController->StartLanding(worldPoint);
}

} // namespace Torvane
