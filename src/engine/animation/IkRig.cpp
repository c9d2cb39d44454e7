#include "engine/animation/IkRig.h"

#include <algorithm>

namespace Torvane {
namespace {

// Turns a joint so that a point below it lies on the line to the target.
void SwingTowards(Transform& joint, Vector3 point, Vector3 target) {
    const Vector3 pivot = joint.Position();
    joint.SetRotation(RotationBetween(point - pivot, target - pivot) * joint.Rotation());
}

} // namespace

IkRig::IkRig(SceneObject& character)
    : root(character.GetTransform()), hips(FindBone("Hips")), chest(FindBone("Chest")), head(FindBone("Head")),
      eyes(FindBone("Eyes")), limbs{{{FindBone("LeftFoot"), Directions::Forward},
                                     {FindBone("RightFoot"), Directions::Forward},
                                     {FindBone("LeftHand"), Directions::Back},
                                     {FindBone("RightHand"), Directions::Back}}} {
    for (Limb& limb : limbs) {
        Ref<Transform>& end = limb.end.transform;
        if (end && (end->Parent() == root || end->Parent()->Parent() == root)) end = nullptr;
    }
}

IkRig::Bone IkRig::FindBone(std::string_view name) const {
    const Ref<SceneObject> bone = root->Host()->Descendant(name);
    if (!bone) return {};
    return {bone->GetTransform(), Inverse(root->Rotation()) * bone->GetTransform()->Rotation()};
}

Vector3 IkRig::Position(IkGoal goal) const {
    const Limb& limb = limbs[size_t(goal)];
    return limb.position ? *limb.position : (limb.end.transform ? limb.end.transform : root)->Position();
}

Quaternion IkRig::Rotation(IkGoal goal) const {
    const Limb& limb = limbs[size_t(goal)];
    return limb.rotation ? *limb.rotation : limb.end.transform ? limb.end.Facing() : root->Rotation();
}

Vector3 IkRig::BodyPosition() const {
    return bodyPosition ? *bodyPosition : (hips.transform ? hips.transform : root)->Position();
}

Quaternion IkRig::BodyRotation() const {
    return bodyRotation ? *bodyRotation : hips.transform ? hips.Facing() : root->Rotation();
}

std::vector<Ref<SceneObject>> IkRig::Bones() const {
    std::vector<Ref<SceneObject>> bones;
    for (const Bone& bone : {hips, chest, head, eyes})
        if (bone.transform) bones.push_back(bone.transform->Host());
    for (const Limb& limb : limbs)
        if (const Ref<Transform> end = limb.end.transform)
            bones.insert(bones.end(), {end->Host(), end->Parent()->Host(), end->Parent()->Parent()->Host()});
    return bones;
}

void IkRig::Clear() {
    for (Limb& limb : limbs) limb = {limb.end, limb.bend};
    lookPosition = bodyPosition = std::nullopt;
    bodyRotation = std::nullopt;
    lookWeights = {};
}

bool IkRig::HasGoals() const {
    return bodyPosition || bodyRotation || lookWeights.overall > 0 ||
           std::ranges::any_of(limbs, [](const Limb& limb) { return limb.positionWeight + limb.rotationWeight > 0; });
}

// From the body outwards, since each step moves the roots of the next.
void IkRig::Solve() const {
    if (hips.transform && bodyPosition) hips.transform->SetPosition(*bodyPosition);
    if (hips.transform && bodyRotation) hips.Face(*bodyRotation);
    if (head.transform && lookPosition && lookWeights.overall > 0) SolveLook();
    for (const Limb& limb : limbs)
        if (limb.end.transform) SolveLimb(limb);
}

void IkRig::SolveLook() const {
    const float limit = 180 * (1 - Clamp01(lookWeights.clamp));
    for (const auto& [bone, weight] :
         {std::pair{chest, lookWeights.body}, {head, lookWeights.head}, {eyes, lookWeights.eyes}}) {
        if (!bone.transform) continue;
        const Vector3 gaze = RotateTowards(root->Forward(), *lookPosition - head.transform->Position(), limit);
        const Quaternion facing = bone.Facing();
        const Quaternion looking = RotationBetween(facing * Directions::Forward, gaze) * facing;
        bone.Face(Slerp(facing, looking, weight * lookWeights.overall));
    }
}

void IkRig::SolveLimb(const Limb& limb) const {
    const Quaternion animated = limb.end.Facing();
    if (limb.position && limb.positionWeight > 0)
        Reach(limb, Lerp(limb.end.transform->Position(), *limb.position, limb.positionWeight));
    // A goal that was given a weight but no rotation keeps the animated one: a planted foot stays level.
    if (limb.rotationWeight > 0)
        limb.end.Face(Slerp(limb.end.Facing(), limb.rotation.value_or(animated), limb.rotationWeight));
}

void IkRig::Reach(const Limb& limb, Vector3 target) const {
    Transform &end = *limb.end.transform, &middle = *end.Parent(), &top = *middle.Parent();
    const Vector3 origin = top.Position(), span = end.Position() - origin;
    const float upper = Distance(origin, middle.Position()), lower = Distance(middle.Position(), end.Position());
    const float distance = Clamp(Distance(origin, target), std::abs(upper - lower), upper + lower);
    const Vector3 direction = Normalized(target - origin);
    if (distance < TinyLength || direction == Vector3()) return;

    // The joint goes on bending the way it does; the limb's own habit only settles it when it is nearly straight.
    const Vector3 habit = root->TransformDirection(limb.bend) * (0.05f * upper);
    const Vector3 bent = Normalized(ProjectOnPlane(middle.Position() - origin + habit, span));
    const float along = (upper * upper - lower * lower + distance * distance) / (2 * distance);
    const float aside = std::sqrt(std::max(upper * upper - along * along, 0.f));
    SwingTowards(top, middle.Position(), origin + direction * along + RotationBetween(span, direction) * bent * aside);
    SwingTowards(middle, end.Position(), origin + direction * distance);
}

} // namespace Torvane
