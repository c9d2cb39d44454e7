#pragma once

#include "engine/scene/SceneObject.h"

#include <array>
#include <optional>
#include <vector>

namespace Torvane {

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct LookWeights {
    float overall = 0, body = 0, head = 1, eyes = 0;
    // 0 lets the gaze turn all the way round, 0.5 as far as the sides, 1 not at all.
    float clamp = 0.5f;
};

// Bends a humanoid's animated pose towards goals in the world. It knows the bones by name: Hips, Chest, Head, Eyes,
// and for each limb the one named like its goal and the two above that. What is set holds for one frame.
// A rotation is that of a character who stands in the rest pose, whichever way the bone's own axes point.
class IkRig {
public:
    // Takes the present pose as the rest pose.
    explicit IkRig(SceneObject& character);

    void SetPosition(IkGoal goal, Vector3 position) { LimbOf(goal).position = position; }
    void SetRotation(IkGoal goal, Quaternion rotation) { LimbOf(goal).rotation = rotation; }
    void SetPositionWeight(IkGoal goal, float weight) { LimbOf(goal).positionWeight = Clamp01(weight); }
    void SetRotationWeight(IkGoal goal, float weight) { LimbOf(goal).rotationWeight = Clamp01(weight); }
    void SetLookPosition(Vector3 position) { lookPosition = position; }
    void SetLookWeights(const LookWeights& weights) { lookWeights = weights; }
    void SetBodyPosition(Vector3 position) { bodyPosition = position; }
    void SetBodyRotation(Quaternion rotation) { bodyRotation = rotation; }

    // What was set in this frame, or else where the clips put it.
    Vector3 Position(IkGoal goal) const;
    Quaternion Rotation(IkGoal goal) const;
    Vector3 BodyPosition() const;
    Quaternion BodyRotation() const;

    std::vector<Ref<SceneObject>> Bones() const;
    void Clear();
    bool HasGoals() const;
    void Solve() const;

private:
    struct Bone {
        Ref<Transform> transform;
        // Relative to the character.
        Quaternion rest;

        Quaternion Facing() const { return transform->Rotation() * Inverse(rest); }
        void Face(Quaternion facing) const { transform->SetRotation(facing * rest); }
    };

    struct Limb {
        Bone end;
        // Where the knee or elbow points when the limb is straight.
        Vector3 bend;
        std::optional<Vector3> position;
        std::optional<Quaternion> rotation;
        float positionWeight = 0, rotationWeight = 0;
    };

    Bone FindBone(std::string_view name) const;
    Limb& LimbOf(IkGoal goal) { return limbs[size_t(goal)]; }
    void SolveLook() const;
    void SolveLimb(const Limb& limb) const;
    void Reach(const Limb& limb, Vector3 target) const;

    Ref<Transform> root;
    Bone hips, chest, head, eyes;
    std::array<Limb, 4> limbs;
    std::optional<Vector3> lookPosition, bodyPosition;
    std::optional<Quaternion> bodyRotation;
    LookWeights lookWeights;
};

} // namespace Torvane
