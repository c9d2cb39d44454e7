/*
 * Samples the opacity of the HUD's warning and enraged lines while the test plays the enrage
 * event's part, calling its hooks by hand at the right moments. Start adds the event, if wanted,
 * before the mode is initialised and the HUD bound, so both can find it. The second test leaves it
 * out and expects both lines to stay invisible.
 */
#include "engine/ui/graphics/Label.h"
#include "match/MatchFixture.h"
#include "match/modes/GameMode.h"
#include "match/modules/InGameEvent.h"
#include "ui/hud/PlayerUI.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Torvane {

// The shipped HUD in a last-alive match, whose mode may have an enrage with a warning time of 2.7 s.
struct EnrageWarning : MatchFixture, testing::Test {
    void Start(bool enrages) {
        game.Spawn(R"({"components": {"SpawnPoint": {}}})");
        mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
        if (enrages)
            mode->Host()->AddComponent<EnrageInGameEvent>([&](EnrageInGameEvent& made) {
                made.gameMode = mode;
                made.delayTime.value = 3;
                made.warningTime.value = 2.7f;
            });
        mode->OnNetworkObjectInitialize();
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(AddPlayer());
        game.Step(0.1f);
    }
    float Alpha(const std::string& text) const {
        return hud->Child("Feedback/Enrage/" + text)->FindComponent<Label>()->color.a;
    }

    Ref<GameMode> mode;
    Ref<SceneObject> hud;
};

TEST_F(EnrageWarning, TheWarningAndTheEnrageEachHoldForTheirTimeAndFadeOverTheLastSecond) {
    Start(true);
    const Ref<EnrageInGameEvent> event = mode->FindComponent<EnrageInGameEvent>();
    // The 2.7 s lose their fraction: rounding would have given 3. The text is ready while the line
    // is still transparent.
    EXPECT_EQ(hud->Child("Feedback/Enrage/Warning")->FindComponent<Label>()->Text(), "Enrage in 2 seconds");
    EXPECT_EQ(Alpha("Warning"), 0);
    // As the event does it: a warning every tenth of a second of its last stretch, then the enrage, at 2.7 s.
    const struct {
        // Seconds since the first warning, then the opacity expected of each line. By 2.5 s the
        // warning has been raised 25 times and is still half faded, so repeats must not restart
        // its hold. The enraged line starts at 2.7 s and is likewise half faded 2.5 s later, at
        // 5.2.
        float at, warning, enraged;
    } moments[] = {{0.5f, 1, 0}, {1.9f, 1, 0}, {2.5f, 0.5f, 0}, {3.2f, 0, 1}, {5.2f, 0, 0.5f}, {5.8f, 0, 0}};
    float now = 0;
    for (const auto& [at, warning, enraged] : moments) {
        // The clock runs on from one moment to the next. The margin of 0.01 absorbs the error of
        // adding 0.1f repeatedly, which could otherwise cost an extra step.
        for (; now < at - 0.01f; now += 0.1f) {
            if (now < 2.7f) event->OnInGameEventWarned();
            // Steps are 0.1 apart, so just one of them falls into this window and the enrage
            // starts once.
            if (std::abs(now - 2.7f) < 0.01f) event->OnInGameEventStarted();
            game.Step(0.1f);
        }
        // The tolerance is wider than the 0.1 that one step takes off during a fade of a second.
        EXPECT_NEAR(Alpha("Warning"), warning, 0.15f) << at;
        EXPECT_NEAR(Alpha("Enraged"), enraged, 0.15f) << at;
    }
}

TEST_F(EnrageWarning, AModeWithoutAnEnrageNeverShowsEitherLine) {
    Start(false);
    for (int second = 0; second < 5; ++second) {
        game.Step(1);
        EXPECT_EQ(Alpha("Warning"), 0);
        EXPECT_EQ(Alpha("Enraged"), 0);
    }
}

} // namespace Torvane
