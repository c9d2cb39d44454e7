/*
 * Plays a match between two scripted players and measures, through a loopback device, what player
 * A hears. Listen records one frame of the mix and marks which kinds of sound were playing. A's
 * script gathers these frames through phases of quiet, casting, hitting and running, then compares
 * the loudness just before and after each kind of sound begins. B only stands nearby as the
 * target, and signals keep both in place until the fight is over. A then leaves for the menu and
 * checks that the mix falls silent.
 */
#include "actors/movement/MovementController.h"
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/players/MotionPlayers.h"
#include "audio/players/PlayerAudioSlots.h"
#include "audio/players/StepAudio.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/audio/SoundDevice.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SoundSystem.h"
#include "match/modes/GameModeManager.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"
#include "spells/controller/SpellController.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Torvane {
namespace {

// What the local player hears in one frame, and which of the fight's sounds were playing then, of those within his
// hearing: casts, hits (cries and impacts) and his own steps.
struct HeardFrame {
    float rms = 0;
    bool cast = false, hit = false, step = false;
    // A sound of that kind began within this frame or the one before.
    bool castStarts = false, hitStarts = false, stepStarts = false;
};

AudioFxManager& Sounds() { return *GameManager::instance->audioManager; }

// The peak in loudest is carried from call to call, so the caller keeps one variable for each
// stretch it judges. Outside a match there is no local player to look up, and inMatch must be
// false.
HeardFrame Listen(SoundDevice& device, float& loudest, bool inMatch = true) {
    HeardFrame frame;
    const std::vector<float> samples = device.Record(std::max(Time::UnscaledDelta(), 0.005f));
    // Samples of 0.3 and -0.4 give an energy of 0.25, an rms of about 0.35 and a peak of 0.4.
    double energy = 0;
    for (float sample : samples) {
        energy += sample * sample;
        loudest = std::max(loudest, std::abs(sample));
    }
    frame.rms = samples.empty() ? 0 : float(std::sqrt(energy / samples.size()));
    if (!inMatch) return frame;

    const Ref<StepAudioController> steps = LocalPlayer()->skin->FindComponent<StepAudioController>();
    const Vector3 ears = Sounds().Listener()->GetTransform()->Position();
    std::vector<Ref<AudioFx>> sounding = Sounds().AudioFxPool();
    for (const Ref<AudioFx>& reserved : Sounds().AudioFxes()) sounding.push_back(reserved);
    for (const Ref<AudioFx>& player : sounding) {
        const Ref<SoundSource> source = player->Source();
        // A source without a position is heard anywhere; a positioned one counts only within its
        // own range of the listener.
        const bool audible =
            !source->positioned || Distance(ears, player->GetTransform()->Position()) < source->maxDistance;
        if (!player->IsPlaying() || !audible) continue;
        bool step = false;
        // Steps are known by their player, not by their clip, and are tested first, so a step's
        // clip name cannot turn it into a hit or a cast.
        for (int motion = 0; motion < 8; ++motion) step |= steps->Motion(motion)->Player() == player;
        const std::string clip = player->NameClip();
        // One sound can pass this in more than one frame. That does no harm, as rise keeps only
        // the greatest growth.
        const bool starts = source->PlayTime() < 0.05f;
        if (step) {
            frame.step = true;
            frame.stepStarts |= starts;
        } else if (clip.starts_with("sounds/body/h") || clip.find("/impact") != std::string::npos) {
            // A clip whose path fits both hit and cast counts as a hit. Clips that fit no kind set
            // no flag but are still part of the rms.
            frame.hit = true;
            frame.hitStarts |= starts;
        } else if (clip.find("/cast") != std::string::npos) {
            frame.cast = true;
            frame.castStarts |= starts;
        }
    }
    return frame;
}

// A fights B through the loopback device: he casts, B is struck, and he runs. Each of these makes the mix louder as
// it begins, the mix never clips, and back in the menu all is silent and only the click player is still held.
TEST(SoundScenario, AFightIsHeardAtItsCastsHitsAndStepsAndTheMenuAfterItIsSilent) {
    Match match;
    match.Script("A", [&] {
        Player player(match.Await("config"));
        SoundDevice& device = SoundSystem::Get().OpenLoopback();
        player.LogIn();
        player.Play();
        player.Until([] {
            return MatchModes() && MatchModes()->IsGameStarted() && LocalPlayer() && LocalPlayer()->skin &&
                   OtherPlayer();
        });
        match.Meet("started");
        // Away from the training ground, whose turret never stops firing.
        LocalPlayer()->GetTransform()->SetPosition({0, 0.1f, -70});
        player.Until([] { return true; });
        match.Signal("A away");
        match.Await("B beside A");
        float loudest = 0;
        std::vector<HeardFrame> heard;
        const auto phase = [&](float seconds, const std::function<void(double)>& act) {
            // Each pass acts first and listens after, so a sound that the act sets off can be
            // marked in the same frame. All phases add to one list, so growth is also measured
            // across their borders.
            const double start = Clock::Seconds();
            player.Until(
                [&] {
                    act(Clock::Seconds() - start);
                    heard.push_back(Listen(device, loudest));
                    return Clock::Seconds() - start > seconds;
                },
                seconds + 30);
        };
        // A quiet second gives the first cast something to be compared with.
        phase(1, [](double) {});
        const Ref<SpellController> spells = LocalPlayer()->spellController;
        const auto slot = std::ranges::find_if(spells->spellSlots, [](const auto& s) { return s->HasSpell(); });
        ASSERT_NE(slot, spells->spellSlots.end());
        int casts = 0;
        phase(2.5, [&](double time) {
            // Casts fall just after 0, 1.2 and 2.4 seconds, so the phase holds three. The hits
            // below are spaced the same way, at 0, 0.9 and 1.8.
            if (time > casts * 1.2) {
                spells->SlotPress(**slot);
                spells->SlotUnPress(**slot);
                ++casts;
            }
        });
        int hits = 0;
        phase(2, [&](double time) {
            if (time > hits * 0.9) {
                Impact hit(BattleManager::EnvironmentImpactSource(), -2);
                OtherPlayer()->health->ReceiveImpact(hit);
                ++hits;
            }
        });
        phase(2, [](double) { LocalPlayer()->movementController->MoveForward(); });

        // How much louder the mix grows as a sound of the kind begins, at the most.
        const auto rise = [&](bool HeardFrame::*starts) {
            float most = 0;
            // Each start needs one frame before it and two after. With rms values of 0.01, 0.012,
            // 0.03 and 0.02 and a start at the second, the growth is 0.03 - 0.01 = 0.02. Adding 2
            // to i, instead of taking it from the unsigned size, keeps a short list from wrapping
            // round. A kind that never starts leaves 0 and fails its check.
            for (size_t i = 1; i + 2 < heard.size(); ++i)
                if (heard[i].*starts)
                    most =
                        std::max(most, std::max({heard[i].rms, heard[i + 1].rms, heard[i + 2].rms}) - heard[i - 1].rms);
            return most;
        };
        const auto count = [&](bool HeardFrame::*kind) { return std::ranges::count(heard, true, kind); };
        const std::string tally =
            fmt::format(" ({} frames; {} casting, {} hit, {} stepping)", heard.size(), count(&HeardFrame::cast),
                        count(&HeardFrame::hit), count(&HeardFrame::step));
        EXPECT_GT(rise(&HeardFrame::castStarts), 5e-3f) << "the casts are heard" << tally;
        EXPECT_GT(rise(&HeardFrame::hitStarts), 5e-3f) << "the hits are heard";
        EXPECT_GT(rise(&HeardFrame::stepStarts), 5e-4f) << "the steps are heard";
        EXPECT_LE(loudest, 1.f) << "the mix clips";
        match.Signal("fought");

        player.Network().DisconnectFromInstanceServer();
        player.Until([&] { return Player::IsIn(Scenes::MainMenu); });
        // The last blows of the match may still ring out.
        player.Until([] { return Sounds().AudioFxPool().empty(); }, 3);
        // A fresh peak, since the fight's would hide the silence. It is the loudest single sample
        // in 1.5 seconds, a stricter measure than the rms.
        float menu = 0;
        const double back = Clock::Seconds();
        player.Until([&] {
            Listen(device, menu, false);
            return Clock::Seconds() - back > 1.5;
        });
        EXPECT_LT(menu, 1e-4f) << "the match is still heard in the menu";
        const auto reserved = Sounds().ReservedAudioFxes();
        // Stops the script here on a wrong size, as the next line reads the first element.
        ASSERT_EQ(reserved.size(), 1u);
        EXPECT_EQ(reserved[0], Sounds().clickFx.clickFxes);
        EXPECT_TRUE(Sounds().AudioFxPool().empty());
    });
    match.Script("B", [&] {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([] { return MatchModes() && MatchModes()->IsGameStarted() && LocalPlayer() && OtherPlayer(); });
        match.Meet("started");
        match.Await("A away");
        // Near A, where he hears every hit.
        LocalPlayer()->GetTransform()->SetPosition({3, 0.1f, -70});
        player.Until([&] { return true; });
        match.Signal("B beside A");
        // B stays in the match until A has finished, because A's hits need the other player there.
        match.Await("fought");
    });
    match.Run([&] {
        // The added text begins with a comma because it continues the list of settings in
        // QuickDebugStart.
        match.StartServices(match.Configure(30, std::string(QuickDebugStart) + R"(,
                   {"name": "audio_manager", "data": [{"name": "allow_battle_audio", "value": false}]})"));
        match.Start("A");
        match.Start("B");
        match.Await("A at started");
        match.Await("B at started");
        match.Await("fought");
    });
}

} // namespace
} // namespace Torvane
