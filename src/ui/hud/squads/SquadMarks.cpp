/*
 * Shows where squad members have placed marks, on the main map, the minimap and the screen, and
 * shows squad mates as points on the minimap. SquadMemberMarkWorldController turns the mark key
 * into a ray hit stored on the local SquadMember, and the mark views poll each member's IsMark and
 * MarkPosition in Update. SquadMarksController owns the views: it waits for the local player to
 * spawn, then follows that player's squad events to create and destroy them, while its subclasses
 * choose the view type through CreateView. SquadMapManager does a similar job for the points,
 * listening to the squad manager instead of one squad. A view or point does nothing in Update
 * until its Init has given it a member.
 */
#include "ui/hud/squads/SquadMarks.h"

#include "actors/aim/AimControllers.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Format.h"
#include "engine/input/Input.h"
#include "engine/maths/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "shell/GameHubs.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/maps/MapsController.h"
#include "visuals/camera/CameraManager.h"

#include <cmath>

namespace Torvane {

// SquadMemberMarkMapView and SquadMarksController are absent from this list because each has a
// pure virtual method, so no object of either type can exist by itself.
REGISTER(SquadMemberMarkMainMapUiController);
REGISTER(SquadMemberMarkMiniMapUiController);
REGISTER(SquadMemberMarkWorldUiController);
REGISTER(SquadMarksMainMapUiController);
REGISTER(SquadMarksMiniMapUiController);
REGISTER(SquadMarksUiController);
REGISTER(SquadMemberMarkWorldController);
REGISTER(SquadMemberPointMain);
REGISTER(SquadMemberLabel);
REGISTER(SquadMapManager);

namespace {

// Gives null while there is no camera manager or it has no cameraController, so callers have to
// test the result each time they ask.
Ref<Camera> BattleCamera() {
    const Ref<CameraManager> cameras = GameCameras();
    return cameras && cameras->cameraController ? cameras->GetCamera() : nullptr;
}

// Goes through the local player's HUD, so the result is null until that player and its HUD exist.
// It serves as the fallback wherever no maps controller was assigned.
Ref<MapsController> LocalMaps() {
    const Ref<PlayerController> local = MatchLocalPlayer();
    const Ref<PlayerUI> ui = local ? local->Hud() : nullptr;
    return ui ? ui->mapsController : nullptr;
}

void ShowIn(const Ref<Image>& image, Color color, float alpha) {
    if (image) image->CrossFadeColor(color.WithAlpha(alpha));
}

} // namespace

void SquadMemberMarkMapView::Describe(Fields& f) { f("targetGraphic", targetGraphic); }

// The mark starts in the member's colour at alpha 0, so it stays unseen until Update finds IsMark
// set. The margin is half the graphic's size and is measured only here, so a later resize of the
// graphic would not change the clamping.
void SquadMemberMarkMapView::Init(Ref<SquadMember> member, Ref<MapsController> maps, Ref<UiRect> parentRect) {
    squadMember = member;
    mapsController = maps;
    parent = parentRect;
    if (!targetGraphic) return;
    margin = targetGraphic->GetRect()->Size() / 2.f;
    ShowIn(targetGraphic, member->PlayerColor(), 0);
}

void SquadMemberMarkMapView::Update() {
    if (!squadMember || !mapsController || !parent || !targetGraphic) return;
    // The alpha is driven before the early return below, since otherwise a cleared mark would
    // never fade out. While the mark is unset the graphic keeps its last position.
    targetGraphic->CrossFadeAlpha(squadMember->IsMark ? 1.f : 0.f);
    if (!squadMember->IsMark) return;
    const Vector3 mark = squadMember->MarkPosition();
    // The map is flat, so the world's x and z become its two axes and the height is dropped.
    Vector2 at = ToMap({mark.x, mark.z});
    const Vector2 half = parent->Size() / 2.f;
    // Positions count from the centre of the parent, and the margin keeps the whole graphic
    // inside. With a 200 by 200 parent and a 20 by 20 mark the limits are -90 and 90, so a mark at
    // (150, 20) is held at (90, 20).
    at = glm::clamp(at, margin - half, half - margin);
    targetGraphic->GetRect()->SetAnchoredPosition(at);
}

Vector2 SquadMemberMarkMainMapUiController::ToMap(Vector2 world) const {
    return mapsController->WorldToMainMapPosition(world);
}

Vector2 SquadMemberMarkMiniMapUiController::ToMap(Vector2 world) const {
    return mapsController->WorldToMiniMapPosition(world);
}

void SquadMemberMarkWorldUiController::Describe(Fields& f) {
    f("targetGraphic", targetGraphic);
    f("targetText", targetText);
}

// The local player may not exist yet at this point, so Update asks for it again while it is null.
// Image and text both start at alpha 0 and are faded together afterwards.
void SquadMemberMarkWorldUiController::Init(Ref<SquadMember> member) {
    squadMember = member;
    localPlayer = MatchLocalPlayer();
    if (targetGraphic) margin = targetGraphic->GetRect()->Size() / 2.f;
    ShowIn(targetGraphic, member->PlayerColor(), 0);
    if (targetText) targetText->CrossFadeColor(member->PlayerColor().WithAlpha(0));
}

void SquadMemberMarkWorldUiController::Update() {
    if (!localPlayer) localPlayer = MatchLocalPlayer();
    const Ref<Camera> camera = BattleCamera();
    if (!squadMember || !camera || !localPlayer || !targetGraphic) return;
    const float alpha = squadMember->IsMark ? 1.f : 0.f;
    targetGraphic->CrossFadeAlpha(alpha);
    if (targetText) targetText->CrossFadeAlpha(alpha);
    if (!squadMember->IsMark) return;
    const Vector3 mark = squadMember->MarkPosition();
    // The result's z is the depth along the view: a negative value means that the mark lies behind
    // the camera, and the placement below depends on it.
    const Vector3 screen = camera->WorldToScreenPoint(mark);
    if (targetText)
        targetText->SetText(FormatText("{0} m", int(Distance(localPlayer->GetTransform()->Position(), mark))));
    const Vector2Int pixels = camera->PixelSize();
    // A point behind the camera projects mirrored, so its x is flipped back and its y is put at
    // the bottom edge. On a 1920 pixel wide screen a mark behind that projects to x 500 is shown
    // at 1420.
    Vector2 at = screen.z < 0 ? Vector2(float(pixels.x) - screen.x, margin.y) : Vector2(screen.x, screen.y);
    // Marks outside the picture stick to its edge instead of vanishing. With 1920 by 1080 pixels
    // and a margin of 16, x stays within 16 to 1904 and y within 16 to 1064.
    at = glm::clamp(at, margin, Vector2(pixels) - margin);
    targetGraphic->GetTransform()->SetPosition({at.x, at.y, screen.z});
}

void SquadMarksController::Describe(Fields&) {}

// The squad is reached only through the local player, so nothing else can be subscribed before
// that player spawns. The rect found here is what the map subclasses hand to their views as the
// area to clamp to.
void SquadMarksController::WhenCreated() {
    rectTransform = FindComponent<UiRect>();
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &SquadMarksController::LocalPlayerSpawnedHandler);
}

// Undoes whichever stage was reached: the wait for the spawn, the local member's events, and the
// events of the squad still joined. Each stage is tested separately because the object can go
// before the later ones happened.
void SquadMarksController::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadMarksController::LocalPlayerSpawnedHandler);
    if (localSquadMember) {
        localSquadMember->SquadJoined.Remove(this, &SquadMarksController::SquadJoinedHandler);
        localSquadMember->SquadLeaved.Remove(this, &SquadMarksController::SquadLeavedHandler);
    }
    if (joinedSquad) {
        joinedSquad->MemberJoined.Remove(this, &SquadMarksController::SquadMemberJoinedHandler);
        joinedSquad->MemberLeaved.Remove(this, &SquadMarksController::SquadMemberLeavedHandler);
    }
}

// Ends the wait first, so a later spawn does not subscribe the squad handlers a second time.
// Without a squad member there is nothing to follow and no marks are made.
void SquadMarksController::LocalPlayerSpawnedHandler(Ref<PlayerController> local) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadMarksController::LocalPlayerSpawnedHandler);
    localSquadMember = local ? local->squadMember : nullptr;
    if (!localSquadMember) return;
    localSquadMember->SquadJoined.Add(this, &SquadMarksController::SquadJoinedHandler);
    localSquadMember->SquadLeaved.Add(this, &SquadMarksController::SquadLeavedHandler);
}

// Subscribes for later arrivals and then builds views for those already in the list. The local
// member's view is kept apart in localMark and left out of the loop; CreateView may return null,
// and such results never enter remoteMarks.
void SquadMarksController::SquadJoinedHandler(Ref<Squad> squad, Ref<SquadMember>) {
    if (!squad) return;
    joinedSquad = squad;
    squad->MemberJoined.Add(this, &SquadMarksController::SquadMemberJoinedHandler);
    squad->MemberLeaved.Add(this, &SquadMarksController::SquadMemberLeavedHandler);
    localMark = CreateView(localSquadMember);
    for (const Ref<SquadMember>& member : squad->membersList)
        if (member && member != localSquadMember)
            if (const Ref<Component> view = CreateView(member)) remoteMarks.push_back(view);
}

// The local member is passed over because its view belongs in localMark, which SquadJoinedHandler
// fills.
void SquadMarksController::SquadMemberJoinedHandler(Ref<Squad>, Ref<SquadMember> member) {
    if (!member || member == localSquadMember) return;
    if (const Ref<Component> view = CreateView(member)) remoteMarks.push_back(view);
}

// The map views and the screen view share no base below Component, so each kind is tried in turn.
// A new kind of view has to be added here, or SquadMemberLeavedHandler will not find its member.
Ref<SquadMember> SquadMarksController::MemberOf(const Ref<Component>& view) {
    if (const Ref<SquadMemberMarkMapView> map = view.As<SquadMemberMarkMapView>()) return map->GetSquadMember();
    if (const Ref<SquadMemberMarkWorldUiController> world = view.As<SquadMemberMarkWorldUiController>())
        return world->GetSquadMember();
    return nullptr;
}

void SquadMarksController::SquadMemberLeavedHandler(Ref<Squad>, Ref<SquadMember> member) {
    const auto found =
        std::ranges::find_if(remoteMarks, [&](const Ref<Component>& view) { return MemberOf(view) == member; });
    if (found == remoteMarks.end()) return;
    // Destroys the whole scene object and not just the component, and does so before the erase,
    // which invalidates the iterator.
    if (*found) (*found)->Host()->Destroy();
    remoteMarks.erase(found);
}

// When the local player leaves, the views of all the members go at once, as none of them belongs
// to its squad any more. Clearing joinedSquad keeps WhenDestroyed from unsubscribing from the old
// squad again.
void SquadMarksController::SquadLeavedHandler(Ref<Squad> squad, Ref<SquadMember>) {
    if (squad) {
        squad->MemberJoined.Remove(this, &SquadMarksController::SquadMemberJoinedHandler);
        squad->MemberLeaved.Remove(this, &SquadMarksController::SquadMemberLeavedHandler);
    }
    joinedSquad = nullptr;
    if (localMark) localMark->Host()->Destroy();
    localMark = nullptr;
    for (const Ref<Component>& view : remoteMarks)
        if (view) view->Host()->Destroy();
    remoteMarks.clear();
}

void SquadMarksMainMapUiController::Describe(Fields& f) {
    f("markTemplate", markTemplate);
    f("mapController", mapController);
}

// Returns null without a template or member, which the base class accepts. The new view is
// parented to this object and clamped to its rect; an assigned mapController takes precedence over
// the maps of the local player's HUD.
Ref<Component> SquadMarksMainMapUiController::CreateView(Ref<SquadMember> member) {
    if (!markTemplate || !member) return nullptr;
    const Ref<SquadMemberMarkMainMapUiController> view = Instantiate(markTemplate, Host());
    view->Init(member, mapController ? mapController->mapsController : LocalMaps(), rectTransform);
    return view;
}

void SquadMarksMiniMapUiController::Describe(Fields& f) {
    f("markTemplate", markTemplate);
    f("mapController", mapController);
}

Ref<Component> SquadMarksMiniMapUiController::CreateView(Ref<SquadMember> member) {
    if (!markTemplate || !member) return nullptr;
    const Ref<SquadMemberMarkMiniMapUiController> view = Instantiate(markTemplate, Host());
    view->Init(member, mapController ? mapController->mapsController : LocalMaps(), rectTransform);
    return view;
}

void SquadMarksUiController::Describe(Fields& f) { f("markTemplate", markTemplate); }

Ref<Component> SquadMarksUiController::CreateView(Ref<SquadMember> member) {
    if (!markTemplate || !member) return nullptr;
    const Ref<SquadMemberMarkWorldUiController> view = Instantiate(markTemplate, Host());
    view->Init(member);
    return view;
}

void SquadMemberMarkWorldController::Describe(Fields& f) {
    f("setMarkKey", setMarkKey);
    f("range", range);
}

void SquadMemberMarkWorldController::WhenStarted() {
    // Only the local human player's runs, once it is known.
    SetEnabled(false);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &SquadMemberMarkWorldController::OnLocalPlayerSpawned);
}

void SquadMemberMarkWorldController::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadMemberMarkWorldController::OnLocalPlayerSpawned);
}

void SquadMemberMarkWorldController::OnLocalPlayerSpawned(Ref<PlayerController> local) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadMemberMarkWorldController::OnLocalPlayerSpawned);
    const Ref<PlayerController> own = FindComponent<PlayerController>();
    // Each player object with this component hears the same spawn, and only the one whose own
    // controller is the local player goes on. The others stay disabled, so IsComponentActive stays
    // false for them.
    if (!local || local != own) return;
    aim = own->FindComponent<BaseAimController>();
    squadMember = own->squadMember;
    // The camera's far clip replaces the configured range, which lets a mark be set as far as the
    // camera draws. Without a camera the configured value stays.
    if (const Ref<Camera> camera = BattleCamera()) range = camera->farClip;
    SetEnabled(true);
}

void SquadMemberMarkWorldController::UpdateComponent() {
    if (!aim || !squadMember || !Input::KeyDown(setMarkKey)) return;
    // A ray that hits nothing within range leaves the earlier mark as it was.
    if (const auto hit = Physics::CastRay(Ray(aim->LookOrigin(), aim->LookDirection()), range))
        squadMember->SetMarkPosition(hit->point);
}

void SquadMemberLabel::Describe(Fields& f) { f("image", image); }

void SquadMemberLabel::OnValidate() {
    // Fills the field only when it is empty, so an image assigned by hand is kept.
    if (!image) image = FindComponent<Image>();
}

void SquadMemberLabel::Init(Ref<SquadMember> member, CurrentMap map) {
    squadMember = member;
    currentMap = map;
}

void SquadMemberPointMain::Describe(Fields& f) {
    SquadMemberLabel::Describe(f);
    f("targetRotation", targetRotation);
}

void SquadMemberPointMain::Init(Ref<SquadMember> member, CurrentMap map) {
    SquadMemberLabel::Init(member, map);
    mapsController = LocalMaps();
    health = member ? member->FindComponent<Health>() : nullptr;
    // Both handlers capture this object and are registered under it as owner, which is how
    // WhenDestroyed can remove them with RemoveAll. A member without Health simply never fades.
    if (health) {
        health->Died.Add(this, [this](Ref<Health>, ImpactSourceRef) {
            if (image) image->CrossFadeAlpha(0);
        });
        health->Resurrected.Add(this, [this](Ref<Health>, ImpactSourceRef) {
            if (image) image->CrossFadeAlpha(1);
        });
    }
    // Points of players other than the local one are drawn at half size, so a 32 by 32 point
    // becomes 16 by 16. The size is halved from its current value, so a second Init on the same
    // point would halve it again.
    if (member && !MatchPlayers()->IsLocalPlayer(member->NetId()))
        if (const Ref<UiRect> rect = UiRect::Of(Host())) rect->SetSize(rect->Size() / 2.f);
    if (image && member) image->color = member->PlayerColor();
}

void SquadMemberPointMain::Update() {
    if (!squadMember || !mapsController) return;
    const Ref<Transform> body = squadMember->GetTransform();
    const Vector3 at = body->Position();
    UiRect::Of(Host())->SetAnchoredPosition(mapsController->WorldToMiniMapPosition({at.x, at.z}));
    const Vector3 forward = body->Forward();
    // The heading is 0 degrees along +z and 90 along +x. Taken from 90 it becomes the map angle: a
    // mate facing +z gets 90 and one facing +x gets 0.
    const float heading = std::atan2(forward.x, forward.z) * DegreesPerRadian;
    GetTransform()->SetLocalEulerAngles({targetRotation.x, targetRotation.y, 90 - heading});
}

void SquadMemberPointMain::DestroyPoint() { Host()->Destroy(); }

void SquadMemberPointMain::WhenDestroyed() {
    if (health) {
        health->Died.RemoveAll(this);
        health->Resurrected.RemoveAll(this);
    }
}

void SquadMapManager::Describe(Fields& f) {
    f("squadMemberPointTemplate", squadMemberPointTemplate);
    f("mapsController", mapsController);
}

void SquadMapManager::WhenStarted() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &SquadMapManager::OnLocalPlayerSpawned);
}

void SquadMapManager::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadMapManager::OnLocalPlayerSpawned);
    if (const Ref<SquadManager> squads = MatchSquads()) {
        squads->SquadMemberJoined.Remove(this, &SquadMapManager::OnMemberJoined);
        squads->SquadMemberLeaved.Remove(this, &SquadMapManager::OnMemberLeaved);
    }
}

// The squad manager's events are joined only now, because their handlers compare squads and
// members with localPlayer.
void SquadMapManager::OnLocalPlayerSpawned(Ref<PlayerController> local) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadMapManager::OnLocalPlayerSpawned);
    localPlayer = local;
    if (!mapsController) mapsController = LocalMaps();
    if (const Ref<SquadManager> squads = MatchSquads()) {
        squads->SquadMemberJoined.Add(this, &SquadMapManager::OnMemberJoined);
        squads->SquadMemberLeaved.Add(this, &SquadMapManager::OnMemberLeaved);
    }
}

// The manager reports joins for all squads, so those of squads without the local player are
// dropped here. Points are parented to the minimap's own object, hence the check that it exists.
void SquadMapManager::OnMemberJoined(Ref<Squad> squad, Ref<SquadMember>) {
    if (!squad || !localPlayer || !localPlayer->squadMember || !squad->Members().contains(localPlayer->squadMember))
        return;
    if (!squadMemberPointTemplate || !mapsController || !mapsController->miniMap) return;
    for (const Ref<SquadMember>& member : squad->membersList) {
        if (!member || member->NetId() == localPlayer->NetId()) continue;
        const Ref<SquadMemberPointMain> point = Instantiate(squadMemberPointTemplate, mapsController->miniMap->Host());
        point->Init(member, SquadMemberLabel::CurrentMap::MiniMap);
        currentPoints.push_back(point);
    }
}

void SquadMapManager::OnMemberLeaved(Ref<Squad>, Ref<SquadMember> member) {
    if (!member) return;
    const bool local = localPlayer && member->NetId() == localPlayer->NetId();
    // If the local player is the one leaving, all points go; otherwise only those whose member has
    // the leaver's NetId. Entries that are already null are swept out in the same pass.
    std::erase_if(currentPoints, [&](const Ref<SquadMemberPointMain>& point) {
        if (point && (local || (point->GetSquadMember() && point->GetSquadMember()->NetId() == member->NetId()))) {
            point->DestroyPoint();
            return true;
        }
        return !point;
    });
}

} // namespace Torvane
