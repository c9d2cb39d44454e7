#pragma once

#include "actors/ActorEntity.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class Animator;
class Fatality;
class Health;
class Label;
class PlayerController;

// A player's boost: it starts at 1 (100%) and grows with each downed enemy that the player finishes, by a step and
// the victim's own boost. It is the maximum of the extra health bar, shown over the player, sent by its owner.
class BoostController : public ActorComponent {
public:
    static constexpr uint8_t Uid = 0;
    static constexpr float BaseBoost = 1;

    Ref<PlayerController> owner;
    Ref<Label> textComponent;
    Ref<Animator> animatorComponent;
    Ref<SceneObject> parentTransform;
    RemoteSettableBool boostingActivate{"boosting_activate", true};
    RemoteSettableFloat levelBoosting{"level_boosting", 1};
    RemoteSettableFloat enemyBoostCoef{"enemy_boost_coef", 1};
    RemoteSettableFloat minPercentBoost{"min_percent_boost", 0};
    RemoteSettableFloat maxPercentBoost{"max_percent_boost", 10};
    Ref<Health> health;
    float currentBoost = 1;

    void Describe(Fields& f) override;
    void OnSendData(NetworkDataStream& stream) override;
    void OnReceiveData(NetworkDataStream& stream) override;
    void OnNetworkObjectInitialize() override;

    float CurrentBoost() const { return currentBoost; }
    void SetCurrentBoost(float value);
    void ResetBoost() { SetCurrentBoost(BaseBoost); }
    void UpdateBoostValue(Ref<Fatality> fatality);
    // Hides the indicator while its player is invisible.
    void ViewState(bool state);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

} // namespace Torvane
