/*
 * Turns a spell's area into the effect receivers it reaches, worked out afresh on each call. The
 * sphere passes its filters to TargetFinder around the cast point, while the cone lays out its own
 * boxes, overlaps them through Physics and sifts the hits for the caster, repeats and sight. In
 * both, the single-target form takes the first entry of the list. Level and caster come from the
 * spell, so without one both lists are empty.
 */
#include "spells/aiming/AreaTargetAimers.h"

#include "actors/ActorEntity.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/targets/TargetFinder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "match/MatchHubs.h"
#include "shell/data/LayersManager.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"

#include <algorithm>

namespace Torvane {

REGISTER(SphereAoeTargetAimer);
REGISTER(ConeAoeTargetAimer);

void SphereAoeTargetAimer::Describe(Fields& f) {
    SpellTargetAimer::Describe(f);
    f("includeOwner", includeOwner);
    f("checkDirectVision", checkDirectVision);
    f("radiusDependsFromCharge", radiusDependsFromCharge);
    f("ignorePlayersAsObstacles", ignorePlayersAsObstacles);
    f("aoeRadius", aoeRadius);
}

float SphereAoeTargetAimer::Radius() const {
    if (!spell) return aoeRadius.baseValue;
    float radius = aoeRadius.GetLeveledValue(spell->Level());
    if (radiusDependsFromCharge && spell->GetPreparation()) radius *= spell->GetPreparation()->Charge();
    return radius;
}

std::vector<Ref<EffectReceiver>> SphereAoeTargetAimer::GetTargets() {
    if (!spell) return {};
    TargetFinderQuery query(spell->GetImpactOwner());
    query.includeOwner = includeOwner;
    query.checkTargetDirectVision = checkDirectVision;
    query.ignorePlayersAsObstacles = ignorePlayersAsObstacles;
    return TargetFinder::OverlapSphere(query, spell->CastPoint(), Radius());
}

Ref<EffectReceiver> SphereAoeTargetAimer::GetTarget() {
    const std::vector<Ref<EffectReceiver>> targets = GetTargets();
    return targets.empty() ? nullptr : targets.front();
}

void ConeAoeTargetAimer::Describe(Fields& f) {
    SpellTargetAimer::Describe(f);
    f("range", range);
    f("width", width);
    f("startingWidth", startingWidth);
    f("boxsCount", boxsCount);
}

// Receivers are appended box by box as they are found, so the order follows the boxes outward;
// within one box it is whatever order the overlap returned.
std::vector<Ref<EffectReceiver>> ConeAoeTargetAimer::GetTargets() {
    const int count = boxsCount;
    if (count < 1 || !spell) return {};
    const int level = spell->Level();
    // Width grows evenly from the first box to the last: a starting width of 1, a full width of 5
    // and 5 boxes give a step of 1 and widths 1, 2, 3, 4, 5.
    const float fullWidth = width.GetLeveledValue(level), start = startingWidth.GetLeveledValue(level);
    const float length = range.GetLeveledValue(level);
    // A single box spans the whole length at the starting width.
    const float widthStep = count > 1 ? (fullWidth - start) / float(count - 1) : 0;
    const float depth = count > 1 ? length / float(count - 1) : length;

    const Ref<LayersManager> layers = MatchLayers();
    const LayerMask enemyMask = layers ? layers->enemy : LayerMask::All();
    const LayerMask environmentMask = layers ? layers->environment : LayerMask();
    const Ref<Transform> transform = GetTransform();
    const Vector3 forward = transform->Forward();

    const Ref<ActorEntity> caster = spell->ImpactOwnerActor();
    const int casterId = caster ? caster->NetId() : -1;
    Ref<EffectReceiver> casterReceiver;
    if (caster) caster->TryGetActorComponent(casterReceiver);
    // Sight is judged from the caster's head, failing that from the caster's position, and failing
    // that from this object's own.
    const Ref<Transform> head = casterReceiver ? casterReceiver->GetSpanPointTransform(SnapPointType::Head) : nullptr;
    const Vector3 eye = head ? head->Position() : (caster ? caster->GetTransform()->Position() : transform->Position());

    std::vector<Ref<EffectReceiver>> result;
    std::vector<Ref<Collider>> colliders;
    for (int i = 0; i < count; ++i) {
        const Vector3 size(start + widthStep * float(i), transform->LocalScale().y, depth);
        // The extra half depth puts the near face, not the middle, of box 0 at the object.
        const Vector3 centre = transform->Position() + forward * (depth * float(i)) + forward * depth * 0.5f;
        Physics::Overlap(Convex::Box(centre, size / 2.f, transform->Rotation()), colliders, enemyMask);
        for (const Ref<Collider>& collider : colliders) {
            const Ref<EffectReceiver> receiver = EffectReceiver::Of(collider);
            if (!receiver || receiver->NetId() == casterId) continue;
            // A receiver can own several colliders or stand across two boxes, yet must be listed
            // once.
            if (std::find(result.begin(), result.end(), receiver) != result.end()) continue;
            const Vector3 aimAt = collider->GetTransform()->Position() + Vector3(0, 1, 0);
            // A blocked line drops this collider alone; another collider of the same receiver may
            // still let it in.
            if (Physics::CastLine(eye, aimAt, environmentMask)) continue;
            result.push_back(receiver);
        }
    }
    return result;
}

Ref<EffectReceiver> ConeAoeTargetAimer::GetTarget() {
    const std::vector<Ref<EffectReceiver>> targets = GetTargets();
    return targets.empty() ? nullptr : targets.front();
}

} // namespace Torvane
