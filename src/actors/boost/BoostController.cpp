/*
 * Keeps a player's boost figure and passes each change on to the label, the animation and the
 * extra health bar. Changes come from the start of the game, a finished enemy or the owner's
 * network data, and all of them go through SetCurrentBoost. With boosting switched off, the
 * indicator is hidden at creation and the figure stays as it is.
 */
#include "actors/boost/BoostController.h"

#include "actors/player/PlayerController.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "net/replication/values/NetworkDataStream.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(BoostController);

void BoostController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("owner", owner);
    f("textComponent", textComponent);
    f("animatorComponent", animatorComponent);
    f("parentTransform", parentTransform);
    f("boostingActivate", boostingActivate);
    f("levelBoosting", levelBoosting);
    f("enemyBoostCoef", enemyBoostCoef);
    f("minPercentBoost", minPercentBoost);
    f("maxPercentBoost", maxPercentBoost);
}

void BoostController::WhenCreated() {
    ActorComponent::WhenCreated();
    if (!boostingActivate.value) {
        if (parentTransform) parentTransform->SetActive(false);
        return;
    }
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &BoostController::ResetBoost);
    if (const Ref<FatalityHandler> handler = owner ? owner->fatalityHandler : nullptr)
        handler->OnDestroyFatality.Add(this, &BoostController::UpdateBoostValue);
    health = GetActorComponent<Health>();
}

void BoostController::WhenDestroyed() {
    // Creation subscribed to nothing when boosting was off, so there is nothing to undo.
    if (!boostingActivate.value) return;
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &BoostController::ResetBoost);
    if (const Ref<FatalityHandler> handler = owner ? owner->fatalityHandler : nullptr)
        handler->OnDestroyFatality.RemoveAll(this);
}

void BoostController::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    SetCurrentBoost(BaseBoost);
}

void BoostController::SetCurrentBoost(float value) {
    // A value within 0.00001 of the current one is ignored, so repeated network data neither
    // replays the animation nor resets the bar's maximum.
    if (!boostingActivate.value || std::abs(value - currentBoost) < 1e-5f) return;
    currentBoost = value;
    // Six figures at most, so that a boost such as 9.9 reads 990% and not the float's 989.99994%.
    if (textComponent) textComponent->SetText(fmt::format("{0:g}%", currentBoost * 100));
    if (animatorComponent) animatorComponent->Play("update");
    if (health) health->extraHealthBar.OverrideMaxHealthPoints(currentBoost);
}

// Only the owner counts the finish: the others take his figure with his data, and adding it again on a copy that
// already has it would count the finish twice there.
void BoostController::UpdateBoostValue(Ref<Fatality> fatality) {
    if (!IsExecutedHere()) return;
    const Ref<Health> victim = fatality ? fatality->Target() : nullptr;
    const Ref<BoostController> victimBoost = victim ? victim->FindComponent<BoostController>() : nullptr;
    if (!victimBoost) return;
    // The victim's boost counts only by what it has above 1 after the coefficient. With the
    // default step and coefficient, a player at 1 who finishes a victim at 1 gets 1 + 1 + (1 - 1)
    // = 2, and one at 2.5 gives 3.5.
    const float gained = currentBoost + levelBoosting.value + (victimBoost->currentBoost * enemyBoostCoef.value - 1);
    // std::clamp requires that the upper bound is not below the lower one. The bounds are tuned
    // separately, so the upper one is raised to the minimum if they cross.
    SetCurrentBoost(std::clamp(gained, minPercentBoost.value, std::max(minPercentBoost.value, maxPercentBoost.value)));
}

void BoostController::ViewState(bool state) {
    // Components are switched rather than the parent object, and images under inactive objects are
    // included so that they have the right state when their object is activated.
    if (parentTransform)
        for (const Ref<Image>& image : parentTransform->FindAllInChildren<Image>(Inactive::Include))
            image->SetEnabled(state);
    if (textComponent) textComponent->SetEnabled(state);
}

void BoostController::OnSendData(NetworkDataStream& stream) {
    ActorComponent::OnSendData(stream);
    if (boostingActivate.value) stream.Send(Uid, currentBoost);
}

void BoostController::OnReceiveData(NetworkDataStream& stream) {
    ActorComponent::OnReceiveData(stream);
    // Receive fills this in, and the figure is applied only when it reports success. Going through
    // SetCurrentBoost refreshes the label and the bar on the copies too.
    float value = currentBoost;
    if (boostingActivate.value && stream.Receive(Uid, value)) SetCurrentBoost(value);
}

} // namespace Torvane
