/*
 * Measures what the mixer really puts out: a loopback device hands back its samples, and levels
 * per ear are compared before and after a setting changes. Play puts a source into the world;
 * Listen steps that world first, so that the change reaches the device before anything is
 * recorded. Other tests look at voices, timekeeping and a missing device through the state of the
 * sources, and the last one loads WAV files through a content folder.
 */
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SoundSystem.h"
#include "support/LogGuard.h"
#include "support/TestFolder.h"
#include "support/TestWorld.h"

#include <fstream>
#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Wrap keeps the phase below one turn, where the raw count would reach thousands. The loop gives
// one second of sound, the length that the timing tests count on.
Pcm Tone(float frequency) {
    Pcm pcm;
    for (int i = 0; i < pcm.sampleRate; ++i)
        pcm.samples.push_back(int16_t(8000 * std::sin(2 * Pi * Wrap(frequency * i / pcm.sampleRate, 1))));
    return pcm;
}

class SoundTest : public testing::Test {
protected:
    Ref<SoundSource> Play(SoundClip& clip, Vector3 position = {}) {
        const Ref<SceneObject> object = SceneObject::Create("Source");
        object->GetTransform()->SetPosition(position);
        object->AddComponent<LowPassFilter>();
        const Ref<SoundSource> source = object->AddComponent<SoundSource>();
        source->clip = &clip;
        source->Play();
        return source;
    }

    // The level in the left and the right ear, once the mixer has settled.
    Vector2 Listen(SoundDevice& device) {
        world.Step(Time::FixedStep);
        // This first stretch is dropped, since it may still hold the change from the previous
        // level.
        device.Record(0.05f);
        const std::vector<float> samples = device.Record(0.05f);
        Vector2 energy;
        // The two ears alternate, so even samples are left (x) and odd ones right (y).
        for (size_t i = 0; i < samples.size(); ++i) energy[i % 2] += samples[i] * samples[i];
        return glm::sqrt(energy / float(samples.size()));
    }

    // Members are destroyed in reverse order, so the clips outlive the world whose sources point
    // at them.
    SoundClip low{Tone(200)}, high{Tone(8000)};
    TestWorld world;
    SoundSystem& sound = SoundSystem::Get();
};

TEST_F(SoundTest, ASourceIsHeardFromItsSideAndByItsCurve) {
    SoundDevice& device = sound.OpenLoopback();
    const Ref<Transform> ears = SceneObject::Create("Ears")->AddComponent<SoundListener>()->GetTransform();
    const Ref<SoundSource> source = Play(low, {-10, 0, 0});
    source->loop = true;
    const Vector2 onTheLeft = Listen(device);
    EXPECT_GT(onTheLeft.x, 3 * onTheLeft.y);

    // Turned half round, the listener has the source on the right, so the right ear must now get
    // what the left one got.
    ears->SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(Listen(device).y, onTheLeft.x, 0.005);
    // Half of what a linear fall to maxDistance gives at distance 10. With a maxDistance of 40
    // that fall gives 0.75 and this curve 0.375.
    source->rollOff = Curve::Constant((1 - 10 / source->maxDistance) / 2);
    EXPECT_NEAR(Listen(device).y, onTheLeft.x / 2, 0.005);
    // The constant curve is still above zero, so the silence must come from the distance limit, 9
    // being less than 10.
    source->maxDistance = 9;
    EXPECT_LT(Magnitude(Listen(device)), 1e-4);

    source->positioned = false;
    const Vector2 flat = Listen(device);
    EXPECT_GT(flat.x, 0.01);
    EXPECT_NEAR(flat.x, flat.y, 0.001);
    sound.volume = 0.5f;
    EXPECT_NEAR(Listen(device).x, flat.x / 2, 0.001);
}

TEST_F(SoundTest, TheLowPassCutsAHighToneAndLeavesALowOne) {
    SoundDevice& device = sound.OpenLoopback();
    // The first tuple is spelled out because it fixes the element type that the second, a bare
    // brace list, converts to.
    for (const auto& [clip, least, most] : {std::tuple{&high, 0.f, 0.15f}, {&low, 0.8f, 1.1f}}) {
        const Ref<SoundSource> source = Play(*clip);
        const float open = Listen(device).x;
        source->FindComponent<LowPassFilter>()->cutoffFrequency = 1000;
        EXPECT_THAT(Listen(device).x / open, testing::AllOf(testing::Ge(least), testing::Le(most)));
        source->Stop();
    }
}

TEST_F(SoundTest, WhenVoicesAreShortTheLeastImportantWaitsForOne) {
    sound.OpenLoopback();
    // With the VoiceCount - 1 near sources below, these two make one source too many. The urgent
    // one is farther away, yet its priority of 0 outranks distance, so far has to wait.
    const Ref<SoundSource> far = Play(low, {20, 0, 0}), urgent = Play(low, {30, 0, 0});
    urgent->priority = 0;
    std::vector<Ref<SoundSource>> near;
    for (int i = 1; i < SoundDevice::VoiceCount; ++i) near.push_back(Play(low));
    world.Step(0.5f);
    EXPECT_TRUE(urgent->IsHeard());
    EXPECT_FALSE(far->IsHeard());

    near[0]->Host()->DestroyNow();
    world.Step(Time::FixedStep);
    EXPECT_TRUE(far->IsHeard());
    // The time spent waiting counts, so the source joins in at about 0.5 s and not at its
    // beginning.
    EXPECT_NEAR(far->PlayTime(), 0.5f, 0.03);
}

TEST_F(SoundTest, SourcesKeepTimeWithoutADevice) {
    const Ref<SoundSource> plain = Play(low), fast = Play(low), looped = Play(low), held = Play(low);
    fast->pitch = 2;
    looped->loop = true;
    held->Pause();
    world.Step(0.6f);
    EXPECT_TRUE(plain->IsPlaying());
    // At double pitch 0.6 s plays 1.2 s of a one-second clip.
    EXPECT_FALSE(fast->IsPlaying());

    sound.paused = true;
    world.Step(5);
    sound.paused = false;
    held->Resume();
    world.Step(0.6f);
    EXPECT_FALSE(plain->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(held->PlayTime(), 0.6f, 0.03);
}

// In a process of its own, since the sound library reads its choice of drivers only once.
TEST(SoundDevice, WithoutOneTheGameWarnsOnceAndGoesOn) {
    const auto run = [] {
        setenv("ALSOFT_DRIVERS", "nosuch", 1);
        TestWorld world;
        SoundSystem::Get().OpenDevice();
        SoundClip tone{Tone(200)};
        const Ref<SoundSource> source = SceneObject::Create("Source")->AddComponent<SoundSource>();
        source->clip = &tone;
        source->Play();
        world.Step(0.5f);
        // The exit code carries the verdict out of the child process, and _Exit leaves without
        // running destructors or exit handlers.
        std::_Exit(CountLogged("No sound device") == 1 && source->IsPlaying() ? 0 : 1);
    };
    // This style starts the test program anew for the child, where a plain fork would inherit a
    // sound library that is already set up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(SoundTest, AWavFileIsAClipAndADamagedOneIsNamed) {
    // 22050 samples in two channels are 11025 frames, which last 0.5 s at this rate.
    const Pcm stereo{22050, 2, std::vector<int16_t>(22050, -1234)};
    const std::string good = EncodeWav(stereo);
    std::string compressed = good, noChannels = good;
    // Byte 20 holds the format tag, where 1 is plain PCM, and byte 22 the low byte of the channel
    // count.
    compressed[20] = 2;
    noChannels[22] = 0;
    const std::pair<std::string, std::string> damaged[] = {{"short", good.substr(0, 100)},
                                                           {"empty", ""},
                                                           {"text", "this is not a sound at all"},
                                                           {"compressed", compressed},
                                                           {"hollow", noChannels}};
    // The temporary streams close at the end of their statements, so the bytes are on disk before
    // anything is loaded.
    std::ofstream(TestFolder() / "good.wav") << good;
    for (const auto& [id, bytes] : damaged) std::ofstream(TestFolder() / (id + ".wav")) << bytes;
    world.GetContent().AddFolder(TestFolder());

    EXPECT_EQ(Load<SoundClip>("good")->Length(), 0.5f);
    EXPECT_EQ(Load<SoundClip>("good")->Samples()->samples, stereo.samples);
    for (const auto& [id, bytes] : damaged)
        EXPECT_THAT([&] { Load<SoundClip>(id); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(id + ".wav")));
}

} // namespace
} // namespace Torvane
