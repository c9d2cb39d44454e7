/*
 * Plays a finisher on a victim and deals the deadly blow partway through. FatalityHandler
 * announces the preparation and the finisher locally and to the other peers by RPC; each peer then
 * creates its own copy of the prefab from FatalityLibrary and calls Init. Init notes the victim's
 * pose, sets the kill and end times, and starts one routine for the show and one for the kill. A
 * rescue or resurrection before the kill interrupts the show, and both ways of ending pass through
 * DestroyFatality. The components at the end answer the handler's events with effects and visuals.
 */
#include "combat/fatality/Fatality.h"

#include "actors/interaction/Interactions.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/render/materials/Texture.h"
#include "foundation/helpers/Dice.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/data/GameData.h"
#include "visuals/skins/SnapPointType.h"

namespace Torvane {

REGISTER(Fatality);
REGISTER(FatalityLightning);
REGISTER(BlackHole1);
REGISTER(BlackHole2);
REGISTER(FatalityLibrary);
REGISTER(FatalityHandler);
REGISTER(FatalityBufferHandler);
REGISTER(FatalityHandlerVfxSlot);

namespace {

// One tick is 100 nanoseconds; the timestamps in this code are compared in this unit.
constexpr int64_t TicksPerSecond = 10'000'000;

int64_t ServerNow() {
    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    // Without a session the local clock stands in, scaled to the same ticks so that the time
    // checks work unchanged.
    return session ? session->ServerTimestamp() : int64_t(Time::PreciseNow() * TicksPerSecond);
}

// Each axis is drawn on its own between -extent and extent. The black holes use the result as a
// spin per second.
Vector3 RandomAxes(float extent) {
    return {Dice::RandomFloat(-extent, extent), Dice::RandomFloat(-extent, extent), Dice::RandomFloat(-extent, extent)};
}

} // namespace

void Fatality::Describe(Fields& f) {
    f("impactDataId", impactDataId);
    f("type", type);
    f("fatalityIco", fatalityIco);
    f("fxPrefab", fxPrefab);
    f("lifeTime", lifeTime);
    f("playerKillTime", playerKillTime);
    f("fxOffset", fxOffset);
    f("fxRotation", fxRotation);
}

Shared<ImpactData> Fatality::GetImpactData() const { return impactSource ? impactSource->GetImpactData() : nullptr; }

void Fatality::Init(Ref<Health> victim, int64_t startServerTimestamp) {
    const Shared<ImpactOwner> downer =
        victim && victim->LastPreDeathImpactSource ? victim->LastPreDeathImpactSource->impactOwner : nullptr;
    // The finisher's impact belongs to whoever brought the victim down, taken from the last impact
    // before death, and has no owner when that is not known.
    impactSource = MakeShared<ImpactSource>(impactDataId, downer, ImpactSourceType::Fatality);
    target = victim;
    const Ref<Transform> body = target->GetTransform();
    // Kept because the show moves and turns the body; WhenDestroyed puts it back to this pose.
    targetOriginPosition = body->Position();
    targetOriginRotation = body->Rotation();
    if (fxPrefab) {
        fxEffect = Instantiate(fxPrefab, targetOriginPosition + fxOffset, targetOriginRotation * Euler(fxRotation));
    }
    fatalityStartServerTimestamp = startServerTimestamp;
    // A playerKillTime of 2.5 becomes 25,000,000 ticks after the start. It needs to be shorter
    // than lifeTime, because the end of the show also stops the kill routine.
    playerKillServerTimestamp = startServerTimestamp + int64_t(playerKillTime * TicksPerSecond);
    fatalityEndServerTimestamp = startServerTimestamp + int64_t(lifeTime * TicksPerSecond);
    // The routines read the victim, the visual and the three timestamps, so all of these are set
    // before either one starts.
    show = StartRoutine(FatalityCoroutine());
    kill = StartRoutine(KillCoroutine());
    isInitiated = true;
}

double Fatality::FatalityTimePassed() const {
    // A start of 0 means that Init has not run. The time passed is then 0, and the two checks
    // below answer false.
    return fatalityStartServerTimestamp ? double(ServerNow() - fatalityStartServerTimestamp) / TicksPerSecond : 0;
}

bool Fatality::IsFatalityEndTimePassed() const {
    return fatalityStartServerTimestamp && ServerNow() > fatalityEndServerTimestamp;
}

bool Fatality::IsPlayerKillTimePassed() const {
    return fatalityStartServerTimestamp && ServerNow() > playerKillServerTimestamp;
}

Routine Fatality::FatalityCoroutine() {
    OnStart();
    while (true) {
        // The end is checked before the victim, so a show that has run its full time reports Ended
        // even if the victim's object is gone by then.
        if (IsFatalityEndTimePassed()) {
            OnEnd();
            co_return;
        }
        // A victim whose object has gone ends the show.
        if (!target) {
            InterruptFatality();
            co_return;
        }
        OnUpdate();
        co_await NextFrame();
    }
}

// Subclasses draw their spin and starting point first and call this last, because Started tells
// the listeners that the show is running.
void Fatality::OnStart() {
    if (target) {
        // Only what the bars take is cancelled: listeners still see the blow that was dealt.
        immunity = target->ModifyImpact.Add(this, [](Ref<Health>, Impact& impact) { impact.SetCurrentValue(0); });
        target->Rescued.Add(this, &Fatality::OnTargetSaved);
        target->Resurrected.Add(this, &Fatality::OnTargetSaved);
        watching = true;
    }
    Started(this);
}

void Fatality::OnTargetSaved(Ref<Health>, ImpactSourceRef) { InterruptFatality(); }

void Fatality::StopWatching() {
    // The exchange clears the flag even when the victim is gone, so further calls do nothing. Both
    // KillCoroutine and DestroyFatality come through here.
    if (!std::exchange(watching, false) || !target) return;
    target->Rescued.RemoveAll(this);
    target->Resurrected.RemoveAll(this);
}

Routine Fatality::KillCoroutine() {
    while (!IsPlayerKillTimePassed()) co_await NextFrame();
    // From the kill time on, a rescue or resurrection no longer interrupts the show, which plays
    // on to its end.
    StopWatching();
    // The check leaves alone a victim who has already died some other way.
    if (target && !target->IsDead()) target->ApplyDeadlyImpact(impactSource);
}

void Fatality::InterruptFatality() {
    // Raised while the finisher and its visual still exist, so listeners can read them; OnEnd
    // keeps the same order.
    Interrupted(this);
    DestroyFatality();
}

void Fatality::OnEnd() {
    Ended(this);
    DestroyFatality();
}

void Fatality::StopRoutines() {
    StopRoutine(show);
    StopRoutine(kill);
}

void Fatality::DestroyFatality() {
    // Removed by its own subscription handle, so that the victim takes damage again once the show
    // is over.
    if (target) target->ModifyImpact.Remove(immunity);
    immunity = Subscription::None;
    StopWatching();
    // FatalityCoroutine can be the caller here, by way of OnEnd or InterruptFatality, which is why
    // it returns straight after those calls.
    StopRoutines();
    if (fxEffect) fxEffect->Destroy();
    Host()->Destroy();
}

void Fatality::WhenDestroyed() {
    // The restore belongs here and not in DestroyFatality, so it also covers a finisher whose
    // object is destroyed from elsewhere.
    if (target) {
        target->GetTransform()->SetPosition(targetOriginPosition);
        target->GetTransform()->SetRotation(targetOriginRotation);
    }
    Destroyed(this);
}

void BlackHole1::Describe(Fields& f) {
    Fatality::Describe(f);
    f("rotate", rotate);
}

void BlackHole1::OnStart() {
    rotate = RandomAxes(100);
    Fatality::OnStart();
}

void BlackHole1::OnUpdate() {
    if (!target) return StopRoutines();
    if (!fxEffect) return;
    const Ref<Transform> body = target->GetTransform();
    // Pulls the body towards the visual by a share of the gap that is left: at 60 frames a second,
    // 10/60 closes a sixth of it each frame.
    body->SetPosition(Lerp(body->Position(), fxEffect->GetTransform()->Position(), Time::Delta() * 10));
    // Multiplying on the right turns the body about its own axes, which themselves turn as it
    // spins.
    body->SetRotation(body->Rotation() * Euler(rotate * Time::Delta()));
}

void BlackHole2::Describe(Fields& f) {
    Fatality::Describe(f);
    f("rotate", rotate);
    f("step", step);
}

void BlackHole2::OnStart() {
    rotate = RandomAxes(10);
    // The body chases this moving point, not the hole itself; OnUpdate shifts the point and the
    // body lags behind it.
    if (fxEffect) finalPosition = fxEffect->GetTransform()->Position();
    Fatality::OnStart();
}

void BlackHole2::OnUpdate() {
    if (!target) return StopRoutines();
    const double passed = FatalityTimePassed();
    // Once set, the flag stays set: the point rises for the first second and sinks from then on.
    if (passed > 1) state = true;
    if (state) {
        // A fixed amount per frame, not per second: at 60 frames a second the point drops 30 units
        // in a second.
        finalPosition.y -= 0.5f;
    } else {
        finalPosition.y += step;
        // The rise slows down frame by frame. A step of 0.01 would last about 20 frames and lift
        // the point by about 0.105 in total.
        if (step > 0) step -= 0.0005f;
    }
    const Ref<Transform> body = target->GetTransform();
    body->SetPosition(Lerp(body->Position(), finalPosition, Time::Delta() * 10));
    body->SetRotation(body->Rotation() * Euler(rotate * Time::Delta()));
    // Half a second after the fall begins, the hole starts to shrink towards nothing, by a share
    // of its current size each frame.
    if (passed > 1.5 && fxEffect) {
        const Ref<Transform> hole = fxEffect->GetTransform();
        hole->SetLocalScale(Lerp(hole->LocalScale(), Vector3(), Time::Delta() * 10));
    }
}

void FatalityLibrary::Describe(Fields& f) { f("fatalityList", fatalityList); }

void FatalityLibrary::Init() {
    // Emptied first, so that Init can be run again after the list has changed. Find has nothing to
    // return until Init has run.
    fatalityDictionary.clear();
    for (const Ref<Fatality>& fatality : fatalityList) {
        if (!fatality) continue;
        // try_emplace keeps the entry that is already there, so with two prefabs of one type the
        // earlier in the list is used and the later is only logged.
        if (!fatalityDictionary.try_emplace(fatality->type, fatality).second)
            Log::Warning("Duplicate prefab: [{0}]", EnumName(fatality->type));
    }
}

Ref<Fatality> FatalityLibrary::Find(FatalityType type) const {
    const auto found = fatalityDictionary.find(type);
    if (found != fatalityDictionary.end() && found->second) return found->second;
    Log::Error("[FatalityLibrary] FatalityType [{0}] prefab not founded!", EnumName(type));
    return nullptr;
}

void FatalityHandler::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("chosenFatalityType", chosenFatalityType);
    f("OnStartPrepareFatality", OnStartPrepareFatality);
    f("OnInterruptPrepareFatality", OnInterruptPrepareFatality);
    f("OnEndPrepareFatality", OnEndPrepareFatality);
}

void FatalityHandler::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("RpcStartPrepareFatality", &FatalityHandler::RpcStartPrepareFatality);
    rpc("RpcInterruptPrepareFatality", &FatalityHandler::RpcInterruptPrepareFatality);
    rpc("RpcStartApplyFatality", &FatalityHandler::RpcStartApplyFatality);
}

void FatalityHandler::StartPrepareFatality(FatalityInteraction& target) {
    const float time = target.interactionTime.value;
    // The local event is raised directly, since the RPC goes only to the others. The interrupt and
    // the finisher itself follow the same pattern.
    OnStartPrepareFatality(time);
    Rpc("RpcStartPrepareFatality", RpcTargets::Others, time);
}

void FatalityHandler::InterruptPrepareFatality(FatalityInteraction&) {
    OnInterruptPrepareFatality();
    Rpc("RpcInterruptPrepareFatality", RpcTargets::Others);
}

void FatalityHandler::StartApplyFatality(FatalityInteraction& target) {
    const Ref<Health> victim = target.GetHealth();
    if (!victim) return;
    HandleStartApplyFatality(chosenFatalityType, victim);
    // Only the type and the victim's network id are sent; each receiver finds its own victim and
    // prefab from them.
    Rpc("RpcStartApplyFatality", RpcTargets::Others, uint8_t(chosenFatalityType), victim->NetId());
}

void FatalityHandler::RpcStartPrepareFatality(float preparationTime) {
    if (IsRpcFromOwner()) OnStartPrepareFatality(preparationTime);
}

void FatalityHandler::RpcInterruptPrepareFatality() {
    if (IsRpcFromOwner()) OnInterruptPrepareFatality();
}

// A finisher whose type or victim this peer does not know is logged and left out.
void FatalityHandler::RpcStartApplyFatality(uint8_t type, int targetNetId) {
    if (!IsRpcFromOwner()) return;
    // The byte comes from another peer, so it is checked against the enum before it is used as a
    // type.
    if (!IsDefined(FatalityType(type))) return Log::Error("[FatalityHandler] Unknown finisher type {0}", int(type));
    const Ref<Health> victim = NetworkBehaviour::FindNetworkBehaviour<Health>(targetNetId);
    if (!victim) return Log::Warning("[FatalityHandler] The victim {0} of a finisher is not here", targetNetId);
    HandleStartApplyFatality(FatalityType(type), victim);
}

void FatalityHandler::HandleStartApplyFatality(FatalityType type, const Ref<Health>& target) {
    // Raised before the prefab is looked up, so the preparation visuals stop even when no finisher
    // can be created.
    OnEndPrepareFatality();
    const Ref<GameData> data = GameData::Current();
    const Ref<Fatality> prefab = data && data->fatalityLibrary ? data->fatalityLibrary->Find(type) : nullptr;
    if (!prefab) return;
    const Ref<Fatality> fatality =
        Instantiate(prefab, target->GetTransform()->Position(), target->GetTransform()->Rotation());
    // Listeners and currentFatality are set before Init, because Init starts the routine that
    // raises Started, and a later subscription could miss it.
    fatality->Started.Add(this, [this](Ref<Fatality> started) { OnStartApplyFatality(started); });
    fatality->Destroyed.Add(this, &FatalityHandler::OnFatalityDestroyed);
    currentFatality = fatality;
    // The start is this peer's own reading of the clock when it handles the call; the sender's
    // start time is not passed along.
    fatality->Init(target, ServerNow());
}

void FatalityHandler::OnFatalityDestroyed(Ref<Fatality> fatality) {
    OnDestroyFatality(fatality);
    // Compared first, because a newer finisher may already have taken the place of the one being
    // destroyed.
    if (currentFatality == fatality) currentFatality = nullptr;
}

void FatalityBufferHandler::Describe(Fields& f) {
    f("effectPrefabs", effectPrefabs);
    f("fatalityHandler", fatalityHandler);
}

void FatalityBufferHandler::OnValidate() {
    if (!fatalityHandler) fatalityHandler = FindComponent<FatalityHandler>();
}

void FatalityBufferHandler::WhenCreated() {
    if (fatalityHandler) fatalityHandler->OnStartApplyFatality.Add(this, &FatalityBufferHandler::OnStartApply);
}

void FatalityBufferHandler::WhenDestroyed() {
    if (fatalityHandler) fatalityHandler->OnStartApplyFatality.RemoveAll(this);
}

void FatalityBufferHandler::OnStartApply(Ref<Fatality> fatality) {
    // The event is raised on each peer that creates the finisher, so this check limits the
    // granting of effects to a peer with permission.
    if (!fatalityHandler || !fatalityHandler->HasExecutionPermission()) return;
    const Ref<EffectReceiver> receiver = FindComponent<EffectReceiver>();
    // The impactSource is ready by now, because Init creates it before the routine raises Started.
    // The effects go to the receiver found from this component, not to the victim.
    if (receiver && fatality) receiver->ReceiveEffects(effectPrefabs, fatality->GetImpactSource());
}

void FatalityHandlerVfxSlot::Describe(Fields& f) {
    f("vfxSlot", vfxSlot);
    f("lifetime", lifetime);
    f("fatalityHandler", fatalityHandler);
}

void FatalityHandlerVfxSlot::OnValidate() {
    if (!fatalityHandler) fatalityHandler = FindComponent<FatalityHandler>();
}

void FatalityHandlerVfxSlot::WhenCreated() {
    snapable = FindComponent<ISnapable>();
    // Not fatal: OnStartPrepare then places the visual by this object's own position, rotation and
    // scale.
    if (!snapable) Log::Warning("[FatalityHandlerVfxSlot] ISnapable component missing! Use transform direct");
    if (!fatalityHandler) return;
    fatalityHandler->OnStartPrepareFatality.Add(this, &FatalityHandlerVfxSlot::OnStartPrepare);
    fatalityHandler->OnInterruptPrepareFatality.Add(this, &FatalityHandlerVfxSlot::OnStopPrepare);
    // Interruption and completion share one handler, since the preparation visual has to go in
    // both cases.
    fatalityHandler->OnEndPrepareFatality.Add(this, &FatalityHandlerVfxSlot::OnStopPrepare);
}

void FatalityHandlerVfxSlot::WhenDestroyed() {
    if (!fatalityHandler) return;
    fatalityHandler->OnStartPrepareFatality.RemoveAll(this);
    fatalityHandler->OnInterruptPrepareFatality.RemoveAll(this);
    fatalityHandler->OnEndPrepareFatality.RemoveAll(this);
}

void FatalityHandlerVfxSlot::OnStartPrepare(float duration) {
    // The list is kept between preparations, so an old lifetime has to be cleared before a new one
    // is added.
    vfxParameters.clear();
    if (lifetime) vfxParameters.push_back(VfxParameter::Lifetime(duration));
    if (snapable) {
        vfxSlot.Trigger(*snapable, vfxParameters);
    } else {
        const Ref<Transform> transform = GetTransform();
        vfxSlot.Trigger(transform->Position(), transform->Rotation(), transform->LocalScale(), vfxParameters);
    }
}

void FatalityHandlerVfxSlot::OnStopPrepare() { vfxSlot.DestroyDependentLifetimeEffects(); }

} // namespace Torvane
