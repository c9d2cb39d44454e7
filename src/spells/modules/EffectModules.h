#pragma once

#include "spells/modules/ExecutionLogic.h"

#include <vector>

namespace Torvane {

class EffectBase;
class SelfTargetAimer;
class SpellTargetAimer;

// Hands its effects to every receiver that its aimer finds.
class EffectSpawn : public StagedExecutionLogic {
public:
    std::vector<Ref<EffectBase>> effectPrefabs;
    Ref<SpellTargetAimer> targetAimer;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void Execute() override;
};

// Puts its effects on the caster; it may take them off when the stage ends, and end the cast once one of them goes.
class SelfEffectSpawn : public ExecutionLogic {
public:
    bool executeStart = true, executeUpdate = false;
    bool removeSpawnedEffectsOnTaskEnd = false;
    bool interruptOnEffectDestroying = false;
    std::vector<Ref<EffectBase>> effectPrefabs;
    Ref<SelfTargetAimer> selfTargetAimer;
    std::vector<Ref<EffectBase>> spawnedEffects;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void OnExecutionStart() override;
    void OnExecutionUpdate() override;
    void OnExecutionEnd() override { RemoveSpawnedEffects(); }
    void OnExecutionInterrupt() override { RemoveSpawnedEffects(); }
    void OnExecutionCancel() override { RemoveSpawnedEffects(); }

protected:
    void WhenDestroyed() override;

private:
    void Work(bool flag);
    void RemoveSpawnedEffects();
    void InterruptOnDestroy(Ref<EffectBase> effect);
    void StopListening();
};

// Friends get one set of effects and foes the other; the caster may take the friends' set too.
class TargetCategoriesEffectSpawn : public StagedExecutionLogic {
public:
    bool targetSelf = false;
    std::vector<Ref<EffectBase>> effectPrefabsForAlly, effectPrefabsForEnemy;
    Ref<SpellTargetAimer> targetAimer;

    void Describe(Fields& f) override;

private:
    void Execute() override;
};

} // namespace Torvane
