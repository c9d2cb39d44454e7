/*
 * Carries out the testers' actions on the local player and two tools that need no player. Keys
 * polled in `Update` and operations registered by name end in the same methods, so each method
 * looks up the local player itself and does nothing when a part it needs is absent. Health changes
 * go through the player's `health`, and god mode through the effect receiver, with the environment
 * as their source.
 */
#include "debug/cheats/Cheats.h"

#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"

namespace Torvane {

REGISTER(DebugCheats);
REGISTER(DebugHealthMethods);
REGISTER(DebugEnableController);
REGISTER(RemoteSettingsTestTool);

void DebugCheats::Describe(Fields& f) {
    f("cheatEnableKey", cheatEnableKey);
    f("debugEffects", debugEffects);
}

void DebugCheats::DescribeOperations(Operations& op) {
    // `SwitchCheats` has two overloads; the cast picks the one without arguments, which flips the
    // state.
    op("SwitchCheats", static_cast<void (DebugCheats::*)()>(&DebugCheats::SwitchCheats));
}

void DebugCheats::EnableCheats(bool state) {
    // Without an instance on the scene the call is dropped, and the wanted state is not remembered
    // for later.
    if (instance) instance->SwitchCheats(state);
}

void DebugCheats::WhenCreated() {
    // The first component created keeps `instance`. A later one removes only itself, not its
    // object, and returns before it can take the place over.
    if (instance && instance != this) {
        Log::Error("DebugCheats dublicate found! Destroying dublicate!");
        DestroyComponent();
        return;
    }
    instance = this;
}

void DebugCheats::Update() {
    if (cheatEnableKey.IsPressed()) SwitchCheats(!isCheatsEnable);
}

void DebugCheats::SwitchCheats(bool state) {
    const Ref<PlayerController> player = MatchLocalPlayer();
    // An unchanged state stops here, so the effects are not handed over twice by two calls with
    // true. Without a player or receiver `isCheatsEnable` also stays as it was, so the flag
    // changes only together with the call that gives or takes the effects.
    if (state == isCheatsEnable || !player || !player->effectReceiver) return;
    isCheatsEnable = state;
    const ImpactSourceRef source = ImpactSource::Environment(*player);
    if (state)
        player->effectReceiver->ReceiveEffects(debugEffects, source);
    else
        player->effectReceiver->RemoveSpawnedEffects(debugEffects, *source);
}

void DebugHealthMethods::Describe(Fields& f) {
    f("selfHealKey", selfHealKey);
    f("selfHealValue", selfHealValue);
    f("selfHitKey", selfHitKey);
    f("selfHitValue", selfHitValue);
    f("suicideKey", suicideKey);
    f("stackResolveKey", stackResolveKey);
    f("rescueKey", rescueKey);
}

void DebugHealthMethods::DescribeOperations(Operations& op) {
    op("SelfHeal", &DebugHealthMethods::SelfHeal);
    op("SelfHit", &DebugHealthMethods::SelfHit);
    op("Suicide", &DebugHealthMethods::Suicide);
    op("StackResolve", &DebugHealthMethods::StackResolve);
    op("Rescue", &DebugHealthMethods::Rescue);
}

void DebugHealthMethods::Update() {
    if (!MatchLocalPlayer()) return;
    // The keys are tested independently, so several actions may run in one frame, in this order.
    if (selfHealKey.IsPressed()) SelfHeal();
    if (selfHitKey.IsPressed()) SelfHit();
    if (suicideKey.IsPressed()) Suicide();
    if (stackResolveKey.IsPressed()) StackResolve();
    if (rescueKey.IsPressed()) Rescue();
}

void DebugHealthMethods::SelfHeal() {
    const Ref<PlayerController> player = MatchLocalPlayer();
    if (!player || !player->health) return;
    // The sign of the value decides the kind of impact: the default 99 is positive and so heals.
    Impact impact(ImpactSource::Environment(*player), selfHealValue);
    impact.impactLevel = ImpactLevel::AllHealth;
    player->health->ReceiveImpact(impact);
}

void DebugHealthMethods::SelfHit() {
    const Ref<PlayerController> player = MatchLocalPlayer();
    if (!player || !player->health) return;
    player->health->ReceiveImpact(Impact(ImpactSource::Environment(*player), selfHitValue));
}

void DebugHealthMethods::Suicide() {
    const Ref<PlayerController> player = MatchLocalPlayer();
    if (player && player->health) player->health->ApplyDeadlyImpact(ImpactSource::Environment(*player));
}

void DebugHealthMethods::StackResolve() {
    // Only the position is set; health and effects are left alone.
    if (const Ref<PlayerController> player = MatchLocalPlayer()) player->GetTransform()->SetPosition({0, 100, 0});
}

void DebugHealthMethods::Rescue() {
    const Ref<PlayerController> player = MatchLocalPlayer();
    if (player && player->health) player->health->Rescue(BattleManager::EnvironmentImpactSource());
}

void DebugEnableController::Describe(Fields& f) {
    f("firstKey", firstKey);
    f("secondKey", secondKey);
    f("debugs", debugs);
    f("isDebugEnabled", isDebugEnabled);
}

void DebugEnableController::DescribeOperations(Operations& op) {
    op("Toggle", static_cast<void (DebugEnableController::*)()>(&DebugEnableController::Toggle));
}

// Applies the configured flag once, so that the listed components agree with it before the first
// key press.
void DebugEnableController::WhenStarted() { Toggle(isDebugEnabled); }

void DebugEnableController::Update() {
    // The first key must be held while the second goes down. With the defaults, Space pressed
    // under a held Left Control flips the list once, and holding both does not flip it again.
    if (Input::KeyHeld(firstKey) && Input::KeyDown(secondKey)) Toggle(!isDebugEnabled);
}

void DebugEnableController::Toggle(bool enable) {
    isDebugEnabled = enable;
    // The flag is stored even for an empty list, and empty entries are skipped, so a missing
    // component does not keep the rest from switching.
    for (const Ref<Component>& component : debugs)
        if (component) component->SetEnabled(enable);
}

void RemoteSettingsTestTool::Describe(Fields& f) {
    f("testBool", testBool);
    f("testInt", testInt);
    f("testFloat", testFloat);
    f("testString", testString);
    f("testString2", testString2);
}

void RemoteSettingsTestTool::OutputValues() const {
    Log::Info(testBool.ToString());
    Log::Info(testInt.ToString());
    Log::Info(testFloat.ToString());
    Log::Info(testString.ToString());
    Log::Info(testString2.ToString());
}

void RemoteSettingsTestTool::Update() {
    // With A and S pressed in the same frame, the values are printed before the settings are asked
    // for again.
    if (Input::KeyDown(KeyCode::A)) OutputValues();
    if (Input::KeyDown(KeyCode::S)) RemoteSettingsLinker::LoadRemoteSettings();
}

} // namespace Torvane
