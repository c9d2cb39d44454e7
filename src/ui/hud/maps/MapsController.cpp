/*
 * Projects world positions onto the minimap and the big map and keeps their marks up to date.
 * MapsController measures both scales when created, and its update then moves the zone circles and
 * the local player's markers. An airdrop takes a longer path: a routine waits for its chest, rings
 * it on both maps and gives MiniMapController a pointer to refresh on its own updates. Death
 * labels follow the player manager's spawn and removal events, and the big map's window is just a
 * canvas switched on and off. Scales must be measured before anything is placed, which isInitiated
 * guards for the update.
 */
#include "ui/hud/maps/MapsController.h"

#include "actors/player/PlayerController.h"
#include "engine/maths/Scalar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "items/chests/Airdrop.h"
#include "items/chests/Chest.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/MapManager.h"
#include "match/zone/ZoneParameters.h"
#include "shell/GameHubs.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/maps/PopUpElement.h"

#include <cmath>

namespace Torvane {

REGISTER(MapsController);
REGISTER(MiniMapController);
REGISTER(MiniMapAirdropPointer);
REGISTER(MiniMapDeathIndicator);
REGISTER(MainMapController);
REGISTER(MapStateBehaviour);
REGISTER(MapPing);

namespace {

// Gives 0 when there is no map manager; WhenCreated tests for that before it works out the two
// proportions.
float MapWidth() {
    const Ref<MapManager> maps = GameMaps();
    return maps ? maps->MapWidth() : 0;
}

// The angle between two directions, 0 to 180 degrees.
float UnsignedAngle(Vector2 from, Vector2 to) {
    const float lengths = glm::length(from) * glm::length(to);
    // A zero vector has no direction, and dividing by its length would give no usable number, so
    // the angle is taken as 0.
    if (lengths <= 0) return 0;
    // The clamp matters because rounding can push the ratio slightly past 1, where acos returns
    // NaN. For (1, 0) and (0, 1) the ratio is 0 and the angle 90.
    return std::acos(std::clamp(glm::dot(from, to) / lengths, -1.f, 1.f)) * DegreesPerRadian;
}

// Turned about the screen's axis.
Quaternion ScreenTurn(float degrees) { return Euler(0, 0, degrees); }

} // namespace

void MapsController::Describe(Fields& f) {
    f("mainMapController", mainMapController);
    f("miniMapController", miniMapController);
    f("miniMap", miniMap);
    f("miniMapMask", miniMapMask);
    f("mapPlayer", mapPlayer);
    f("hugeMap", hugeMap);
    f("hugeMapPlayer", hugeMapPlayer);
    f("hugemapDamageAreaImage", hugemapDamageAreaImage);
    f("hugemapSaveAreaImage", hugemapSaveAreaImage);
    f("circle", circle);
    f("miniMapAirdropPointer", miniMapAirdropPointer);
}

void MapsController::DescribeOperations(Operations& op) {
    // The cast picks the overload without arguments, as the bare name SwitchMap would be
    // ambiguous.
    op("SwitchMap", static_cast<void (MapsController::*)()>(&MapsController::SwitchMap));
}

// Measures each scale in both directions: the coefs are world units per map unit, the proportions
// map units per world unit. A world 1000 wide on a minimap 250 wide gives 4 and 0.25, so world x
// 100 lands at 25 by either route. The zone circles start hidden and wait for OnZoneInitiated.
void MapsController::WhenCreated() {
    if (hugemapDamageAreaImage) hugemapDamageAreaImage->SetEnabled(false);
    if (hugemapSaveAreaImage) hugemapSaveAreaImage->SetEnabled(false);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &MapsController::OnGameModeInstantiated);
    const float width = MapWidth();
    const Ref<UiRect> mainPicture = mainMapController ? mainMapController->mapRectTransform : nullptr;
    if (mainPicture && mainPicture->Width() > 0) mainMapPointToMapCoef = width / mainPicture->Width();
    if (miniMap && miniMap->Width() > 0) miniMapPointToMapCoef = width / miniMap->Width();
    // Looks among the players present at this moment. If the local one is not there, mainPlayer
    // stays null and UpdateComponent stops before the markers.
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players)
            if (players->IsLocalPlayer(netId)) mainPlayer = player.As<PlayerController>();
    if (miniMap && width > 0) {
        miniMapProportion = miniMap->Width() / width;
        miniMapStartPos = miniMap->AnchoredPosition();
    }
    if (hugeMap && width > 0) hugeMapProportion = hugeMap->Width() / width;
    // The big map shows the match's own map, as the minimap does.
    const Ref<MapManager> maps = GameMaps();
    if (const Ref<Image> picture = hugeMap ? hugeMap->Host()->FindComponent<Image>() : nullptr;
        picture && maps && maps->GetMapInfo().mapSprite)
        picture->sprite = maps->GetMapInfo().mapSprite;
    // Set last, so that UpdateComponent does nothing until the scales are measured.
    isInitiated = true;
}

void MapsController::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &MapsController::OnGameModeInstantiated);
    // The subscription is still in place if the zone was not initiated in this object's lifetime,
    // so it is removed here too.
    if (zoneParametersProvider) zoneParametersProvider->ZoneInitiated.Remove(this, &MapsController::OnZoneInitiated);
}

// A zone that is already initiated is handled at once, so the circles do not depend on an event
// that may have passed. A mode without a zone provider leaves both circles hidden.
void MapsController::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    modes->onGameModeInstantiated.StopWaitEvent(this, &MapsController::OnGameModeInstantiated);
    zoneParametersProvider = modes->gameMode ? modes->gameMode->FindComponent<IZoneParametersProvider>() : nullptr;
    if (!zoneParametersProvider) return;
    if (zoneParametersProvider->IsZoneInitiated())
        OnZoneInitiated();
    else
        zoneParametersProvider->ZoneInitiated.Add(this, &MapsController::OnZoneInitiated);
}

// Reached either directly or through the event, and it drops the subscription so that it runs
// once. The save circle is shown just for a provider that has a save zone.
void MapsController::OnZoneInitiated() {
    if (!zoneParametersProvider) return;
    zoneParametersProvider->ZoneInitiated.Remove(this, &MapsController::OnZoneInitiated);
    if (hugemapDamageAreaImage) hugemapDamageAreaImage->SetEnabled(true);
    if (hugemapSaveAreaImage && zoneParametersProvider->HasSaveZone()) hugemapSaveAreaImage->SetEnabled(true);
}

// Takes the centre and the full diameter in world units. With a proportion of 0.5, a circle 300
// across at (100, -40) is drawn 150 wide at (50, -20).
void MapsController::PlaceCircle(const Ref<Image>& image, Vector2 centre, float diameter) const {
    if (!image) return;
    const Ref<UiRect> rect = image->GetRect();
    rect->SetSize(Vector2(diameter) * hugeMapProportion);
    rect->SetAnchoredPosition(centre * hugeMapProportion);
}

void MapsController::UpdateComponent() {
    if (!isInitiated) return;
    // A provider whose mode has gone draws nothing more.
    if (zoneParametersProvider && zoneParametersProvider->IsZoneInitiated()) {
        const Vector3 damage = zoneParametersProvider->DamageZoneCenterPosition();
        damageAreaSize = Vector2(zoneParametersProvider->DamageZoneRadius() * 2);
        // The ground plane is x and z, so world z becomes the map's y and the height is dropped.
        // The same mapping serves the markers below.
        damageAreaPos = {damage.x, damage.z};
        PlaceCircle(hugemapDamageAreaImage, damageAreaPos, damageAreaSize.x);
        if (zoneParametersProvider->HasSaveZone()) {
            const Vector3 safe = zoneParametersProvider->SaveZoneCenterPosition();
            saveAreaSize = Vector2(zoneParametersProvider->SaveZoneRadius() * 2);
            saveAreaPos = {safe.x, safe.z};
            PlaceCircle(hugemapSaveAreaImage, saveAreaPos, saveAreaSize.x);
        }
    }
    if (!mainPlayer) return;
    const Ref<Transform> body = mainPlayer->GetTransform();
    const Vector3 at = body->Position();
    DistanceFromMiddle = {at.x, 0, at.z};
    if (miniMap && mapPlayer) mapPlayer->SetAnchoredPosition(miniMapStartPos + Vector2(at.x, at.z) * miniMapProportion);
    if (hugeMap && hugeMapPlayer)
        hugeMapPlayer->SetAnchoredPosition(miniMapStartPos + Vector2(at.x, at.z) * hugeMapProportion);
    const Vector3 forward = body->Forward();
    // Heading in degrees from 0 up to 360, measured from world +z toward +x. Forward (1, 0, 0)
    // gives 90, while (-1, 0, 0) gives -90 from atan2 and 270 after the shift by 360 and the
    // remainder.
    playerAngle = std::fmod(std::atan2(forward.x, forward.z) * DegreesPerRadian + 360.f, 360.f);
    // The heading grows clockwise on the map, hence the minus sign. The two markers keep a quarter
    // turn between them: at heading 90 this one is turned by -90 and the big map's by 0.
    if (mapPlayer) mapPlayer->GetTransform()->SetLocalRotation(ScreenTurn(-playerAngle));
    if (hugeMapPlayer) hugeMapPlayer->GetTransform()->SetLocalRotation(ScreenTurn(90 - playerAngle));
}

void MapsController::SwitchMap() {
    if (mainMapController) mainMapController->Enable();
}

void MapsController::SwitchMap(bool state) {
    if (mainMapController) mainMapController->Enable(state);
}

// Returns at once; the rings appear later, when the routine has found the chest.
void MapsController::SpawnAidropZone(Vector2 position, float radius, int chestId) {
    StartRoutine(PlaceAirdropZone(position, radius, chestId));
}

Routine MapsController::PlaceAirdropZone(Vector2 position, float radius, int chestId) {
    // The manager is looked up again on every check, since it may not exist yet when the wait
    // begins. The id is captured by value, so the condition does not refer to the routine's own
    // variables.
    co_await Until([chestId] {
        const Ref<ChestManager> chests = ChestManager::Current();
        return chests && chests->spawnedChest.contains(chestId);
    });
    const Ref<Chest> chest = ChestManager::Current()->Find(chestId);
    const Ref<Airdrop> airdrop = chest ? chest->FindComponent<Airdrop>() : nullptr;
    // A chest without an Airdrop component gets no ring on either map.
    if (!circle || !airdrop) co_return;
    if (hugeMap) MakeAirdropZone(hugeMap, position, radius, mainMapPointToMapCoef, airdrop);
    if (!miniMap) co_return;
    // This ring is kept because the pointer follows it. Ring and pointer are both children of the
    // minimap, which lets UpdatePointer compare their anchored positions directly.
    const Ref<AirdropZone> onMiniMap = MakeAirdropZone(miniMap, position, radius, miniMapPointToMapCoef, airdrop);
    if (!miniMapAirdropPointer || !miniMapController) co_return;
    const Ref<MiniMapAirdropPointer> pointer = Instantiate(miniMapAirdropPointer, miniMap->Host());
    pointer->Connect(onMiniMap, this);
    miniMapController->AddAirdropPointer(pointer);
}

// Divides by the map's own coef, so one world position fits either picture. With a coef of 4, a
// zone at (200, -80) of radius 100 sits at (50, -20) and grows from nothing to a radius of 25.
Ref<AirdropZone> MapsController::MakeAirdropZone(const Ref<UiRect>& map, Vector2 position, float radius,
                                                 float pointToMapCoef, const Ref<Airdrop>& airdrop) {
    const Ref<AirdropZone> zone = Instantiate(circle, map->Host());
    if (zone->rectTransform) zone->rectTransform->SetAnchoredPosition(position / pointToMapCoef);
    if (zone->image) {
        zone->image->color = Color(1, 0, 0, 1);
        zone->image->SetEnabled(true);
    }
    zone->Init(0, radius / pointToMapCoef, airdrop);
    return zone;
}

void MiniMapController::Describe(Fields& f) {
    f("mapsController", mapsController);
    f("miniMapImage", miniMapImage);
    f("arrowImage", arrowImage);
    f("arrowParent", arrowParent);
    f("arrow", arrow);
    f("height", height);
    f("dir", dir);
}

void MiniMapController::WhenCreated() {
    mapRectTransform = FindComponent<UiRect>();
    const Ref<MapManager> maps = GameMaps();
    if (miniMapImage && maps && maps->GetMapInfo().mapSprite) miniMapImage->sprite = maps->GetMapInfo().mapSprite;
    // The arrow field first acts as a switch: left unset, there is no arrow at all. When set, it
    // is replaced by the arrow image's own rect, which UpdateArrow resizes.
    if (!arrow) return;
    arrow = arrowImage ? arrowImage->GetRect() : nullptr;
    const Ref<GameModeManager> modes = MatchModes();
    // In a mode other than battle royale the arrow's parent is destroyed and the field cleared, so
    // UpdateArrow returns at its first test.
    if (modes && modes->gameMode && modes->gameMode->Type() != GameModeType::BattleRoyale) {
        if (arrowParent) arrowParent->Host()->Destroy();
        arrow = nullptr;
    }
}

void MiniMapController::AddAirdropPointer(Ref<MiniMapAirdropPointer> pointer) {
    airdropPointers.push_back(pointer);
    // The pointer raises this event before its object is destroyed, so the list lets go of it in
    // time.
    pointer->OnDestroy.Add(this, [this](Ref<MiniMapAirdropPointer> gone) { std::erase(airdropPointers, gone); });
}

void MiniMapController::UpdateComponent() {
    // Walks a copy, so the list may shrink through a pointer's OnDestroy during the pass.
    for (const Ref<MiniMapAirdropPointer>& pointer : std::vector(airdropPointers))
        if (pointer) pointer->UpdatePointer();
    UpdateArrow();
}

void MiniMapController::UpdateArrow() {
    if (!arrow || !arrowImage) return;
    if (height < 0) {
        if (arrowImage->IsEnabled()) arrowImage->SetEnabled(false);
        return;
    }
    arrowImage->SetEnabled(true);
    arrow->SetSize({arrow->Width(), height});
    // The unsigned angle from straight up gives the size of the turn, and the next line its sign:
    // directions to the left turn positive, the others negative. Left, (-1, 0), gives 90 and +1,
    // so the parent is turned to 45; right, (1, 0), gives 90 and -1, so it is turned to -135. The
    // 45 is a fixed offset applied to every direction.
    angle = UnsignedAngle({dir.x, dir.y}, {0, 1});
    rotate = UnsignedAngle({1, 0}, {dir.x, dir.y}) > 90 ? 1.f : -1.f;
    if (arrowParent) arrowParent->GetTransform()->SetLocalRotation(ScreenTurn(rotate * angle - 45));
}

void MiniMapAirdropPointer::Describe(Fields& f) {
    f("image", image);
    f("rectTransform", rectTransform);
}

// Ties the pointer's life to the ring's: when the ring raises OnDestroy, the pointer removes
// itself.
void MiniMapAirdropPointer::Connect(Ref<AirdropZone> zone, Ref<MapsController> maps) {
    airdropZone = zone;
    mapsController = maps;
    if (zone) zone->OnDestroy.Add(this, &MiniMapAirdropPointer::DestroySelf);
}

// Order matters: it leaves the ring's event, then tells MiniMapController to drop it, and destroys
// its object last.
void MiniMapAirdropPointer::DestroySelf() {
    if (airdropZone) airdropZone->OnDestroy.Remove(this, &MiniMapAirdropPointer::DestroySelf);
    OnDestroy(this);
    Host()->Destroy();
}

// Shows the pointer when the ring's centre lies beyond the window's edge. The map point under the
// window's middle is the negated offset of the picture: moved to (-30, 10), it shows (30, -10)
// there. A ring at (90, -10) is then 60 away along (1, 0); with an edge at 50 it is outside, and a
// pointer 20 wide is set at (70, -10), half its width inside the edge.
void MiniMapAirdropPointer::UpdatePointer() {
    if (!airdropZone || !mapsController || !mapsController->miniMap || !rectTransform) return;
    const Vector2 centre = -mapsController->miniMap->AnchoredPosition();
    const Vector2 toZone = airdropZone->rectTransform->AnchoredPosition() - centre;
    distance = glm::length(toZone);
    // A ring exactly at the middle gets a zero direction instead of a division by zero. The border
    // then comes out as 0 too, so the pointer stays hidden.
    direction = distance > 0 ? toZone / distance : Vector2();
    const float border = CenterToIntersectionDistance(direction);
    const bool outside = distance > border;
    if (outside)
        rectTransform->SetAnchoredPosition(centre + direction * border - direction * (rectTransform->Width() / 2));
    if (image) image->SetEnabled(outside);
}

float MiniMapAirdropPointer::CenterToIntersectionDistance(Vector2 towards) const {
    return glm::length(FindIntersectionPoint(towards));
}

// Crosses the line through the window's middle with the bottom and left edges. For a window
// centred on its origin the opposite edges lie equally far away, so two suffice for the length the
// caller needs, though the point itself may lie opposite to the given direction. In a window from
// -50 to 50, (1, 0) runs parallel to the bottom, so the left edge answers with (-50, 0), length
// 50.
Vector2 MiniMapAirdropPointer::FindIntersectionPoint(Vector2 towards) const {
    if (!mapsController || !mapsController->miniMapMask) return {};
    const Rect window = mapsController->miniMapMask->LocalRect();
    const Vector2 min = window.Min(), max = window.Max();
    const Vector2 far = towards * 100.f;
    const Vector2 bottom = GetIntersectionPointCoordinates({}, far, min, {max.x, min.y});
    const Vector2 left = GetIntersectionPointCoordinates({}, far, min, {min.x, max.y});
    if (bottom != Vector2() && min.x <= bottom.x && bottom.x <= max.x) return bottom;
    return left;
}

// Treats both pairs as endless lines, since u is not held between 0 and 1; the caller checks the
// range itself. A d of 0 means parallel lines and returns (0, 0), which the caller reads as no
// crossing.
Vector2 MiniMapAirdropPointer::GetIntersectionPointCoordinates(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
    const float d = (a2.y - a1.y) * (b2.x - b1.x) - (a2.x - a1.x) * (b2.y - b1.y);
    if (d == 0) return {};
    const float u = ((a2.y - a1.y) * (a1.x - b1.x) - (a2.x - a1.x) * (a1.y - b1.y)) / d;
    return b1 + (b2 - b1) * u;
}

void MiniMapDeathIndicator::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("labelTemplate", labelTemplate);
}

void MiniMapDeathIndicator::WhenStarted() {
    // Set before any label is made, because AddLabel does nothing without it.
    mapsController = playerUi ? playerUi->mapsController : nullptr;
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    players->PlayerSpawned.Add(this, &MiniMapDeathIndicator::AddLabel);
    players->PlayerRemoved.Add(this, &MiniMapDeathIndicator::RemoveLabel);
    // Players who spawned before this component started raise no further event for it, so they are
    // labelled here.
    for (const auto& [netId, player] : std::vector(players->players.begin(), players->players.end())) AddLabel(player);
}

void MiniMapDeathIndicator::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers()) {
        players->PlayerSpawned.Remove(this, &MiniMapDeathIndicator::AddLabel);
        players->PlayerRemoved.Remove(this, &MiniMapDeathIndicator::RemoveLabel);
    }
}

void MiniMapDeathIndicator::AddLabel(Ref<BaseController> player) {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!player || !labelTemplate || !mapsController || !mapsController->miniMap) return;
    // Once the local player has spawned, that player is passed over, as the labels are for others.
    if (players->IsLocalPlayerSpawned() && players->IsLocalPlayer(player->NetId())) return;
    const Ref<MiniMapDeathLabel> label = Instantiate(labelTemplate, mapsController->miniMap->Host());
    label->Init(player, mapsController);
    labels.push_back(label);
}

// Matches by network id rather than by reference. The label's object is destroyed before the
// erase, while the iterator is still valid.
void MiniMapDeathIndicator::RemoveLabel(Ref<BaseController> player) {
    if (!player) return;
    const auto found = std::ranges::find_if(labels, [&](const Ref<MiniMapDeathLabel>& label) {
        return label && label->Player() && label->Player()->NetId() == player->NetId();
    });
    if (found == labels.end()) return;
    (*found)->Host()->Destroy();
    labels.erase(found);
}

void MainMapController::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("mapsController", mapsController);
    f("mapCanvas", mapCanvas);
    f("mapRectTransform", mapRectTransform);
}

void MainMapController::WhenCreated() {
    if (playerUi) playerUi->OnInit.Add(this, &MainMapController::OnHudInit);
}

void MainMapController::WhenDestroyed() {
    if (playerUi) playerUi->OnInit.Remove(this, &MainMapController::OnHudInit);
}

// The object is switched on while the window is closed, so opening the map later takes no more
// than enabling its canvas.
void MainMapController::OnHudInit() {
    if (!Host()->IsActiveSelf()) Host()->SetActive(true);
    Enable(false);
}

// The flag is recorded even without a canvas, so the toggling overload keeps alternating.
void MainMapController::Enable(bool flag) {
    if (mapCanvas) mapCanvas->SetEnabled(flag);
    isEnabled = flag;
}

void MapStateBehaviour::Describe(Fields& f) {
    f("OnActivate", OnActivate);
    f("OnDeactivate", OnDeactivate);
}

} // namespace Torvane
