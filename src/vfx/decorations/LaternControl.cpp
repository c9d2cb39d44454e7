/*
 * Drives a set of lights from a looping curve and gradient, and switches them off while the local
 * player is far away. It first waits for the local player to spawn; until then Update leaves the
 * lights as they were set up. After that, two countdowns run in Update: one spaces out the
 * distance checks, the other gives the place in the flicker loop. Both are started by the spawn
 * callback.
 */
#include "vfx/decorations/LaternControl.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/components/Light.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(LaternControl);

void LaternControl::Describe(Fields& f) {
    f("sqrCullRange", sqrCullRange);
    f("cullPeriod", cullPeriod);
    f("loopDuration", loopDuration);
    f("intensity", intensity);
    f("color", color);
    f("lights", lights);
}

void LaternControl::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    if (lights.empty()) {
        Log::Warning("[LaternControl] lights field is empty on {0}: the component is being removed", Name());
        return DestroyComponent();
    }
    if (const Ref<PlayerManager> players = MatchPlayers()) {
        // Set before the wait is registered, so that a callback run from inside WaitEvent would
        // still leave it false.
        waiting = true;
        players->onLocalPlayerSpawned.WaitEvent(this, &LaternControl::OnLocalPlayerSpawned);
    }
}

void LaternControl::WhenDestroyed() {
    if (!waiting) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &LaternControl::OnLocalPlayerSpawned);
}

void LaternControl::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &LaternControl::OnLocalPlayerSpawned);
    waiting = false;
    localPlayer = player;
    cullTime = cullPeriod;
    blinkTime = loopDuration;
}

void LaternControl::Update() {
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    if (!localPlayer) return;
    if (cullTime > 0) {
        cullTime -= Time::Delta();
    } else {
        cullTime = cullPeriod;
        // Compared as squares, which spares a square root: the default range of 1600 means 40
        // units.
        const float sqrDistance = SqrMagnitude(localPlayer->GetTransform()->Position() - GetTransform()->Position());
        // The lights are switched only when the answer changes, not at each check.
        if (const bool far = sqrDistance > sqrCullRange; far != culled) {
            culled = far;
            for (const Ref<Light>& light : lights)
                if (light) light->SetEnabled(!culled);
        }
    }
    // The flicker's countdown stands still while culled, so the loop resumes where it stopped.
    if (culled) return;
    if (blinkTime > 0) {
        // Turns the time left into a position from 0 to 1: with a loop of 2 seconds and 1.5 left,
        // the curve and gradient are read at 0.25.
        const float at = loopDuration > 0 ? 1 - blinkTime / loopDuration : 1;
        const float now = intensity.Evaluate(at);
        const Color tint = color.Evaluate(at);
        for (const Ref<Light>& light : lights)
            if (light) {
                light->intensity = now;
                light->color = tint;
            }
        blinkTime -= Time::Delta();
    } else {
        // The frame that restarts the loop writes nothing, so the lights hold their last value for
        // that frame.
        blinkTime = loopDuration;
    }
}

} // namespace Torvane
