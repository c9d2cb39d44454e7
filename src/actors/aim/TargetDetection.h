#pragma once

#include "actors/ActorEntity.h"
#include "engine/maths/Color.h"
#include "engine/maths/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <optional>
#include <vector>

namespace Torvane {

class BaseController;
class Camera;
class CameraSnapGroup;
class Image;
class EffectReceiver;
class ITargetable;
class PlayerAutoRotateAndShoot;

// Casts the actor's aim ray once a frame and keeps its hits, nearest first, for whoever reads what the actor points at.
class RaycastDetector : public ActorComponent, public IUpdateable {
public:
    static inline bool drawGizmos = false;
    float range = 40;
    LayerMask layerMask = LayerMask::All();
    Ray raycastRay;
    bool isHit = false;
    std::vector<PhysicsHit> lastHits;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    Ref<PlayerAutoRotateAndShoot> GetPlayerAutoRotateAndShoot() const { return playerAutoRotateAndShoot; }

private:
    void WhenStarted() override;

    Ref<PlayerAutoRotateAndShoot> playerAutoRotateAndShoot;
    Ref<EffectReceiver> effectReceiver;
};

// Locks the nearest enemy inside a thick cast along the aim ray that the camera sees directly.
class TargetDetector : public ActorComponent, public IUpdateable {
public:
    static inline bool drawGizmos = false;
    Ref<BaseController> actorController;
    RemoteSettableFloat rayRadius{"target_detector_ray_radius", 2};
    RemoteSettableFloat rayRange{"target_detector_ray_range", 1000};
    LayerMask frontTraceLayerMask = LayerMask::All(), backTraceLayerMask = LayerMask::All();
    Color hitsColor = Colors::Red, lockedHitColor = Colors::Green, trayColor = Colors::Blue;
    float hitsRadius = 0.3f;
    int traySpheresCount = 30;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;
    virtual void DebugDraw() const;

    virtual Ref<ITargetable> Target() const { return target; }
    Ray RaycastRay() const;
    virtual Ref<Transform> Origin() const;
    void LoseTarget();
    bool SetTarget(Ref<ITargetable> candidate);

private:
    void WhenCreated() override;
    bool InSight(const Ref<ITargetable>& candidate, const PhysicsHit& hit) const;

    Ref<CameraSnapGroup> cameraSnapGroup;
    Ref<ITargetable> target;
    std::vector<PhysicsHit> lastHits;
    PhysicsHit lockedHit;
};

// Marks on the screen what stands close in the way of a shot from the anchor, its object, toward the aimed point.
class ProjectileObstacleDetector : public Component {
public:
    Ref<RaycastDetector> raycastDetector;
    Ref<Image> crossImage;
    RemoteSettableFloat maxDistance{"cast_detector_max_range", 8};
    float sphereCastRadius = 0.2f;
    float playerToAncorRaycastDistance = 5;
    float sphereCastMaxDistance = 400;

    void Describe(Fields& f) override;
    // Null until the player's interface exists.
    Ref<Image> CrossObject() const { return crossObject; }

private:
    void WhenStarted() override;
    void Update() override;
    Routine Init();
    // Where the marker should show this frame, if anything stands in the way.
    std::optional<Vector3> Obstacle();

    bool isEnabled = false;
    PhysicsHit raycastHit;
    Ref<Image> crossObject;
    Ref<Camera> cam;
    Color crossStartingColor;
};

} // namespace Torvane
