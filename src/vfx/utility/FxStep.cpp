/*
 * Spawns footprints from a routine that looks at the character at fixed intervals. If it is
 * grounded and has moved since the last look that counted, PlaceFootprint switches feet and places
 * a timed copy of the prefab. The mover supplies ground contact, movement and heading, while the
 * print's position comes from this component's own transform.
 */
#include "vfx/utility/FxStep.h"

#include "engine/physics/CapsuleMover.h"

namespace Torvane {

REGISTER(FxStep);

void FxStep::Describe(Fields& f) {
    f("stepPref", stepPref);
    f("size", size);
    f("distanceBetweenFeet", distanceBetweenFeet);
    f("angleRotationFeet", angleRotationFeet);
    f("lifeTime", lifeTime);
    f("playbackFrequency", playbackFrequency);
}

void FxStep::WhenStarted() {
    // The character's root: a spawned character may itself sit below a container.
    characterController = Host()->Root()->FindComponent<CapsuleMover>();
    // Covers a character whose root carries no mover, by searching upward from here.
    if (!characterController) characterController = FindInParents<CapsuleMover>();
    StartRoutine(Footprints());
}

Routine FxStep::Footprints() {
    for (;;) {
        co_await Seconds(playbackFrequency);
        if (!characterController || !characterController->IsGrounded()) continue;
        const Vector3 position = characterController->GetTransform()->Position();
        // Tests for a change, not for a distance walked, so a faster character leaves its prints
        // farther apart.
        if (position == lastPosition) continue;
        lastPosition = position;
        PlaceFootprint();
    }
}

void FxStep::PlaceFootprint() {
    if (!stepPref) return;
    const float yaw = characterController->GetTransform()->LocalEulerAngles().y;
    // The field holds the foot placed last. It starts at Left, so the first print is the right
    // foot's.
    const bool toLeft = currentOrientation == Orientation::Right;
    currentOrientation = toLeft ? Orientation::Left : Orientation::Right;
    // Each foot is offset by the full value, so 0.3 puts the two rows 0.6 apart.
    const float side = toLeft ? distanceBetweenFeet : -distanceBetweenFeet;
    // With a yaw of 30 and the default 5 degrees, the left print gets 35 and the right one 25.
    const float turn = toLeft ? yaw + angleRotationFeet : yaw - angleRotationFeet;
    const Ref<Transform> self = GetTransform();
    const Ref<SceneObject> footprint = Instantiate(stepPref);
    footprint->GetTransform()->SetPosition(self->Position() + self->Rotation() * Vector3(side, 0, 0));
    footprint->GetTransform()->SetLocalEulerAngles(Vector3(90, turn, 0));
    footprint->GetTransform()->SetLocalScale(size);
    footprint->Destroy(lifeTime);
}

} // namespace Torvane
