#pragma once

#include "combat/impacts/Impact.h"
#include "engine/content/Asset.h"
#include "engine/maths/Curve.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/scene/Component.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "visuals/SkinType.h"

#include <array>
#include <utility>
#include <vector>

namespace Torvane {

class Animator;
class CapsuleMover;
class Collider;
class Health;
class Material;
class MeshController;
class PropertyInstancerBase;
class Renderer;
class RigidBody;
class Skin;

// Turns a dying skin into a thrown body that falls where physics takes it, then dissolves it away; a resurrection
// brings the animated skin back. Each peer does it for the deaths that reach it.
class RagdollController : public Component {
public:
    // A bone's body and its collider.
    struct RagdollPair {
        Ref<RigidBody> rigidbody;
        Ref<Collider> collider;

        void Describe(Fields& f);
    };

    RagdollPair pelvis, leftHips, leftKnee, rightHips, rightKnee, leftArm, leftElbow, rigthArm, rightElbow, spine, head;
    Ref<Collider> collider;
    float force = 250;
    Ref<PropertyInstancerBase> dissolve;
    Ref<Material> dissolveCharacterMaterial;
    float dissolveDelay = 2.5f, dissolveDuration = 0.5f;
    Curve dissolveCurve = Curve::Linear(0, 0, 1, 1);

    void Describe(Fields& f) override;

    const std::array<RagdollPair, 11>& RagdollPairs() const { return ragdollPairs; }
    bool IsDissolving() const { return bool(dissolveRoutine); }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void SetUp();
    void OnDied(Ref<Health> target, ImpactSourceRef killer);
    void OnResurrected(Ref<Health> target, ImpactSourceRef source);
    void SetBonesSimulated(bool simulated);
    // The shadow map knows nothing of the dissolve, so a dissolving body casts none.
    void CastShadows(bool cast);
    Routine Dissolve();

    std::array<RagdollPair, 11> ragdollPairs;
    Ref<Skin> skin;
    Ref<RigidBody> rigidbody;
    Ref<CapsuleMover> characterController;
    Ref<Health> health;
    Ref<MeshController> meshController;
    Ref<Animator> animator;
    RoutineHandle dissolveRoutine;
    std::vector<std::pair<Ref<Renderer>, ShadowCasting>> shadowCasters;
};

// A body left behind in a skin's place.
class RagDollBehaviour : public SpawnableObject {
public:
    float delay = 15;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override { delay = 15; }
};

// The separate ragdoll of each skin type.
class RagdollLibrary : public Asset {
public:
    struct RagdollPreset {
        SkinType skinType = SkinType::DefaultMan;
        Ref<RagDollBehaviour> ragDoll;

        void Describe(Fields& f);
    };

    std::vector<RagdollPreset> ragdollPresets;

    void Describe(Fields& f) override;
    // The first preset's, when none is of that type; null when there is none at all.
    Ref<RagDollBehaviour> GetRagdollBySkinType(SkinType type) const;
};

} // namespace Torvane
