/*
 * Times ray casts, sphere sweeps and crowds of walking capsules in the game's physics, each beside
 * the same work done straight through Bullet on the same ground. Each bench makes a World and a
 * ProvingGround in it, then copies the ground's colliders into a BareWorld, so both sides meet
 * equal scenery. The query benches draw their rays once before timing, so both sides cast the same
 * ones and the drawing costs neither. ReportAgainstYardstick then reports both times and their
 * ratio.
 */
#include "benchmarks/Bench.h"
#include "benchmarks/ProvingGround.h"
#include "engine/physics/dynamics/NativeShape.h"
#include "engine/physics/geometry/BulletMaths.h"
#include "engine/scene/World.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletCollisionCommon.h>
#include <deque>

namespace Torvane {

namespace {

// The same ground in a plain Bullet world, as the yardstick.
struct BareWorld {
    // The ghost pair callback has to be in place before a StockWalker adds its ghost: without it
    // Bullet records no overlaps in the ghost's own pair cache, and the controller would not be
    // pushed out of what it touches. Optimising comes last because it rebuilds the broadphase tree
    // over everything added; a tree grown by single insertions could be slower to query and
    // flatter our ratio.
    explicit BareWorld(const ProvingGround& ground) {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
        world.setForceUpdateAllAabbs(false);
        Add(*ground.terrain->FindComponent<Collider>());
        for (const Ref<Collider>& prop : ground.props) Add(*prop);
        broadphase.optimize();
    }

    void Add(const Collider& collider) {
        const NativeShape& shape = shapes.emplace_back(collider.BuildShape());
        btCollisionObject& object = objects.emplace_back();
        object.setCollisionShape(shape.shape.get());
        object.setWorldTransform(shape.pose);
        // Asleep, and with the forced update of all bounds turned off, scenery is passed over when
        // Bullet refreshes bounds.
        object.setActivationState(ISLAND_SLEEPING);
        // Static scenery is masked against its own group, so no pairs are made between one prop
        // and another.
        world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, ~btBroadphaseProxy::StaticFilter);
    }

    // Bullet keeps plain pointers to the shapes and objects, so they sit in deques, whose elements
    // stay put as more are appended. The world is declared last and is therefore destroyed first,
    // while all that it points to still exists.
    std::deque<NativeShape> shapes;
    std::deque<btCollisionObject> objects;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btGhostPairCallback ghostPairs;
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

// Bullet's own kinematic character controller as the counterpart of a RandomWalker. It must not
// outlive the world given to it, since its destructor takes the ghost out of that world.
struct StockWalker {
    StockWalker(btCollisionWorld& world, Vector3 feet) : world(world) {
        ghost.setCollisionShape(&capsule);
        ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        // The capsule is 1.3 + 2 × 0.35 = 2 high, so its centre goes 1 above the feet.
        ghost.setWorldTransform(ToBullet(feet + Directions::Up, {}));
        controller.setGravity(ToBullet(Physics::Gravity));
        world.addCollisionObject(&ghost);
    }
    ~StockWalker() { world.removeCollisionObject(&ghost); }

    void Step(ProvingGround& ground) {
        // Bullet takes the walk direction as the displacement for one step, not as a speed.
        controller.setWalkDirection(
            ToBullet(heading.NextStep(ground, FromBullet(ghost.getWorldTransform().getOrigin()))));
        controller.updateAction(&world, Time::FixedStep);
    }

    btCollisionWorld& world;
    btCapsuleShape capsule{0.35f, 1.3f};
    btPairCachingGhostObject ghost;
    btKinematicCharacterController controller{&ghost, &capsule, 0.3f, btVector3(0, 1, 0)};
    RandomHeading heading;
};

// A ratio above 1 means that ours is slower: 3 µs against 2 µs gives 1.5.
void ReportAgainstYardstick(const std::string& name, double ours, double yardstick) {
    ReportFigure(name + "_us", ours);
    ReportFigure(name + "_bullet_us", yardstick);
    ReportFigure(name + "_ratio", ours / yardstick);
}

} // namespace

BENCH(physics_ray) {
    constexpr float Length = 50;
    World world;
    ProvingGround ground(1000, 3000);
    BareWorld bare(ground);
    world.Step(Time::FixedStep);

    std::vector<Ray> rays(1000);
    for (Ray& ray : rays) {
        const Vector3 eye = ground.RandomPoint() + Directions::Up * 1.7f;
        // Flattening the direction keeps most rays near the ground, among the props: (0.6, 0.8, 0)
        // becomes (0.6, 0.08, 0).
        ray = Ray(eye, ground.random.OnUnitSphere() * Vector3(1, 0.1f, 1));
    }
    const double ours = MeasureMicroseconds([&] {
        for (const Ray& ray : rays) Physics::CastRay(ray, Length);
    });
    const double theirs = MeasureMicroseconds([&] {
        for (const Ray& ray : rays) {
            // Bullet casts between two points, so the length goes into the far end.
            btCollisionWorld::ClosestRayResultCallback nearest(ToBullet(ray.origin), ToBullet(ray.PointAt(Length)));
            bare.world.rayTest(nearest.m_rayFromWorld, nearest.m_rayToWorld, nearest);
        }
    });
    ReportAgainstYardstick("physics.ray_50m", ours / double(rays.size()), theirs / double(rays.size()));
}

// A thick cast along the aim, as target detection makes every frame.
BENCH(physics_sweep) {
    constexpr float Length = 200, Radius = 2;
    World world;
    ProvingGround ground(1000, 3000);
    BareWorld bare(ground);
    world.Step(Time::FixedStep);

    std::vector<Ray> rays(100);
    for (Ray& ray : rays) {
        // The centre starts 2.5 above the point, which leaves 0.5 between the ball and level
        // ground at the start.
        const Vector3 eye = ground.RandomPoint() + Directions::Up * (Radius + 0.5f);
        ray = Ray(eye, ground.random.OnUnitSphere() * Vector3(1, 0.05f, 1));
    }
    const double ours = MeasureMicroseconds([&] {
        for (const Ray& ray : rays) Physics::Sweep(Convex::Sphere(ray.origin, Radius), ray.direction, Length);
    });
    const btSphereShape ball(Radius);
    const double theirs = MeasureMicroseconds([&] {
        for (const Ray& ray : rays) {
            const btTransform from = ToBullet(ray.origin, {}), to = ToBullet(ray.PointAt(Length), {});
            btCollisionWorld::ClosestConvexResultCallback nearest(from.getOrigin(), to.getOrigin());
            bare.world.convexSweepTest(&ball, from, to, nearest);
        }
    });
    ReportAgainstYardstick("physics.sphere_sweep_200m", ours / double(rays.size()), theirs / double(rays.size()));
}

BENCH(physics_capsules) {
    World world;
    ProvingGround ground(1000, 3000);
    BareWorld bare(ground);
    std::vector<RandomWalker> walkers;
    std::deque<StockWalker> stockWalkers;
    // Each stock walker starts where its counterpart stands. The deque matters here too, as each
    // controller points to the ghost and capsule beside it.
    for (int i = 0; i < 60; ++i) stockWalkers.emplace_back(bare.world, walkers.emplace_back(ground).Position());

    const auto ourStep = [&] {
        for (RandomWalker& walker : walkers) walker.Step(ground);
        world.Step(Time::FixedStep);
    };
    const auto theirStep = [&] {
        for (StockWalker& walker : stockWalkers) walker.Step(ground);
    };
    // Both crowds land first.
    for (int i = 0; i < 100; ++i) {
        ourStep();
        theirStep();
    }
    // These figures are for one step of the whole crowd, not for one capsule.
    ReportAgainstYardstick("physics.60_capsules", MeasureMicroseconds(ourStep), MeasureMicroseconds(theirStep));
}

} // namespace Torvane
