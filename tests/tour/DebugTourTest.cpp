/*
 * Runs a tester and a second player as two scripts against services started on this machine, and
 * works the debug windows by their keys and labels. Tester adds to the tour's game the means to
 * show one window alone, to photograph it and to wait for the other script while its own world
 * goes on. The hub's windows are toured from the main menu, the battle's windows inside a room.
 * Four signals keep the scripts in step: room, joined, spawned and seen, each sent when the other
 * side may go on.
 */
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "debug/DebugManager.h"
#include "debug/DebugWindow.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/immediate/GuiSystem.h"
#include "items/loot/ItemSpawnManager.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "support/LogGuard.h"
#include "support/Pictures.h"
#include "support/Scenario.h"
#include "support/ServiceTour.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// A tester's game, which works its windows by keys and clicks.
struct Tester : TourGame {
    using TourGame::TourGame;

    // The order matters: the battle manager and the player manager are tested before anything is
    // asked of them. A scene still loading counts as not yet in the room, so a caller that waits
    // for this can use the windows at once.
    static bool InRoom() {
        return BattleManager::instance && Network().instanceServerClient->InRoom() && MatchPlayers() &&
               MatchPlayers()->LocalPlayer() && !GameManager::instance->loadingManager->IsSceneLoading();
    }
    static NetworkManager& Network() { return *GameManager::instance->networkManager; }
    // Gives null outside a battle, where there is no player manager.
    static Ref<PlayerController> Local() { return MatchPlayers() ? MatchPlayers()->LocalPlayer() : nullptr; }

    void Wait(double seconds) {
        InRealTime([] { return false; }, seconds);
    }
    // The other process's word, while this world keeps pace with the real clock.
    std::string Await(Scenario& tour, const std::string& signal, double seconds = 240) {
        // Polls with the world running until the signal is up, so the call below finds it there
        // and has its text to fetch. Waiting there from the start would leave this game without
        // frames meanwhile.
        EXPECT_TRUE(InRealTime([&] { return tour.IsSignalled(signal); }, seconds)) << signal;
        return tour.Await(signal);
    }

    // Holds the first key and presses the second, as a window's key asks.
    void Combination(KeyCode hold, KeyCode press) {
        // The first key must still be down when the second is pressed, and is let go afterwards so
        // that it doesn't colour later presses. The two frames let the window react and draw.
        ui.Hold(hold);
        ui.Press(press);
        ui.Hold(hold, false);
        ui.Frames(2);
    }

    // The window of that class that the debug manager knows, shown alone.
    Ref<DebugWindow> Show(const std::string& windowClass) {
        Ref<DebugWindow> shown;
        for (const Ref<DebugWindow>& window : GameManager::instance->debugManager->DebugWindows()) {
            if (window->ClassName() == windowClass) shown = window;
            // The wanted window is cleared too. Were it left drawn, the check after the key press
            // could pass without the key having done anything.
            window->drawWindow = false;
        }
        EXPECT_TRUE(shown) << windowClass;
        // EXPECT_TRUE records the failure but doesn't leave the function, and the ASSERT macros
        // can't be used in one that returns a value, so a missing window is handled by hand.
        if (!shown) return nullptr;
        // The main key is the one held and the second the one pressed. A window without a second
        // key opens by a plain press of its main key.
        const auto [first, second] = std::pair(shown->drawKey.mainKey.key, shown->drawKey.secondKey.key);
        if (second == KeyCode::None) {
            ui.Press(first);
            ui.Frames(2);
        } else {
            Combination(first, second);
        }
        EXPECT_TRUE(shown->drawWindow && shown->DrawGui()) << windowClass << " by its key";
        return shown;
    }

    void Save(const std::string& name) { Screenshot().Save("debug_" + name); }
};

// The hub's own windows, each shown by its key, used and pictured, in the main menu.
void TourTheHubsWindows(Tester& tester) {
    UiDriver& ui = tester.ui;
    const Ref<DebugManager> manager = GameManager::instance->debugManager;
    tester.Show("DebugManager");
    ui.TapGui("No spell cooldown");
    EXPECT_TRUE(manager->noSpellCoolDown);
    // The second tap puts the switch back, so that the rest of the tour runs with cooldowns as
    // they were.
    ui.TapGui("No spell cooldown");
    ui.TapGui("ignore debug keys");
    EXPECT_TRUE(manager->ignoreKeypadDebugKeys);
    // Put back as well, since the tour goes on working by debug keys, Keypad3 at the end of this
    // function among them.
    ui.TapGui("ignore debug keys");
    ui.TapGui("Enable");
    tester.Save("manager");
    // Show cleared this flag a moment ago, so the tap on Enable is what has set it.
    EXPECT_TRUE(manager->DebugWindows()[1]->drawWindow);

    tester.Show("GameModePresetSelectHud");
    tester.Save("presets");

    tester.Show("TimeScaler");
    // The scale goes from 1 to 1.1, to 0 with Stop, back to 1.1 with Play, which returns to the
    // scale from before the stop, and down to 1. It has to end at 1, or the steps after this would
    // run at another speed.
    ui.TapGui(">>");
    ui.TapGui("Stop");
    EXPECT_EQ(Time::Scale(), 0);
    ui.TapGui("Play");
    EXPECT_NEAR(Time::Scale(), 1.1f, 1e-4f);
    ui.TapGui("<<");
    EXPECT_NEAR(Time::Scale(), 1, 1e-4f);
    tester.Save("time");

    tester.Show("AudioSystemHud");
    ui.TapGui("Advanced");
    ui.TapGui("Base");
    tester.Save("sound");

    tester.Show("DrawGizmosHud");
    // Both detectors are tapped on and off again, while the sweeps stay on for the picture and go
    // off after it.
    ui.TapGui("Target detector");
    ui.TapGui("Raycast detector");
    ui.TapGui("Target detector");
    ui.TapGui("Raycast detector");
    ui.TapGui("Projectile sweeps");
    tester.Save("gizmos");
    ui.TapGui("Projectile sweeps");

    tester.Show("SceneSelectHud");
    ui.TapGui("MobileTestMap");
    tester.Save("scenes");

    tester.Show("AccountServerHud");
    tester.Save("account");

    ui.Press(KeyCode::Keypad3);
    ui.Frames(2);
    tester.Save("frame_time");
    // The second press takes the read-out away again, so that it isn't in later pictures.
    ui.Press(KeyCode::Keypad3);
}

// The battle hub's windows and keys, each window shown by its key, used and pictured.
void TourTheBattlesWindows(Tester& tester) {
    UiDriver& ui = tester.ui;
    // The console, open since the login, would hide the read-outs at the top of the screen.
    tester.Combination(KeyCode::BackQuote, KeyCode::LeftControl);
    tester.Combination(KeyCode::BackQuote, KeyCode::LeftControl);
    EXPECT_FALSE(GameManager::instance->debugManager->Console()->IsActive());
    const Ref<PlayerController> local = Tester::Local();
    tester.Show("ImpactLogHud");
    ui.TapGui("Follow tail");
    ui.TapGui("Follow tail");
    tester.Save("impacts");

    tester.Show("EffectApplierHud");
    ui.TapGui("AegisShield");
    ui.Frames(3);
    tester.Save("effects");
    ui.TapGui("Remove ");
    // The shield is applied anew after its single removal, because otherwise the button that
    // removes all would have nothing to do and the check for an empty list would prove little.
    ui.TapGui("AegisShield");
    ui.Frames(3);
    ui.TapGui("Remove all effects [RightControl]");
    ui.Frames(3);
    EXPECT_TRUE(local->effectReceiver->Effects().empty());

    tester.Show("PassiveItemHud");
    ui.TapGui("Epic");
    // The item is chosen by place, not by name: index 4 is the fifth control listed once Epic has
    // been tapped. A control added before it changes which item is tapped.
    ui.TapGui(GuiSystem::Current().Controls()[4].label);
    tester.Save("passive_items");

    tester.Show("SpellBlockersHud");
    ui.TapGui("Clear SpellBlockers");
    tester.Save("blockers");

    tester.Show("RuneweaveHud");
    ui.TapGui("2");
    tester.Save("runeweave");

    tester.Show("PlayerManagerHud");
    tester.Save("players");
    tester.Show("PlayerStatisticsHud");
    tester.Save("statistics");

    tester.Show("SquadManagerHud");
    ui.TapGui("Fetch squads");
    ui.TapGui("Create squad");
    // Membership doesn't follow within the tap itself, so the world runs for up to five seconds
    // until it is there.
    EXPECT_TRUE(tester.InRealTime([&] { return local->squadMember->IsInSquad(); }, 5));
    ui.Frames(2);
    tester.Save("squads");
    tester.Show("SquadStatisticHud");
    tester.Save("squad_statistics");
    tester.Show("BotDebugHud");
    tester.Save("bots");
    GameManager::instance->debugManager->drawWindow = false;
    // Show turns the other windows off and returns this one, which is then turned off too, so that
    // no window lies over the pictures that follow. The result is used without a null check, as
    // the same window was found just above.
    tester.Show("BotDebugHud")->drawWindow = false;

    // The keys of a battle, once it has begun: the start heals everyone, and would undo a wound dealt before it.
    ASSERT_TRUE(tester.InRealTime([] { return MatchModes() && MatchModes()->IsGameStarted(); }, 30));
    // Both displays are switched on for one picture and off by the same keys after it.
    ui.Press(KeyCode::Keypad2);
    tester.Combination(KeyCode::RightAlt, KeyCode::Insert);
    tester.Save("ping_and_zones");
    ui.Press(KeyCode::Keypad2);
    tester.Combination(KeyCode::RightAlt, KeyCode::Insert);
    ui.Press(KeyCode::F11);
    EXPECT_LT(Distance(local->GetTransform()->Position(), Vector3(0, 100, 0)), 1) << "F11 moves";
    // The health checks compare with points read just before each step and not with fixed numbers,
    // so they hold whatever the wound comes to. An impact with negative points takes health away.
    const float full = local->health->CurrentHealthPoints();
    local->health->ReceiveImpact(Impact(ImpactSource::Environment(MakeShared<ImpactOwner>(*local)), -60));
    EXPECT_TRUE(tester.InRealTime([&] { return local->health->CurrentHealthPoints() < full; }, 15));
    // Read before the key is pressed: afterwards the healing could already be in it, and the
    // comparison would wait for a second rise.
    const float hurt = local->health->CurrentHealthPoints();
    ui.Press(KeyCode::Keypad0);
    EXPECT_TRUE(tester.InRealTime([&] { return local->health->CurrentHealthPoints() > hurt; }, 15)) << "Keypad0 heals";
    ui.Press(KeyCode::KeypadDivide);
    EXPECT_TRUE(tester.InRealTime([&] { return local->health->CurrentHealthPoints() == 0; }, 15))
        << "KeypadDivide kills";
}

// A tester and another player on loopback: the tester tours every window of the hub, leaves the master server and
// comes back through the network window, makes a room there, which the other joins from his, and then tours every
// window of a battle: the item that he spawns lands on both. Both leave by the window.
TEST(DebugTour, ATesterWorksEveryWindowAndTheOtherPlayerSeesWhatHeSpawns) {
    Scenario tour;
    TourServices services(tour);
    // Each script plays in a process of its own, so singletons such as BattleManager::instance
    // belong to one player, and what one must know of the other travels as a signal's text.
    tour.Script("tester", [&] {
        Tester tester(tour);
        tester.LogIn("tester@example.com");
        // Needs the tester right that the services are started with below. The windows toured from
        // here on depend on it.
        ASSERT_TRUE(DebugManager::DebugMode());
        UiDriver& ui = tester.ui;
        TourTheHubsWindows(tester);

        tester.Show("NetworkManagerHud");
        tester.Save("network_connected");
        ui.TapGui("Disconnect from master server");
        ASSERT_TRUE(tester.InRealTime([] { return !Tester::Network().IsConnectedToMasterServer(); }, 10));
        ui.Frames(2);
        ui.TapGui("Connect to master server");
        ASSERT_TRUE(tester.InRealTime([] { return Tester::Network().IsConnectedToMasterServer(); }, 20));
        // Being connected is not enough to go on: the main menu has to be back before its windows
        // are used.
        ASSERT_TRUE(tester.InRealTime([] { return Tester::In(Scenes::MainMenu); }, 20));
        tester.Show("NetworkManagerHud");
        ui.TapGui("Create");
        ASSERT_TRUE(tester.InRealTime(Tester::InRoom, 120));
        tour.Signal("room", std::to_string(Tester::Network().masterServerClient->Room().roomId));
        // Nothing is spawned until the other player is in the room, so he meets the item as one
        // that appears during play.
        tester.Await(tour, "joined");

        tester.Show("NetworkManagerHud");
        tester.Save("network_in_room");
        tester.Show("NetworkPlayersDebugUi");
        tester.Save("network_players");
        tester.Show("NetworkStatsUi");
        tester.Save("network_stats");

        tester.Show("ItemSpawnHud");
        tester.Save("items");
        // Takes whichever item the window lists first, so the test names none.
        const std::string first = GuiSystem::Current().Controls().front().label;
        ui.TapGui(first);
        ASSERT_TRUE(
            tester.InRealTime([] { return !BattleManager::instance->itemSpawnManager->spawnedItems.empty(); }, 5));
        // Sends the key of the spawned item. The other process looks up the same key in its own
        // list, which proves that both hold the same item and not just one each.
        tour.Signal("spawned", BattleManager::instance->itemSpawnManager->spawnedItems.begin()->first);
        // Holds the battle tour back until the other has looked for the item.
        tester.Await(tour, "seen");
        TourTheBattlesWindows(tester);

        tester.Show("NetworkManagerHud");
        ui.TapGui("Leave instance room");
        EXPECT_TRUE(tester.InRealTime([] { return Tester::In(Scenes::MainMenu); }, 30));
    });
    tour.Script("other", [&] {
        Tester other(tour);
        other.LogIn("other@example.com");
        const int room = std::stoi(other.Await(tour, "room"));
        other.Show("NetworkManagerHud");
        // The list of rooms takes a while to arrive, and the button appears with it.
        ASSERT_TRUE(other.InRealTime([&] { return other.ui.SeesGui("Join"); }, 10));
        other.Save("network_rooms");
        other.ui.TapGui("Join");
        ASSERT_TRUE(other.InRealTime(Tester::InRoom, 120));
        // The button names no room, so the number sent by the tester shows that it led to his.
        EXPECT_EQ(Tester::Network().masterServerClient->Room().roomId, room);
        tour.Signal("joined");
        const std::string item = other.Await(tour, "spawned");
        EXPECT_TRUE(other.InRealTime(
            [&] { return BattleManager::instance->itemSpawnManager->spawnedItems.contains(item); }, 10));
        // Sent even if the item was not found, since EXPECT_TRUE goes on after a failure. The
        // tester then need not wait out his 240 seconds.
        tour.Signal("seen");
        other.Show("NetworkManagerHud");
        other.ui.TapGui("Leave instance room");
        EXPECT_TRUE(other.InRealTime([] { return Tester::In(Scenes::MainMenu); }, 30));
    });
    tour.Run([&] {
        // The services give the players of this machine the tester right.
        services.Start("master.loopback_testers=true\n");
        // The services come first because both scripts log in at once. The players can start
        // together, as the second waits for the room signal before he looks for one.
        tour.Start("tester");
        tour.Start("other");
    });
}

} // namespace
} // namespace Torvane
