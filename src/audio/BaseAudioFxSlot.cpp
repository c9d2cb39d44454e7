/*
 * Plays, pauses and stops an object's born, died and random sounds by trigger type. Creation and
 * the three triggers first cache the type's request list; Play then looks it up, sets each started
 * request to the target's position and asks the audio manager for a player. Each player is kept
 * with its use number of that moment, so later calls reach only players still on that use. The
 * cache points at lists the slot owns, so those must outlive it and stay in place. A dedicated
 * server plays nothing.
 */
#include "audio/BaseAudioFxSlot.h"

#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/AudioRandom.h"
#include "engine/audio/SoundClip.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/maths/Color.h"
#include "foundation/DebugUtils.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"

namespace Torvane {

REGISTER(BaseAudioFxSlot);

void AudioRandomFx::Describe(Fields& f) {
    f("audioFxParam", audioFxParam);
    f("clips", clips);
}

Ref<SoundClip> AudioRandomFx::RandomClip() const {
    // An entry without clips gives null, which RandomAudioFxParam then sets as the request's clip.
    // The index relies on Range leaving out its upper bound: three clips draw 0, 1 or 2.
    return clips.empty() ? nullptr : clips[size_t(AudioRandom::Range(0, int(clips.size())))];
}

AudioFxParam& AudioRandomFx::RandomAudioFxParam() {
    audioFxParam.SetClip(RandomClip());
    return audioFxParam;
}

std::vector<Ref<AudioFx>> CashedAudioFx::Players() const {
    std::vector<Ref<AudioFx>> players;
    // A player stored with use 5 that now reports 6 has been taken for another sound, so it is
    // skipped and the caller cannot pause or stop that sound by mistake.
    for (const Use& used : audioFxes)
        if (used.player && used.player->Uses() == used.use) players.push_back(used.player);
    return players;
}

void CashedAudioFx::Play(Ref<Transform> parent) {
    if (ServerMode::IsDedicatedServer()) return;
    const Ref<AudioFxManager> manager = GameAudio();
    // Only the records go. Sounds of the earlier play are not stopped here, and Pause, UnPause and
    // Stop no longer reach them.
    audioFxes.clear();
    auto start = [&](AudioFxParam& request) {
        // The position is read afresh for each play and written into the stored request. The
        // parent must not be null.
        request.startPosition = parent->Position();
        // The manager may give no player; nothing is recorded for that request and the others
        // still start.
        if (const Ref<AudioFx> player = manager->GetSpawnAudioFx(request, true))
            audioFxes.push_back({player, player->Uses()});
    };
    if (!random) {
        for (AudioFxParam& request : *audioFxParameters) {
            // These are the slot's stored requests, so a transform passed for one play stays their
            // parent until another play replaces it.
            request.parent = parent;
            start(request);
        }
        return;
    }
    // The list must hold at least one request here, or no index would be valid. CashedTrigger
    // keeps to this by not caching an empty list.
    randomId = AudioRandom::Range(0, int(audioFxParameters->size()));
    AudioFxParam& request = (*audioFxParameters)[size_t(randomId)];
    // A drawn request takes the new parent only if its setParent is on, unlike the branch above.
    // Its start position is updated either way.
    if (request.setParent) request.parent = parent;
    start(request);
}

void CashedAudioFx::Pause() {
    if (!ServerMode::IsDedicatedServer())
        for (const Ref<AudioFx>& player : Players()) player->PauseAudio();
}

void CashedAudioFx::UnPause() {
    if (!ServerMode::IsDedicatedServer())
        for (const Ref<AudioFx>& player : Players()) player->UnPauseAudio();
}

void CashedAudioFx::Stop() {
    if (!ServerMode::IsDedicatedServer())
        for (const Ref<AudioFx>& player : Players()) player->StopAudio();
}

void BaseAudioFxSlot::Describe(Fields& f) {
    f("bornRandom", bornRandom);
    f("diedRandom", diedRandom);
    f("bornFx", bornFx);
    f("diedFx", diedFx);
    f("randomFx", randomFx);
}

void BaseAudioFxSlot::DescribeOperations(Operations& op) {
    op("BornTrigger", &BaseAudioFxSlot::BornTrigger);
    op("DiedTrigger", &BaseAudioFxSlot::DiedTrigger);
    op("RandomTrigger", &BaseAudioFxSlot::RandomTrigger);
}

void BaseAudioFxSlot::WhenCreated() {
    CashedTrigger(AudioTriggerType::Born, bornFx, bornRandom);
    CashedTrigger(AudioTriggerType::Died, diedFx, diedRandom);
    CashedTrigger(AudioTriggerType::Random, randomFx);
}

// A type is cached once; later calls only give a parent to requests that lack one. Because the
// entry points at the list, edits to bornFx or diedFx count at the next play, while a change of
// bornRandom or diedRandom after caching has no effect.
void BaseAudioFxSlot::CashedTrigger(AudioTriggerType type, std::vector<AudioFxParam>& audioFxParameters, bool random) {
    for (AudioFxParam& request : audioFxParameters)
        if (!request.parent) {
            request.Parent();
            request.parent = GetTransform();
        }
    // An empty list stays uncached, so Find warns about it, and a list filled later is still
    // picked up by the next trigger.
    if (audioFxParameters.empty() || cashedAudioFxes.contains(type)) return;
    cashedAudioFxes.emplace(type, CashedAudioFx(&audioFxParameters, random));
}

void BaseAudioFxSlot::CashedTrigger(AudioTriggerType type, std::vector<AudioRandomFx>& entries) {
    for (AudioRandomFx& entry : entries) {
        entry.RandomAudioFxParam();
        if (!entry.audioFxParam.parent) {
            entry.RandomAudioFxParam();
            entry.audioFxParam.parent = GetTransform();
        }
    }
    if (entries.empty() || cashedAudioFxes.contains(type)) return;
    // The clips drawn now stay: this slot plays the same ones every time.
    randomRequests.clear();
    // The request is copied, so the draws that later triggers make into the entries do not change
    // what is played.
    for (AudioRandomFx& entry : entries) randomRequests.push_back(entry.RandomAudioFxParam());
    // Chance has already chosen one clip per entry, so the play itself is not random: three
    // entries start three sounds together.
    cashedAudioFxes.emplace(type, CashedAudioFx(&randomRequests, false));
}

// Caches again before playing, which matters for a list that was still empty in WhenCreated. The
// other two triggers do the same.
void BaseAudioFxSlot::BornTrigger() {
    CashedTrigger(AudioTriggerType::Born, bornFx, bornRandom);
    Play(AudioTriggerType::Born);
}

void BaseAudioFxSlot::DiedTrigger() {
    CashedTrigger(AudioTriggerType::Died, diedFx, diedRandom);
    Play(AudioTriggerType::Died);
}

void BaseAudioFxSlot::RandomTrigger() {
    CashedTrigger(AudioTriggerType::Random, randomFx);
    Play(AudioTriggerType::Random);
}

// Null tells the caller that there is nothing to act on, after a warning that names the call, the
// type and the object. A returned pointer stays good when other types are added, since map entries
// do not move.
CashedAudioFx* BaseAudioFxSlot::Find(AudioTriggerType type, const char* what) {
    const auto found = cashedAudioFxes.find(type);
    if (found != cashedAudioFxes.end()) return &found->second;
    const std::string name = EnumName(type);
    Log::Warning("Call {0} [{1}] without audio clip on {2}", what,
                 std::string_view(what) == "Pause Audio" ? name : DebugUtils::AddColorTag(name, Colors::Green), Name());
    return nullptr;
}

// The same lookup as Find but without the warning, so it can be used to test whether a type has
// sounds.
const CashedAudioFx* BaseAudioFxSlot::Cached(AudioTriggerType type) const {
    const auto found = cashedAudioFxes.find(type);
    return found == cashedAudioFxes.end() ? nullptr : &found->second;
}

void BaseAudioFxSlot::Play(AudioTriggerType type) { Play(type, GetTransform()); }

void BaseAudioFxSlot::Play(AudioTriggerType type, Ref<Transform> targetTransform) {
    if (CashedAudioFx* cached = Find(type, "Play Audio")) cached->Play(targetTransform);
}

void BaseAudioFxSlot::Pause(AudioTriggerType type) {
    if (CashedAudioFx* cached = Find(type, "Pause Audio")) cached->Pause();
}

void BaseAudioFxSlot::UnPause(AudioTriggerType type) {
    if (CashedAudioFx* cached = Find(type, "UnPause Audio")) cached->UnPause();
}

void BaseAudioFxSlot::Stop(AudioTriggerType type) {
    if (CashedAudioFx* cached = Find(type, "Stop Audio")) cached->Stop();
}

float BaseAudioFxSlot::GetFirstSoundLengthByType(AudioTriggerType type) {
    const CashedAudioFx* cached = Find(type, "GetFirstSoundLengthByType");
    // Only the first request counts, even if a random play would start another. An uncached type,
    // an empty list and a missing clip all give 0.
    if (!cached || cached->Requests().empty() || !cached->Requests().front().audioClip) return 0;
    return cached->Requests().front().audioClip->Length();
}

} // namespace Torvane
