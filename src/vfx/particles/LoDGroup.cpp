/*
 * Plays the particle level that suits the squared distance between the camera and this object.
 * Creation stops all levels and waits for the local player to spawn; AssignCamera then takes the
 * camera, if there is one, and makes the first choice. From there Update fetches a camera that is
 * still missing and has Choose compare the distance in each frame. currentIndex is the level
 * chosen last, or -1 for none.
 */
#include "vfx/particles/LoDGroup.h"

#include "engine/content/Fields.h"
#include "engine/particles/ParticleEmitter.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(LoDGroup);

void LoD::Describe(Fields& f) {
    f("particleSystem", particleSystem);
    f("sqrRange", sqrRange);
}

void LoDGroup::Describe(Fields& f) {
    f("loDs", loDs);
    f("applyToChildren", applyToChildren);
}

void LoDGroup::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    currentIndex = -1;
    StopAll();
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &LoDGroup::AssignCamera);
}

void LoDGroup::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &LoDGroup::AssignCamera);
}

// Leaves just a mark, because the camera may not be known yet; Update does the stopping and
// choosing once it is.
void LoDGroup::WhenEnabled() { rechoose = !ServerMode::IsDedicatedServer(); }

void LoDGroup::StopAll() {
    const Emitters reach = applyToChildren ? Emitters::WithChildren : Emitters::Alone;
    for (const LoD& level : loDs)
        if (level.particleSystem) level.particleSystem->StopAndClear(reach);
}

void LoDGroup::Play(int index) {
    currentIndex = index;
    // With -1 the camera is beyond every range, and nothing plays.
    if (index < 0) return;
    if (const Ref<ParticleEmitter>& particles = loDs[size_t(index)].particleSystem)
        particles->Play(applyToChildren ? Emitters::WithChildren : Emitters::Alone);
}

void LoDGroup::AssignCamera(Ref<PlayerController>) {
    // One spawn is enough to know that there is a local player, so the group stops listening.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &LoDGroup::AssignCamera);
    playerKnown = true;
    localCameraTransform = CameraTransform();
    if (!localCameraTransform) return;
    sqrDistance = SqrMagnitude(GetTransform()->Position() - localCameraTransform->Position());
    for (size_t i = 0; i < loDs.size(); ++i)
        if (loDs[i].sqrRange > sqrDistance) return Play(int(i));
}

// Pools are filled before the map's camera comes; a group that met the player first takes the camera once it is there.
Ref<Transform> LoDGroup::CameraTransform() {
    const Ref<CameraManager> cameras = GameCameras();
    return cameras && cameras->cameraController ? cameras->GetCameraTransform() : nullptr;
}

void LoDGroup::Choose() {
    sqrDistance = SqrMagnitude(GetTransform()->Position() - localCameraTransform->Position());
    int found = -1;
    // The first match wins, so the ranges have to be listed from small to large. With 100 and 400,
    // a camera 15 away gives 225 and picks the second level, and one 25 away gives 625 and picks
    // none. Listed as 400 and 100, the second would never be reached.
    for (size_t i = 0; i < loDs.size(); ++i)
        if (sqrDistance < loDs[i].sqrRange) {
            found = int(i);
            break;
        }
    // Leaves a level that still fits alone, or it would be played again in every frame.
    if (found == currentIndex) return;
    if (currentIndex >= 0)
        if (const Ref<ParticleEmitter>& particles = loDs[size_t(currentIndex)].particleSystem)
            particles->StopEmitting(applyToChildren ? Emitters::WithChildren : Emitters::Alone);
    Play(found);
}

void LoDGroup::Update() {
    if (ServerMode::IsDedicatedServer()) return;
    // Without a camera, one is looked for in each frame, but not before the local player has
    // spawned.
    if (!localCameraTransform && (!playerKnown || !(localCameraTransform = CameraTransform()))) return;
    if (std::exchange(rechoose, false)) {
        StopAll();
        // If the old index stayed and the same level were found again, Choose would take it as
        // already playing and return, leaving it stopped.
        currentIndex = -1;
    }
    Choose();
}

} // namespace Torvane
