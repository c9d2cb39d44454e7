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

class AiPlayerController;
class BaseController;
class Camera;
class CameraSnapGroup;
class Image;
class EffectReceiver;
class ITargetable;
class PlayerAutoRotateAndShoot;

// Points the actor's aim ray once a frame, for whoever reads what the actor points at. What the ray meets is cast when
// first asked for in a frame: most frames nobody asks, and a room full of bots would cast for nothing.
class RaycastDetector : public ActorComponent, public IUpdateable {
public:
    static inline bool drawGizmos = false;
    float range = 40;
    LayerMask layerMask = LayerMask::All();
    // Read it; Aim sets it.
    Ray raycastRay;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    void Aim(const Ray& ray);
    // What the ray meets, nearest first: nothing for an actor whose aim is another peer's.
    const std::vector<PhysicsHit>& LastHits() const;
    bool IsHit() const { return !LastHits().empty(); }

    Ref<PlayerAutoRotateAndShoot> GetPlayerAutoRotateAndShoot() const { return playerAutoRotateAndShoot; }

private:
    void WhenStarted() override;

    Ref<PlayerAutoRotateAndShoot> playerAutoRotateAndShoot;
    Ref<EffectReceiver> effectReceiver;
    // A bot's, as its actor keeps it once found; looked up on first use.
    std::optional<Ref<AiPlayerController>> brain;
    mutable std::vector<PhysicsHit> lastHits;
    // Aimed since the last cast.
    mutable bool stale = false;
};

// Locks the nearest enemy inside a thick cast along the aim ray that the camera sees directly. It looks once a frame,
// when the target is first asked for.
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

    virtual Ref<ITargetable> Target();
    Ray RaycastRay() const;
    virtual Ref<Transform> Origin() const;
    void LoseTarget();
    bool SetTarget(Ref<ITargetable> candidate);

private:
    void WhenCreated() override;
    bool InSight(const Ref<ITargetable>& candidate, const PhysicsHit& hit) const;
    void Search();

    Ref<CameraSnapGroup> cameraSnapGroup;
    Ref<ITargetable> target;
    std::vector<PhysicsHit> lastHits;
    PhysicsHit lockedHit;
    // Updated since the last search.
    bool stale = false;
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
