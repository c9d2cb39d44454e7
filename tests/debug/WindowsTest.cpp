#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "debug/DebugManager.h"
#include "debug/DebugWindow.h"
#include "debug/windows/ImpactLogHud.h"
#include "match/MatchFixture.h"
#include "net/replication/objects/NetworkView.h"
#include "net/transport/sockets/ApplicationBase.h"
#include "projectiles/projectiles/Projectile.h"
#include "server/ServerApplication.h"
#include "server/ServerMode.h"
#include "statistics/BattleLog.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/ScriptedServer.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

Ref<DebugWindow> Window(const std::string& windowClass) {
    for (const Ref<DebugWindow>& window : GameManager::instance->debugManager->DebugWindows())
        if (window->ClassName() == windowClass) return window;
    return nullptr;
}

// The hub of a match without a local player, with a tester at the keys.
struct Windows : MatchFixture, testing::Test {
    Windows() {
        DebugManager::SetDebugMode(true);
        // The console, which debug mode opens, would lie over the windows.
        GameManager::instance->debugManager->Console()->SetActive(false);
    }

    // Shows that window alone.
    void Show(const std::string& windowClass) {
        for (const Ref<DebugWindow>& window : GameManager::instance->debugManager->DebugWindows())
            window->drawWindow = window->ClassName() == windowClass;
        ui.Frames(2);
    }

    UiDriver ui;
};

// A line needs the causer's name: one who has left the match by then is no longer there to name, and his line is
// skipped. A kill by the environment names it.
TEST_F(Windows, TheImpactLogSkipsTheLinesOfThoseWhoHaveLeft) {
    const Ref<PlayerController> target = AddPlayer(), causer = AddPlayer();
    const Ref<BattleLog> log = BattleManager::instance->battleLog;
    const auto from = [](const Ref<PlayerController>& player) {
        return MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(player->Actor()),
                                        ImpactSourceType::Spell);
    };
    ui.Frames(1);
    const ImpactSourceRef source = from(causer);
    const std::string causerName = causer->Host()->Name(), targetName = target->Host()->Name();
    log->Damaged(target->health, Impact(source, -10), 10);
    log->Healed(target->health, Impact(from(target), 4), 4);
    causer->Host()->DestroyNow();
    log->Damaged(target->health, Impact(source, -10), 10);
    log->Killed(target->health, source);
    log->Killed(target->health, ImpactSource::Environment(MakeShared<ImpactOwner>(target->Actor())));

    const Ref<ImpactLogHud> window = Window("ImpactLogHud").As<ImpactLogHud>();
    ASSERT_TRUE(window);
    std::vector<std::string> lines;
    for (const ImpactLogHud::Line& line : window->logs) lines.push_back(line.text);
    using testing::StartsWith;
    EXPECT_THAT(lines, testing::ElementsAre(StartsWith("[" + causerName + "] damaged [" + targetName + "] on 10 hp"),
                                            StartsWith("[" + targetName + "] healed [" + targetName + "] on 4 hp"),
                                            StartsWith("[Enviroment] kill [" + targetName + "] by [")));
    Show("ImpactLogHud");
    ui.TapGui("Follow tail");
}

// Before the hub comes, so that its windows start on a dedicated instance.
struct DedicatedInstance {
    DedicatedInstance() { NetworkBase::ApplicationBase::SetServerSocket(MakeShared<ScriptedServer>()); }
    ~DedicatedInstance() { NetworkBase::ApplicationBase::SetServerSocket(nullptr); }
};

struct DedicatedWindows : DedicatedInstance, MatchFixture, testing::Test {};

TEST_F(DedicatedWindows, TheImpactLogKeepsNoLinesWhereNoWindowShows) {
    ASSERT_TRUE(ServerMode::IsDedicatedServer());
    const Ref<PlayerController> target = AddPlayer(), causer = AddPlayer();
    game.Step(0.1f);
    const Ref<BattleLog> log = BattleManager::instance->battleLog;
    log->Damaged(target->health,
                 Impact(MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(causer->Actor()),
                                                 ImpactSourceType::Spell),
                        -10),
                 10);
    const Ref<ImpactLogHud> window = Window("ImpactLogHud").As<ImpactLogHud>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->logs.empty());
}

// The projectiles' casters draw what they sweep while the tester has it on.
TEST_F(Windows, TheGizmoWindowSwitchesTheDrawingOfProjectileSweeps) {
    Show("DrawGizmosHud");
    ui.TapGui("Projectile sweeps");
    EXPECT_TRUE(Projectile::drawGizmos);
    ui.TapGui("Projectile sweeps");
    EXPECT_FALSE(Projectile::drawGizmos);
}

TEST_F(Windows, TheCraftingAndSquadWindowsWaitForTheLocalPlayer) {
    for (const char* window : {"RuneweaveHud", "SquadManagerHud", "EffectApplierHud", "SpellBlockersHud"}) {
        Show(window);
        EXPECT_TRUE(Window(window)->DrawGui()) << window;
    }
    EXPECT_FALSE(ui.SeesGui("Create squad"));
}

// A client hosts one instance at a time: the window stops the one that runs before it launches the next.
TEST_F(Windows, TheNetworkWindowStopsTheInstanceThatRunsBeforeItLaunchesAnother) {
    InstanceServer::ServerApplication::Start("127.0.0.1", FreePort());
    ASSERT_TRUE(game.StepUntilAnswered([] { return InstanceServer::ServerApplication::IsServerRunning(); }, 10));
    Show("NetworkManagerHud");
    ui.TapGui("Launch instance server");
    EXPECT_FALSE(InstanceServer::ServerApplication::IsServerRunning());
    EXPECT_EQ(CountLogged("Start loading scene [InstanceServer]"), 1);
    InstanceServer::ServerApplication::Stop();
}

} // namespace
} // namespace Torvane
