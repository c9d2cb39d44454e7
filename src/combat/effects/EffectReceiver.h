#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "combat/targets/ITargetable.h"

#include <typeinfo>
#include <vector>

namespace Torvane {

class Collider;
class EffectBase;
class Health;
class SnapController;
struct MoveForceBlocker;

// The part through which an actor takes effects, and its face as a target. Every effect enters by `ReceiveEffect`,
// which filters it and creates it on the peer that owns the actor, directly or through that peer.
class EffectReceiver : public ActorComponent, public ITargetable {
public:
    Ref<Transform> effectParent;
    Event<Ref<EffectBase>> OnEffectAdded;
    Event<Ref<EffectBase>> OnEffectRemove;
    Event<Ref<EffectReceiver>> LoseTargetableAbility;
    bool isSnappable = true;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    void ReceiveEffect(Ref<EffectBase> effectTemplate, const ImpactSourceRef& source);
    void ReceiveEffects(const std::vector<Ref<EffectBase>>& templates, const ImpactSourceRef& source);
    void RpcReceiveEffect(std::string templateName, TaggedValue sourceData);
    Ref<EffectBase> AddEffectFromPrefab(Ref<EffectBase> effectTemplate, const ImpactSourceRef& source);

    // From the newest: destroys instances of exactly this class, the first only unless `removeAll`.
    template <class T> void RemoveEffect(bool removeAll) { RemoveEffect(typeid(T), removeAll); }
    void RemoveEffect(const std::type_info& type, bool removeAll);
    std::vector<Ref<EffectBase>> FindEffects(const EffectBase& effectTemplate, const ImpactSource& source) const;
    void RemoveSpawnedEffect(const EffectBase& effectTemplate, const ImpactSource& source);
    void RemoveSpawnedEffects(const std::vector<Ref<EffectBase>>& templates, const ImpactSource& source);
    void RemoveAllEffects();
    const std::vector<Ref<EffectBase>>& Effects() const { return effects; }
    // The running instances of exactly this class, oldest first.
    template <class T> std::vector<Ref<T>> FindEffectsOfClass() const {
        std::vector<Ref<T>> found;
        for (const Ref<EffectBase>& effect : effects)
            if (effect && IsExactly(*effect, typeid(T))) found.push_back(effect.template As<T>());
        return found;
    }

    // On the owner only: each token counts until its own removal, and one token may be added twice.
    void AddImmunityModifier(const Shared<MoveForceBlocker>& token);
    void RemoveImmunityModifier(const Shared<MoveForceBlocker>& token);
    bool IsImmunity() const { return isImmunity; }

    static bool IsExactly(const EffectBase& effect, const std::type_info& type);
    // The receiver of the actor that a collider belongs to, as a hitbox or a trigger meets it; null for scenery.
    static Ref<EffectReceiver> Of(const Ref<Collider>& collider);

    bool CanBeTargeted() const override;
    Vector3 GetTargetPosition() override;
    Ref<Transform> TransformComponent() const override { return GetTransform(); }
    Ref<Transform> GetSpanPointTransform(SnapPointType type) override;
    int SnapableNetId() const override { return NetId(); }

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnSendData(NetworkDataStream& stream) override;
    void OnReceiveData(NetworkDataStream& stream) override;

private:
    bool Refuses(const EffectBase& effectTemplate) const;
    void OnEffectDestroyed(Ref<EffectBase> effect);
    void OnDied();

    std::vector<Ref<EffectBase>> effects;
    std::vector<Shared<MoveForceBlocker>> immunityModifiers;
    bool isImmunity = false;
    Ref<SnapController> snapController;
    Ref<Health> health;
};

} // namespace Torvane
