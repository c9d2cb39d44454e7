/*
 * Emitters are spawned from JSON settings, stepped for a known time, and judged by their live
 * particles, their state, or a screenshot. Expected counts follow from rate, burst, lifetime and
 * round length. A fresh world for each case keeps the emitters of one from the next. Stepping
 * drives both emission and ageing, so a change to settings or transform shows in the particles
 * after the next step.
 */
#include "engine/particles/ParticleEmitter.h"
#include "support/RenderStage.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// An emitter written in the test, with the settings given as JSON fields.
Ref<ParticleEmitter> Emitter(TestWorld& world, const std::string& settings, const std::string& children = "{}") {
    return world.Spawn(R"({"components": {"ParticleEmitter": {)" + settings + R"(}}, "children": )" + children + "}")
        ->FindComponent<ParticleEmitter>();
}

size_t Count(const Ref<ParticleEmitter>& emitter) { return emitter->Particles().size(); }

TEST(Particles, RatesBurstsAndRoundsEmitAsManyAsTheyShould) {
    // A rate of 20 over a single round of 0.5 s leaves 10 and ends the emission, while looping for
    // 2 s gives 40. Bursts of 3 come at 0, 0.5, 1 and 1.5 s, so 12 are alive at 1.9 s, before a
    // fifth is due. With a lifetime of 0.25 s the count settles at 20 * 0.25 = 5, and a delay of 1
    // s leaves half a second to emit in.
    const struct {
        const char* settings;
        float seconds;
        size_t alive;
        bool emitting;
    } cases[] = {
        {R"("burst": 7, "lifetime": 10)", 0.5f, 7, true},
        {R"("rate": 20, "lifetime": 10)", 0.5f, 10, true},
        {R"("rate": 20, "lifetime": 10, "duration": 0.5)", 2, 10, false},
        {R"("rate": 20, "lifetime": 10, "duration": 0.5, "looping": true)", 2, 40, true},
        {R"("burst": 3, "lifetime": 10, "duration": 0.5, "looping": true)", 1.9f, 12, true},
        {R"("rate": 20, "lifetime": 0.25, "looping": true)", 2, 5, true},
        {R"("rate": 20, "lifetime": 10, "delay": 1)", 1.5f, 10, true},
        {R"("burst": 500, "lifetime": 10, "maxParticles": 50)", 0.1f, 50, true},
    };
    for (const auto& [settings, seconds, alive, emitting] : cases) {
        TestWorld world;
        const Ref<ParticleEmitter> emitter = Emitter(world, settings);
        world.Step(seconds, 0.05f);
        // One more or less is allowed, as a particle due at the edge of a step may fall on either
        // side of it.
        EXPECT_NEAR(double(Count(emitter)), double(alive), 1) << settings;
        EXPECT_EQ(emitter->IsEmitting(), emitting) << settings;
    }
}

// A world that draws nothing, as a dedicated instance, leaves its emitters still: both those already playing and
// those that start later.
TEST(Particles, AWorldThatLeavesThemStillMovesNone) {
    TestWorld world;
    const std::string settings = R"("rate": 20, "lifetime": 10, "looping": true)";
    const Ref<ParticleEmitter> early = Emitter(world, settings);
    world.Step(0.5f, 0.05f);
    const size_t before = Count(early);
    ASSERT_GT(before, 0u);
    // The switch is static and reaches every emitter: the early one keeps the particles it has,
    // neither gaining nor losing any, and the late one never gets its first.
    ParticleEmitter::SetSimulated(false);
    const Ref<ParticleEmitter> late = Emitter(world, settings);
    world.Step(0.5f, 0.05f);
    EXPECT_EQ(Count(early), before);
    EXPECT_EQ(Count(late), 0u);
}

TEST(Particles, StoppingReachesTheChildrenUnlessTheEmitterIsAlone) {
    TestWorld world;
    const std::string settings = R"("rate": 50, "lifetime": 0.5, "looping": true)";
    const Ref<ParticleEmitter> parent =
        Emitter(world, settings, R"({"Sparks": {"components": {"ParticleEmitter": {)" + settings + "}}}}");
    const Ref<ParticleEmitter> child = parent->Host()->Child("Sparks")->FindComponent<ParticleEmitter>();
    world.Step(0.3f, 0.05f);

    // Alone spares the child; the call without an argument below reaches it as well.
    parent->StopEmitting(Emitters::Alone);
    EXPECT_FALSE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
    parent->StopEmitting();
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_GT(Count(parent), 0u) << "the live particles finish their lives";
    // Longer than the lifetime of 0.5 s, so the last particles die. An emitter that has stopped
    // emitting counts as playing until then.
    world.Step(0.6f, 0.05f);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());

    // Playing the parent restarts the child too, which has to have particles again for the checks
    // below. Clearing removes them at once, without a step.
    parent->Play();
    world.Step(0.3f, 0.05f);
    parent->StopAndClear(Emitters::Alone);
    EXPECT_EQ(Count(parent), 0u);
    EXPECT_GT(Count(child), 0u);
    parent->StopAndClear();
    EXPECT_EQ(Count(child), 0u);
}

TEST(Particles, LocalOnesMoveWithTheEmitterAndWorldOnesStayBehind) {
    for (const char* space : {"Local", "World"}) {
        TestWorld world;
        const Ref<ParticleEmitter> emitter =
            Emitter(world, std::string(R"("burst": 1, "lifetime": 10, "space": ")") + space + "\"");
        world.Step(0.1f, 0.05f);
        emitter->GetTransform()->SetPosition({10, 0, 0});
        world.Step(0.1f, 0.05f);
        ASSERT_EQ(Count(emitter), 1u);
        // With a single particle, the centre of the bounds is its place in the world, whichever
        // space it is kept in.
        EXPECT_NEAR(emitter->WorldBounds().center.x, space == std::string("Local") ? 10 : 0, 0.01f) << space;
    }
}

TEST(Particles, EachShapeEmitsFromWhereItSays) {
    const struct {
        const char* settings;
        // Judges one particle right after its birth. A shell puts it on the surface or rim instead
        // of anywhere within, and the circle lies flat at y = 0.
        std::function<bool(const Particle&)> fits;
    } cases[] = {
        {R"("shape": "Sphere", "radius": 2)", [](const Particle& p) { return Magnitude(p.position) <= 2.001f; }},
        {R"("shape": "Sphere", "radius": 2, "shell": true)",
         [](const Particle& p) { return std::abs(Magnitude(p.position) - 2) < 0.01f; }},
        {R"("shape": "Cone", "coneAngle": 20, "speed": 1)",
         [](const Particle& p) { return Angle(p.velocity, Directions::Forward) <= 20.1f; }},
        {R"("shape": "Circle", "radius": 3, "shell": true)",
         [](const Particle& p) {
             return std::abs(p.position.y) < 0.01f && std::abs(Magnitude(p.position) - 3) < 0.01f;
         }},
        {R"("shape": "Mesh", "mesh": "@props/rock#rock", "speed": 1)",
         [](const Particle& p) { return Magnitude(p.position) < 3 && p.velocity.y >= 0; }},
    };
    for (const auto& [settings, fits] : cases) {
        TestWorld world;
        const Ref<ParticleEmitter> emitter =
            Emitter(world, std::string(settings) + R"(, "burst": 200, "lifetime": 10)");
        // A frame this short hardly moves anything: at speed 1 a particle goes 0.001, so its
        // position is still where the shape put it.
        world.Frame(0.001f);
        ASSERT_EQ(Count(emitter), 200u) << settings;
        for (const Particle& particle : emitter->Particles())
            ASSERT_TRUE(fits(particle)) << settings << " " << ToString(particle.position)
                                        << ToString(particle.velocity);
    }
}

TEST(Particles, SettingsChangedWhilePlayingTakeEffect) {
    TestWorld world;
    const Ref<ParticleEmitter> emitter = Emitter(world, R"("rate": 100, "lifetime": 10, "radius": 1, "shell": true)");
    world.Step(0.2f, 0.05f);
    // Written straight into the running emitter, with no restart. Particles born from now on start
    // 5 from the centre and live 0.1 s, while older ones keep the lifetime of 10 they were born
    // with; each check therefore needs just one new particle.
    emitter->settings.radius = 5;
    emitter->settings.lifetime = 0.1f;
    world.Step(0.2f, 0.05f);
    EXPECT_TRUE(std::ranges::any_of(emitter->Particles(), [](const Particle& p) { return Magnitude(p.position) > 4; }));
    EXPECT_TRUE(std::ranges::any_of(emitter->Particles(), [](const Particle& p) { return p.lifetime < 1; }));

    // The emitter has run for 0.4 s by now, already past the new round of 0.3 s, so the next steps
    // must end it.
    emitter->settings.looping = false;
    emitter->settings.duration = 0.3f;
    world.Step(0.2f, 0.05f);
    EXPECT_FALSE(emitter->IsEmitting()) << "a shorter round ends it";
}

TEST(Particles, APooledReplayStartsClean) {
    TestWorld world;
    const Ref<ParticleEmitter> emitter = Emitter(world, R"("burst": 5, "rate": 10, "lifetime": 10, "space": "World")");
    world.Step(0.5f, 0.05f);
    // The burst of 5 and half a second at rate 10 make 10.
    ASSERT_EQ(Count(emitter), 10u);

    emitter->Host()->SetActive(false);
    EXPECT_EQ(Count(emitter), 0u);
    emitter->GetTransform()->SetPosition({50, 0, 0});
    emitter->Host()->SetActive(true);
    // At rate 10 this step is worth half a particle, so the 5 are the burst alone. Had the emitter
    // remembered its old place, some might lie between x = 0 and 50.
    world.Step(0.05f, 0.05f);
    EXPECT_EQ(Count(emitter), 5u) << "the burst comes again, and the jump leaves no trail";
    for (const Particle& particle : emitter->Particles()) EXPECT_NEAR(particle.position.x, 50, 0.01f);
}

using ParticlePicture = RenderStage;

TEST_F(ParticlePicture, BillboardsAddOrBlendAndChangeOverTheirLives) {
    // The grey behind the billboards makes blending measurable: adding red to 0.4 gives 1 in red
    // and leaves 0.4 elsewhere, and black at about half alpha darkens it to 0.2.
    AddPlate({}, 16)->tint = Color(0.4f, 0.4f, 0.4f);
    const auto spawn = [&](Vector3 at, const std::string& settings) {
        const Ref<ParticleEmitter> emitter = Emitter(world, R"("burst": 1, "lifetime": 2, "size": 4, )" + settings);
        emitter->GetTransform()->SetPosition(at);
        return emitter;
    };
    spawn({-4, 1, 4}, R"("blend": "Additive", "color": "#FF0000")");
    spawn({4, 1, 4}, R"("blend": "Alpha", "color": "#00000080")");
    spawn({-4, 1, -4}, R"("color": "#FFFFFF", "sizeOverLife": [[0, 1], [1, 0]])");
    spawn({4, 1, -4}, R"("color": "#FFFFFF", "colorOverLife": [[0, "#FFFFFF"], [1, "#0000FF"]])");
    // Half of the lifetime of 2 s. The shrinking billboard is now 2 wide instead of 4 and reaches
    // 1 from its centre, so 1.5 to the side the plate shows through; white on its way to blue
    // stands at (0.5, 0.5, 1).
    world.Step(1, 0.05f);

    const Screenshot shot;
    EXPECT_THAT(shot.AtWorld({-4, 1, 4}), LooksLike({1, 0.4f, 0.4f}, 0.06f)) << "additive";
    EXPECT_THAT(shot.AtWorld({4, 1, 4}), LooksLike({0.2f, 0.2f, 0.2f}, 0.06f)) << "alpha";
    EXPECT_THAT(shot.AtWorld({-4, 1, -4}), LooksLike(Colors::White, 0.06f));
    EXPECT_THAT(shot.AtWorld({-4 + 1.5f, 1, -4}), LooksLike({0.4f, 0.4f, 0.4f}, 0.06f)) << "half its size at half life";
    EXPECT_THAT(shot.AtWorld({4, 1, -4}), LooksLike({0.5f, 0.5f, 1}, 0.08f)) << "half way to blue";
}

} // namespace
} // namespace Torvane
