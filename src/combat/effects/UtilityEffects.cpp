#include "combat/effects/UtilityEffects.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/targets/TargetFinder.h"

namespace Torvane {

REGISTER(CleansingEffect);
REGISTER(AreaCastEffect);

void CleansingEffect::Activate() {
    EffectBase::Activate();
    const std::vector<Ref<EffectBase>> running = effectReceiver->Effects();
    for (const Ref<EffectBase>& effect : running)
        if (effect && effect->IsNegative()) effect->DestroyEffect();
}

void AreaCastEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("radius", radius);
    f("levelRadius", levelRadius);
    f("effects", effects);
}

std::vector<StatDescription> AreaCastEffect::GetStatsDescriptions() const { return {{"Radius", radius, levelRadius}}; }

void AreaCastEffect::InitComponents() {
    EffectBase::InitComponents();
    leveledRadius = radius + levelRadius * float(Level());
}

void AreaCastEffect::Activate() {
    EffectBase::Activate();
    const TargetFinderQuery query(impactSource->impactOwner);
    for (const Ref<EffectReceiver>& target :
         TargetFinder::OverlapSphere(query, GetTransform()->Position(), leveledRadius))
        target->ReceiveEffects(effects, impactSource);
}

} // namespace Torvane
