/*
 * Runs one routine that blends IdleSwap to 0, waits out the delay and blends it to 1. The
 * component switches itself off unless the scene is listed and the skin belongs to the local
 * player. Update restarts the routine from the top in every frame with a key held, so the wait
 * begins only once input ends.
 */
#include "visuals/animation/AnimationIdleController.h"

#include "actors/player/PlayerController.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/maths/Scalar.h"
#include "engine/scene/Scene.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "visuals/animation/AnimatorParams.h"
#include "visuals/skins/Skin.h"

#include <algorithm>

namespace Torvane {

REGISTER(AnimationIdleController);

void AnimationIdleController::Describe(Fields& f) {
    f("animator", animator);
    f("skin", skin);
    f("delay", delay);
    f("speedSwap", speedSwap);
    f("activeScene", activeScene);
}

void AnimationIdleController::WhenCreated() {
    const Ref<Scene> active = SceneDirector::Current().ActiveScene();
    const std::string scene = active ? active->Name() : std::string();
    // Scenes are matched by enum name, so an empty list disables the component everywhere.
    const bool listed = std::ranges::any_of(activeScene, [&](Scenes s) { return EnumName(s) == scene; });
    if (!listed) SetEnabled(false);
}

// A missing reference is looked for on this object, and either way it is reported.
template <class T> bool AnimationIdleController::Find(Ref<T>& reference) {
    if (reference) return true;
    const std::string where = "[AnimationIdleController] --> " + Name();
    const std::string root = Host()->Root()->Name();
    reference = FindComponent<T>();
    if (!reference) {
        Log::Error("Critical error on {0}{1}\nThe component terminates.", root, where);
        StopAllRoutines();
        SetEnabled(false);
    }
    Log::Error("Null reference on {0}{1}", root, where);
    return bool(reference);
}

void AnimationIdleController::WhenStarted() {
    // Both must be present before going on, since skin is dereferenced just below and the routine
    // writes to animator.
    if (!Find(animator) || !Find(skin)) return;
    const Ref<PlayerManager> players = MatchPlayers();
    controller = skin->controller.As<PlayerController>();
    if (!controller || !players || !players->IsLocalPlayer(*controller)) return SetEnabled(false);
    idleRoutine = StartRoutine(Idle());
}

Routine AnimationIdleController::Idle() {
    float value = 1, target = 0;
    while (!Approximately(value, target)) {
        co_await EndOfFrame();
        // The step is a fraction per frame, not per second. The default speedSwap of 2 is clamped
        // to 1 and arrives in one frame; 0.5 gives 0.5, 0.25, 0.125 and so on. It must be above 0,
        // or the value never moves and the loop never ends.
        value = Lerp(value, target, std::clamp(speedSwap, 0.f, 1.f));
        animator->SetFloat(AnimatorParams::IdleSwap, value);
    }
    co_await Seconds(delay);
    // Set as the resting blend begins, so IsHybernating is already true while IdleSwap is still
    // rising.
    hybernation = true;
    value = 0;
    target = 1;
    while (hybernation && !Approximately(value, target)) {
        co_await EndOfFrame();
        value = Lerp(value, target, std::clamp(speedSwap, 0.f, 1.f));
        animator->SetFloat(AnimatorParams::IdleSwap, value);
    }
    animator->SetFloat(AnimatorParams::IdleSwap, 1);
}

void AnimationIdleController::Update() {
    if (!Input::AnyKeyHeld()) return;
    hybernation = false;
    // Stopped before the restart, or two routines would write IdleSwap at once.
    StopRoutine(idleRoutine);
    idleRoutine = StartRoutine(Idle());
}

} // namespace Torvane
