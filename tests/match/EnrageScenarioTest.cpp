#include "actors/player/PlayerController.h"
#include "combat/effects/ControlEffects.h"
#include "combat/effects/EffectReceiver.h"
#include "match/MatchHubs.h"
#include "match/modules/InGameEvent.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {

// The enrage as the mode's timer sets it off.
class EnrageAtOnce : public EnrageInGameEvent {
public:
    using EnrageInGameEvent::InitInGameEvent;
};

REGISTER(EnrageAtOnce);

namespace {

const ScenarioClient::Setup EnrageMatch{.scene = {"vfx/hub", "shell/battle_hub", "shell/match"}};

// Each client's own player, the one that the mode spawns for it, once the room knows him, when the enrage comes; the
// count is of the enrages he has taken, which act at once and end. A second player spawned here would race the mode's
// for the place of the local player.
void EnrageOwnPlayer(ScenarioClient& client, int& enrages) {
    client.Until([] { return MatchLocalPlayer() && MatchLocalPlayer()->NetId() > 0; });
    const Ref<PlayerController> player = MatchLocalPlayer();
    player->GetTransform()->SetPosition(Vector3(client.IsMasterClient() ? 0.f : 4.f, 0.5f, 0));
    player->effectReceiver->OnEffectAdded.Add(client.Listener(), [&enrages](Ref<EffectBase> effect) {
        if (effect.As<EnrageEffect>()) ++enrages;
    });
    const Ref<EnrageAtOnce> event = client.Placed().at(0)->AddComponent<EnrageAtOnce>(
        [](EnrageAtOnce& made) { made.enrageEffect = Load<EnrageEffect>("effects/templates/enrage"); });
    event->InitInGameEvent();
}

TEST(EnrageScenario, EveryClientEnragesItsOwnPlayerAndTheMasterClientSparesItsOwn) {
    // The match stands on no map, so its mode finds nowhere to put the players.
    AllowError("No one spawn point");
    InstanceScenario scenario;
    scenario.Client("A", EnrageMatch, [&](ScenarioClient& a) {
        ASSERT_TRUE(a.IsMasterClient());
        int enrages = 0;
        EnrageOwnPlayer(a, enrages);
        a.Frames(1);
        EXPECT_EQ(enrages, 0);
        scenario.Signal("A done");
    });
    scenario.Client("B", EnrageMatch, [&](ScenarioClient& b) {
        scenario.Await("A done");
        ASSERT_FALSE(b.IsMasterClient());
        int enrages = 0;
        EnrageOwnPlayer(b, enrages);
        b.Until([&] { return enrages > 0; }, 5);
        b.Frames(0.5);
        EXPECT_EQ(enrages, 1);
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
