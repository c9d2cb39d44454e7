/*
 * Works out a shot's direction from the caster's aim ray, then bends it by random spread or by a
 * repeating pattern of left, ahead and right. Each finder waits for its spell to be initiated,
 * since the aim detector is looked up on the spell's owner. From then on every direction starts at
 * OriginDirection, and the subclasses shake or turn what it gives. The pattern finder keeps its
 * place between calls, so asking it for a direction also moves it on.
 */
#include "spells/direction/ProjectileSpawnDirectionFinder.h"

#include "actors/ActorEntity.h"
#include "actors/aim/TargetDetection.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "spells/casting/Spell.h"

#include <algorithm>
#include <charconv>

namespace Torvane {

REGISTER(OriginSpawnDirectionFinder);
REGISTER(SpreadedOriginSpawnDirectionFinder);
REGISTER(TriangleProjectileSpawnDirectionFinder);

void ProjectileSpawnDirectionFinder::Describe(Fields& f) { f("spell", spell); }

void ProjectileSpawnDirectionFinder::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

void ProjectileSpawnDirectionFinder::WhenCreated() {
    if (spell) initWait = spell->onInitiated.WaitEvent(this, &ProjectileSpawnDirectionFinder::OnSpellInit);
}

void ProjectileSpawnDirectionFinder::WhenDestroyed() {
    if (spell) spell->onInitiated.StopWaitEvent(std::exchange(initWait, Subscription::None));
}

void ProjectileSpawnDirectionFinder::OnSpellInit() {
    // Ends the wait before Init, so the set-up runs once. The handle becomes None in the same
    // step, which keeps WhenDestroyed from handing back the spent one.
    spell->onInitiated.StopWaitEvent(std::exchange(initWait, Subscription::None));
    Init();
}

void ProjectileSpawnDirectionFinder::Init() {
    // Cleared first, so that a missing spell or a caster without a detector leaves null here, and
    // OriginDirection falls back to the forward axis.
    raycastDetector = nullptr;
    if (const Ref<ActorEntity> caster = spell ? spell->ImpactOwnerActor() : nullptr)
        caster->TryGetActorComponent(raycastDetector);
}

Vector3 ProjectileSpawnDirectionFinder::OriginDirection() const {
    // A caster without an aim ray shoots the way that its spell faces.
    if (!raycastDetector || !spell) return GetTransform()->Forward();
    const Ray& ray = raycastDetector->raycastRay;
    const Vector3 aim = ray.direction;
    std::optional<Vector3> hitPoint;
    if (raycastDetector->IsHit())
        hitPoint = raycastDetector->LastHits().front().point;
    else if (const auto hit = Physics::CastRay(ray, 1000, {raycastDetector->layerMask, TriggerMode::Ignore}))
        hitPoint = hit->point;
    if (!hitPoint) return aim;
    // The cast point need not lie on the aim ray, and the gap matters most for close hits. With a
    // ray from (0,0,0) along (0,0,1) and a cast point at (1,0,0), a hit at (0,0,5) is 11.3 degrees
    // off and the shot goes to it; a hit at (0,0,2) is 26.6 degrees off, above 20, and the shot
    // keeps the aim.
    const Vector3 toHit = Normalized(*hitPoint - spell->CastPoint());
    return Angle(aim, toHit) > MaxAngleDeviation ? aim : toHit;
}

void SpreadedOriginSpawnDirectionFinder::Describe(Fields& f) {
    OriginSpawnDirectionFinder::Describe(f);
    f("spreadingDistanceX", spreadingDistanceX);
    f("spreadingDistanceY", spreadingDistanceY);
    f("spreadingChance", spreadingChance);
}

Vector3 SpreadedOriginSpawnDirectionFinder::CalculateProjectileDirection() {
    Vector3 direction = OriginDirection();
    if (Random::Value() >= spreadingChance) return direction;
    direction.x += Random::Range(-spreadingDistanceX, spreadingDistanceX);
    direction.y += Random::Range(-spreadingDistanceY, spreadingDistanceY);
    direction.z += Random::Range(-spreadingDistanceX, spreadingDistanceX);
    // The offsets change the length, so it is brought back to 1: (0,0,1) shaken to (0.2,0.1,1)
    // becomes about (0.195,0.098,0.976).
    return Normalized(direction);
}

void TriangleProjectileSpawnDirectionFinder::Describe(Fields& f) {
    ProjectileSpawnDirectionFinder::Describe(f);
    f("rotateAngle", rotateAngle);
    f("shootingPaternString", shootingPaternString);
}

void TriangleProjectileSpawnDirectionFinder::WhenCreated() {
    ProjectileSpawnDirectionFinder::WhenCreated();
    LoadPattern();
}

void TriangleProjectileSpawnDirectionFinder::LoadPattern() {
    shootingPatern.clear();
    if (shootingPaternString.empty()) return;
    std::string_view rest = shootingPaternString;
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view token = rest.substr(0, slash);
        int value = 0;
        // from_chars stops at the first character that is no digit, so the end is checked as well:
        // "1x" reads as 1 but is skipped. An empty part, as in "2//3", is skipped with the same
        // warning.
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error != std::errc() || end != token.data() + token.size() || value < 1 || value > 3)
            Log::Warning("[{0}] The shooting pattern \"{1}\" has a part \"{2}\" that is no direction: skipped",
                         Host()->Name(), shootingPaternString, std::string(token));
        else
            shootingPatern.push_back(SpawnDirection(value));
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    if (!shootingPatern.empty()) currentDirection = shootingPatern.front();
}

Vector3 TriangleProjectileSpawnDirectionFinder::CalculateProjectileDirection() {
    const Vector3 direction = OriginDirection();
    // Without a pattern there is no fan: the shot flies straight.
    if (shootingPatern.empty()) return direction;
    Vector3 result = direction;
    switch (currentDirection) {
    case SpawnDirection::Right: result = AngleAxis(rotateAngle, Directions::Up) * direction; break;
    case SpawnDirection::Left: result = AngleAxis(-rotateAngle, Directions::Up) * direction; break;
    case SpawnDirection::Forward: break;
    }
    // From the first place of the current value, so that a repeated value holds the fan there.
    const auto at = std::find(shootingPatern.begin(), shootingPatern.end(), currentDirection);
    // With "2/1/3" the calls give ahead, left, right and then ahead again, as the last place wraps
    // to the first.
    currentDirection =
        at == shootingPatern.end() || std::next(at) == shootingPatern.end() ? shootingPatern.front() : *std::next(at);
    return result;
}

} // namespace Torvane
