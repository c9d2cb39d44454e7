#pragma once

#include "engine/physics/PhysicsListeners.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/Leveling.h"
#include "projectiles/spawnables/SpawnableObject.h"

#include <string>
#include <vector>

namespace Torvane {

class CameraManager;
class Collider;
class EffectBase;
class Material;

// A volume, below the sea, whose dark sky the camera sees while it is inside.
class AbyssController : public Component, public TriggerListener {
public:
    Ref<Material> abyssSkyboxMaterial;
    Ref<Collider> abyssBoundsCollider;

    void Describe(Fields& f) override;
    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;

private:
    void WhenStarted() override;
    bool IsCamera(const Ref<Collider>& other) const;

    Ref<CameraManager> cameraManager;
};

// A bush that hides whoever pushes into it: it hands its effects to those inside when it is made, and to each who
// touches it later. Only the peer that runs it hands anything out.
class BushController : public SpawnableObject, public TriggerListener {
public:
    LevelingFloat radius;
    std::vector<Ref<EffectBase>> effectBases;

    void Describe(Fields& f) override;
    // A bush that stands in the map is its own cause, and lives as long as the map.
    void OnStaticNetworkObjectInstantiate() override;
    void Init(ImpactSourceRef source) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
    virtual void FindTargets();
    void WhenTriggerEntered(Ref<Collider> other) override;
};

// Blends the sky toward its second colours the farther the first player found is from this object.
class SkyBoxManager : public Component {
public:
    Ref<Material> skyBox;
    float blendValue = 0;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void Update() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    Routine Blend();
};

// Turns the scene's sky slowly with the game's time.
class RotateSkyBox : public Component {
public:
    float rotateSpeed = 1;
    std::string materialProperty = "_Rotation";

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void Update() override;
    void WhenDestroyed() override;
    static Ref<Material> SceneSky();

    float originRotation = 0;
};

NAMED_ENUM(Space, int, World, Self);

// Turns its object a little every frame, about its own axes or the world's.
class ConstantRotate : public Component {
public:
    Vector3 velocity;
    bool rotateLocal = true;

    void Describe(Fields& f) override;

protected:
    virtual void Start();
    virtual void Turn();

private:
    void WhenStarted() override { Start(); }
    void Update() override { Turn(); }

    // The object's own axes, or the world's.
    Space relativeSpace = Space::Self;
};

// Sets its object's angles once: given, or drawn at random on the axes that are not frozen.
class PrimaryDirection : public Component {
public:
    Vector3 startDirection;
    bool randomDirection = false;
    bool freezeRandomX = false, freezeRandomY = false, freezeRandomZ = false;
    Vector2 limit{0, 360};

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
};

} // namespace Torvane
