/*
 * Plays the sounds of spells as cast events arrive from the network. An event's id leads to the
 * spell's prefab, whose trigger component lists slots, and each slot says which event starts its
 * sound and which ends it. Started sounds go to players from the audio manager; loops are also
 * remembered, with the player's use count, so they can be stopped later. Players are reused, so
 * that count has to be compared before a remembered one is touched.
 */
#include "audio/players/SpellAudio.h"

#include "actors/ActorEntity.h"
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/AudioFxParam.h"
#include "audio/AudioRandom.h"
#include "audio/libraries/MotionLibraries.h"
#include "engine/audio/SoundClip.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/library/SpellLibrary.h"

#include <algorithm>

namespace Torvane {

REGISTER(SpellAudioTrigger);
REGISTER(SpellAudioController);

void AudioSingleSpellTypePreset::Describe(Fields& f) {
    f("localClip", localClip);
    f("remoteClip", remoteClip);
}

// Both clips must be set even though one is compared, so a half-filled preset matches nothing.
bool AudioSingleSpellTypePreset::Equals(const std::string& nameClip, bool isLocal) const {
    return Validated() && GetClip(isLocal)->Id() == nameClip;
}

void AudioRandomSpellTypePreset::Describe(Fields& f) {
    f("localClips", localClips);
    f("remoteClips", remoteClips);
}

// The test for empty is needed because all_of is true for an empty list. One missing clip on
// either side makes the whole preset invalid.
bool AudioRandomSpellTypePreset::Validated() const {
    const auto whole = [](const std::vector<Ref<SoundClip>>& clips) {
        return !clips.empty() && std::ranges::all_of(clips, [](const Ref<SoundClip>& clip) { return bool(clip); });
    };
    return whole(localClips) && whole(remoteClips);
}

// The draw must leave out its upper bound: with 3 clips the valid indices are 0, 1 and 2.
Ref<SoundClip> AudioRandomSpellTypePreset::GetClip(bool isLocal) const {
    const std::vector<Ref<SoundClip>>& clips = isLocal ? localClips : remoteClips;
    return clips.empty() ? nullptr : clips[size_t(AudioRandom::Range(0, int(clips.size())))];
}

bool AudioRandomSpellTypePreset::Equals(const std::string& nameClip, bool isLocal) const {
    if (!Validated()) return false;
    const std::vector<Ref<SoundClip>>& clips = isLocal ? localClips : remoteClips;
    // It cannot be known here which clip was drawn, so any clip of the list counts as a match.
    // Validated has ruled out null clips, so Id can be called on each.
    return std::ranges::any_of(clips, [&](const Ref<SoundClip>& clip) { return clip->Id() == nameClip; });
}

void SpellAudioSlot::Describe(Fields& f) {
    f("startSpellEvent", startSpellEvent);
    f("audioType", audioType);
    f("audioSpellTypePreset", audioSpellTypePreset);
    f("audioRandomSpellTypePreset", audioRandomSpellTypePreset);
    f("isRandom", isRandom);
    f("delay", delay);
    f("setParent", setParent);
    f("isLoop", isLoop);
    f("loopLifeTimeMode", loopLifeTimeMode);
    f("endSpellEvent", endSpellEvent);
    f("loopLifeTime", loopLifeTime);
}

bool SpellAudioSlot::Validated() const {
    return isRandom ? audioRandomSpellTypePreset.Validated() : audioSpellTypePreset.Validated();
}

bool SpellAudioSlot::IsEqualClipName(const std::string& nameClip, bool isLocal, bool random) const {
    return random ? audioRandomSpellTypePreset.Equals(nameClip, isLocal)
                  : audioSpellTypePreset.Equals(nameClip, isLocal);
}

void SpellAudioTrigger::Describe(Fields& f) {
    f("spell", spell);
    f("spellAudioSlots", spellAudioSlots);
}

// Compares the player's present use count with the one noted at the start. If 7 was noted and the
// player now says 8, it has gone on to another sound.
bool SpellAudioController::Cast::IsOurs() const { return player && player->Uses() == use; }

void SpellAudioController::Describe(Fields& f) { f("spellController", spellController); }

std::vector<Ref<AudioFx>> SpellAudioController::Loops() const {
    std::vector<Ref<AudioFx>> loops;
    for (const Cast& cast : castAudioFxList)
        if (cast.IsOurs() && cast.player->Busy()) loops.push_back(cast.player);
    return loops;
}

// SetUp reads the net id, so it has to wait until the network object is there; it runs at once if
// that has already happened.
void SpellAudioController::WhenStarted() {
    if (ServerMode::IsDedicatedServer() || !spellController || spellController->Actor()->IsBot()) return;
    if (spellController->IsNetworkObjectInitialized())
        SetUp();
    else
        spellController->OnNetworkObjectInstantiated.Add(this, &SpellAudioController::SetUp);
}

void SpellAudioController::SetUp() {
    spellController->OnNetworkObjectInstantiated.Remove(this, &SpellAudioController::SetUp);
    // Once a manager is held, a repeated call ends here and does not subscribe to the spell events
    // a second time.
    if (audioManager) return;
    const Ref<PlayerManager> players = MatchPlayers();
    isLocal = players && players->IsLocalPlayer(spellController->NetId());
    playerTransform = GetTransform();
    audioManager = GameAudio();
    castAudioFxList.clear();
    spellController->OnNetworkSpellEvent.Add(this, &SpellAudioController::OnNetworkSpellEvent);
}

// Goes by the prefab, not by a live spell, so it needs nothing but the id. A spell without a
// trigger component is silent.
void SpellAudioController::OnNetworkSpellEvent(ImpactDataId id, SpellEvent spellEvent, int, uint8_t) {
    const Ref<SpellLibrary> library = GameData::Current()->spellLibrary;
    const Ref<Spell> prefab = library ? library->FindSpellPrefab(id) : nullptr;
    const Ref<SpellAudioTrigger> trigger = prefab ? prefab->FindComponent<SpellAudioTrigger>() : nullptr;
    if (!trigger) return;
    for (const SpellAudioSlot& slot : trigger->SpellAudioSlots()) {
        // A player that has finished is dropped; one that serves another sound now is not ours to stop.
        std::erase_if(castAudioFxList, [](const Cast& cast) {
            if (!cast.IsOurs()) return true;
            if (cast.player->Busy()) return false;
            cast.player->StopAudio();
            return true;
        });
        // Comes before the validity test and before Start: a sound that is itself started by a
        // cancelation begins after the old loops have been stopped.
        if (spellEvent == SpellEvent::OnCancelation || spellEvent == SpellEvent::OnInterruption) StopMatching(slot);
        if (!slot.Validated()) continue;
        if (spellEvent == slot.startSpellEvent) Start(slot);
        if (slot.isLoop && spellEvent == slot.endSpellEvent) StopMatching(slot);
    }
}

// Matches by clip name, not by slot or spell, so two loops that share a clip are stopped together.
// Entries whose player has moved on are dropped without a stop.
void SpellAudioController::StopMatching(const SpellAudioSlot& slot) {
    std::erase_if(castAudioFxList, [&](const Cast& cast) {
        if (!cast.IsOurs()) return true;
        if (!slot.IsEqualClipName(cast.player->NameClip(), isLocal, slot.isRandom)) return false;
        cast.player->StopAudio();
        return true;
    });
}

// The caller has checked Validated, so a clip is there to be set. The caster hears the sound flat
// with its own audio type; others hear it in 3D with the enemy counterpart of that type.
void SpellAudioController::Start(const SpellAudioSlot& slot) {
    if (!audioManager) return;
    AudioFxParam request;
    request.SetClip(slot.isRandom ? slot.audioRandomSpellTypePreset.GetClip(isLocal)
                                  : slot.audioSpellTypePreset.GetClip(isLocal));
    request.startPosition = playerTransform->Position();
    request.parent = playerTransform;
    request.audioType = isLocal ? slot.audioType : AudioContainerUtils::GetEnemyAudioType(slot.audioType);
    request.is3D = !isLocal;
    request.isLooped = slot.isLoop;
    request.loopLifeTime = slot.LoopLifeTime();
    request.loopSoundLifetimeMode = slot.loopLifeTimeMode;
    request.setParent = slot.setParent;
    request.delay = slot.delay;
    const Ref<AudioFx> player = audioManager->GetSpawnAudioFx(request, true);
    // One-shot sounds are not remembered, so a cancelation does not cut them off. The use count is
    // read right after the start, while the player is surely serving this sound.
    if (player && slot.isLoop) castAudioFxList.push_back({player, player->Uses()});
}

// Loops would outlive the caster otherwise. The ownership test spares players that have since been
// given to another sound.
void SpellAudioController::WhenDestroyed() {
    if (spellController) spellController->OnNetworkObjectInstantiated.Remove(this, &SpellAudioController::SetUp);
    for (const Cast& cast : castAudioFxList)
        if (cast.IsOurs() && cast.player->Busy()) {
            cast.player->StopNow();
        }
    castAudioFxList.clear();
}

} // namespace Torvane
