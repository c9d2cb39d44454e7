/*
 * Decides whether an actor takes an effect and keeps the list of those running on it.
 * ReceiveEffect runs the checks where the hit is reported, then creates the instance on the spot
 * or sends the template's name and the source to the actor's owner. An instance leaves the list
 * through its Destroyed event, so ending an effect changes the list at once. Immunity is counted
 * in tokens on the controlling peer and reaches the others as a single streamed flag.
 */
#include "combat/effects/EffectReceiver.h"

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/session/NetworkPlayer.h"
#include "visuals/skins/SnapPoint.h"

#include <algorithm>

namespace Torvane {

REGISTER(EffectReceiver);

namespace {

enum class EffectReceiverStreamData : uint8_t { IsImmunity = 0 };

bool IsFriendlyFireOff() {
    // Without a squad manager friendly fire counts as off, so allies are spared.
    const Ref<SquadManager> squads = MatchSquads();
    return !(squads && squads->allowFriendlyFire);
}

bool IsLocalPlayer(int netId) {
    const Ref<PlayerManager> players = MatchPlayers();
    return players && players->LocalPlayer() && players->IsLocalPlayer(netId);
}

} // namespace

void EffectReceiver::Describe(Fields& f) {
    f("effectParent", effectParent);
    f("isSnappable", isSnappable);
}

void EffectReceiver::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("RpcReceiveEffect", &EffectReceiver::RpcReceiveEffect);
}

void EffectReceiver::WhenCreated() { snapController = FindComponent<SnapController>(); }

void EffectReceiver::WhenStarted() {
    if (TryGetActorComponent(health)) health->Died.Add(this, [this] { OnDied(); });
}

// An actor can go without dying, so the targetable state is given up here as well as in OnDied.
void EffectReceiver::WhenDestroyed() {
    if (health) health->Died.RemoveAll(this);
    LoseTargetableAbility(this);
}

void EffectReceiver::OnDied() {
    RemoveAllEffects();
    LoseTargetableAbility(this);
}

// Immunity stops negative effects alone, and a template can be marked to pass through it. On a
// remote copy the flag is the last one streamed, which is why the owner asks again.
bool EffectReceiver::Refuses(const EffectBase& effectTemplate) const {
    return isImmunity && effectTemplate.IsNegative() && !effectTemplate.ignoreEffectImmunity;
}

void EffectReceiver::ReceiveEffect(Ref<EffectBase> effectTemplate, const ImpactSourceRef& source) {
    if (!effectTemplate || !source) return;
    // An actor lacking one of the parts is skipped silently, before anything is sent.
    for (const ActorComponentType* type : effectTemplate->NecessaryActorComponents())
        if (!ContainActorComponent(*type)) return;
    if (Refuses(*effectTemplate)) return;
    // A source without an owner gets the id -1.
    const int causer = source->impactOwner ? source->impactOwner->NetId() : -1;
    // A negative effect that the actor causes to itself passes, since the causer is compared with
    // the actor before the ally test.
    if (effectTemplate->IsNegative() && IsFriendlyFireOff() && causer != NetId() && SquadUtility::IsAlly(*this, causer))
        return;
    Ref<Health> targetHealth;
    if (TryGetActorComponent(targetHealth) && targetHealth->IsDead()) return;
    // Both must hold for the short way: an actor owned here but hit by someone other than the
    // local player still goes through the RPC.
    if (IsMine() && IsLocalPlayer(causer)) {
        AddEffectFromPrefab(effectTemplate, source);
        return;
    }
    const Ref<NetworkView> view = NetworkViewObserver();
    const Shared<NetworkPlayer> owner = view ? view->Owner() : nullptr;
    if (!owner) return Log::Warning("[Effect Receiver] [{0}] has no owner to take an effect", Name());
    // Only the name travels, so the template must be listed in the receiving peer's EffectLibrary
    // under that same name.
    Rpc("RpcReceiveEffect", owner, effectTemplate->Name(), source->ToNetData());
}

void EffectReceiver::ReceiveEffects(const std::vector<Ref<EffectBase>>& templates, const ImpactSourceRef& source) {
    for (const Ref<EffectBase>& effectTemplate : templates) ReceiveEffect(effectTemplate, source);
}

void EffectReceiver::RpcReceiveEffect(std::string templateName, TaggedValue sourceData) {
    // Instances live only where the actor is owned, whoever a call was addressed to.
    if (!IsMine()) return;
    const ImpactSourceRef source = ImpactSource::FromNetData(sourceData);
    const Ref<EffectBase> effectTemplate = EffectLibrary::Find(templateName);
    // Immunity may have begun while the call was under way, so it is tested once more against the
    // owner's own flag.
    if (!effectTemplate || Refuses(*effectTemplate)) return;
    AddEffectFromPrefab(effectTemplate, source);
}

Ref<EffectBase> EffectReceiver::AddEffectFromPrefab(Ref<EffectBase> effectTemplate, const ImpactSourceRef& source) {
    if (!effectTemplate || !source) return nullptr;
    const std::string name = effectTemplate->Name();
    const Ref<SceneObject> parent = effectParent ? effectParent->Host() : Host();
    const Ref<EffectBase> instance = Instantiate(effectTemplate, parent);
    if (!instance) return nullptr;
    // FindEffects compares names with the template's, so the copy must carry exactly that name.
    instance->Host()->SetName(name);
    // Subscribed and listed before Init, so an effect that ends during its setup is still taken
    // out of the list.
    instance->Destroyed.Add(this, &EffectReceiver::OnEffectDestroyed);
    effects.push_back(instance);
    instance->Init(this, source);
    OnEffectAdded(instance);
    return instance;
}

void EffectReceiver::OnEffectDestroyed(Ref<EffectBase> effect) {
    effect->Destroyed.Remove(this, &EffectReceiver::OnEffectDestroyed);
    std::erase(effects, effect);
    OnEffectRemove(effect);
}

// The collider may sit on a child object, so the search goes up through its parents.
Ref<EffectReceiver> EffectReceiver::Of(const Ref<Collider>& collider) {
    return collider ? collider->Host()->FindInParents<EffectReceiver>() : nullptr;
}

bool EffectReceiver::IsExactly(const EffectBase& effect, const std::type_info& type) { return typeid(effect) == type; }

void EffectReceiver::RemoveEffect(const std::type_info& type, bool removeAll) {
    // DestroyEffect erases from the member list through OnEffectDestroyed, so the loop walks a
    // copy. It goes from newest to oldest: with A, B, A running and removeAll off, removing A ends
    // the last one.
    const std::vector<Ref<EffectBase>> running = effects;
    for (auto effect = running.rbegin(); effect != running.rend(); ++effect) {
        if (!*effect || typeid(**effect) != type) continue;
        (*effect)->DestroyEffect();
        if (!removeAll) return;
    }
}

// Matches by impact data, exact class and name, not by who caused the effect, so equal effects
// from two casters are both found. The result is a separate vector, which lets RemoveSpawnedEffect
// destroy while it iterates.
std::vector<Ref<EffectBase>> EffectReceiver::FindEffects(const EffectBase& effectTemplate,
                                                         const ImpactSource& source) const {
    std::vector<Ref<EffectBase>> found;
    for (const Ref<EffectBase>& effect : effects)
        if (effect && effect->impactSource && effect->impactSource->impactDataId == source.impactDataId &&
            typeid(*effect) == typeid(effectTemplate) && effect->Name() == effectTemplate.Name())
            found.push_back(effect);
    return found;
}

void EffectReceiver::RemoveSpawnedEffect(const EffectBase& effectTemplate, const ImpactSource& source) {
    for (const Ref<EffectBase>& effect : FindEffects(effectTemplate, source)) effect->DestroyEffect();
}

void EffectReceiver::RemoveSpawnedEffects(const std::vector<Ref<EffectBase>>& templates, const ImpactSource& source) {
    for (const Ref<EffectBase>& effectTemplate : templates)
        if (effectTemplate) RemoveSpawnedEffect(*effectTemplate, source);
}

void EffectReceiver::RemoveAllEffects() {
    // A copy again, because each DestroyEffect shortens the member list. An effect already ended
    // by another one's ending ignores the second call.
    const std::vector<Ref<EffectBase>> running = effects;
    for (const Ref<EffectBase>& effect : running)
        if (effect) effect->DestroyEffect();
}

void EffectReceiver::AddImmunityModifier(const Shared<MoveForceBlocker>& token) {
    if (!HasExecutionPermission())
        return Log::Warning("[Effect Receiver] Can't add immunity modifier to [{0}] cause hasn't exeution permission! "
                            "Only NetworkPlayer with ExecutionPermission can execute this method!",
                            Name());
    // Tokens are not checked for duplicates: one added twice has to be removed twice before the
    // immunity ends.
    immunityModifiers.push_back(token);
    isImmunity = !immunityModifiers.empty();
}

void EffectReceiver::RemoveImmunityModifier(const Shared<MoveForceBlocker>& token) {
    if (!HasExecutionPermission())
        return Log::Warning("[Effect Receiver] Can't remove immunity modifier from [{0}] cause hasn't exeution "
                            "permission! Only NetworkPlayer with ExecutionPermission can execute this method!",
                            Name());
    // Takes off one entry and ignores an unknown token. With two tokens on the list, removing one
    // leaves the actor immune.
    const auto found = std::find(immunityModifiers.begin(), immunityModifiers.end(), token);
    if (found != immunityModifiers.end()) immunityModifiers.erase(found);
    isImmunity = !immunityModifiers.empty();
}

bool EffectReceiver::CanBeTargeted() const {
    if (!isSnappable) return false;
    Ref<Health> targetHealth;
    // An actor without Health cannot die, so it stays targetable.
    return !TryGetActorComponent(targetHealth) || targetHealth->IsAlive();
}

Vector3 EffectReceiver::GetTargetPosition() { return GetSpanPointTransform(SnapPointType::Center)->Position(); }

Ref<Transform> EffectReceiver::GetSpanPointTransform(SnapPointType type) {
    // Without a snap controller each point type falls back to the actor's own transform.
    return snapController ? snapController->GetSpanPointTransform(type) : GetTransform();
}

// Sends whether the actor is immune, not the tokens, so a remote copy cannot tell how many holds
// are left. The byte is 1 or 0, and OnReceiveData takes just 1 as immune.
void EffectReceiver::OnSendData(NetworkDataStream& stream) {
    stream.Send(uint8_t(EffectReceiverStreamData::IsImmunity), uint8_t(isImmunity ? 1 : 0));
}

void EffectReceiver::OnReceiveData(NetworkDataStream& stream) {
    // An empty value reads as not immune; a key that never came leaves the flag as it was.
    NetworkDataStream::Block bytes;
    if (stream.Receive(uint8_t(EffectReceiverStreamData::IsImmunity), bytes))
        isImmunity = !bytes.empty() && bytes[0] == 1;
}

} // namespace Torvane
