#include "actors/aim/AimControllers.h"
#include "actors/aim/TargetDetection.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "debug/DebugManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/maths/Random.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Image.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "support/LogGuard.h"
#include "support/Pictures.h"
#include "support/Scenario.h"
#include "support/ServiceTour.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"
#include "ui/hud/touch/Joysticks.h"
#include "visuals/animation/AnimatorParams.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"
#include "visuals/skins/Skin.h"

#include <chrono>
#include <cmath>
#include <gmock/gmock.h>
#include <thread>

namespace Torvane {
namespace {

Ref<PlayerController> LocalPlayer() { return MatchPlayers() ? MatchPlayers()->LocalPlayer() : nullptr; }

// A player's game, which taps its way through the screens.
struct Player : TourGame {
    using TourGame::TourGame;

    // And done loading its map.
    static bool InRoom() {
        return BattleManager::instance && GameManager::instance->networkManager->instanceServerClient->InRoom() &&
               In(Scenes::MobileTestMap);
    }

    int RoomId() const { return GameManager::instance->networkManager->masterServerClient->Room().roomId; }
};

// Two players against the real services, by the screens alone: each logs in, presses PLAY and lands on the map.
TEST(PlayTour, TwoPlayersLogInPressPlayAndShareTheMap) {
    Scenario tour;
    TourServices services(tour);
    const auto play = [&](const std::string& name, const std::string& other) {
        Player player(tour);
        player.LogIn(name + "@example.com");
        EXPECT_THAT(player.ui.TextOf("Name/Field"), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));
        player.ui.Tap("Play");
        ASSERT_TRUE(player.InRealTime(Player::InRoom, 120));
        tour.Signal(name + " room", std::to_string(player.RoomId()));
        // Stays until the other is in too.
        EXPECT_TRUE(player.InRealTime([&] { return tour.IsSignalled(other + " room"); }, 120));
    };
    tour.Script("first", [&] { play("first", "second"); });
    tour.Script("second", [&] { play("second", "first"); });
    tour.Run([&] {
        services.Start();
        tour.Start("first");
        tour.Start("second");
        EXPECT_EQ(tour.Await("first room"), tour.Await("second room"));
    });
}

// A player on the map with a wall ahead and a small crate hanging in the way of his hand's shot at it, but not in
// his aim's: a mark fades in over the crate, and out again once it is gone.
TEST(PlayTour, APlayerSeesAMarkOnWhatStandsCloseInTheWayOfHisShot) {
    Scenario tour;
    TourServices services(tour);
    tour.Script("player", [&] {
        Player player(tour);
        player.LogIn("marksman@example.com");
        player.ui.Tap("Play");
        ASSERT_TRUE(
            player.InRealTime([] { return Player::InRoom() && LocalPlayer() && LocalPlayer()->IsSkinLoaded(); }, 120));
        const Ref<PlayerController> mine = LocalPlayer();
        player.InRealTime([&] { return mine->movementController->IsGrounded(); }, 10);
        const Ref<ProjectileObstacleDetector> detector =
            mine->Host()->Child("ShotAnchor")->FindComponent<ProjectileObstacleDetector>();
        ASSERT_TRUE(detector && detector->CrossObject());
        const Ref<Image> mark = detector->CrossObject();
        const float shown = Load<Image>("ui/hud/obstacle_cross")->color.a;
        const Ref<Transform> body = mine->GetTransform();
        // The body turns to where the aim looks in its first moments on the map.
        Vector3 facing;
        player.InRealTime([&] { return std::exchange(facing, body->Forward()) == body->Forward(); }, 5);
        const Ref<SceneObject> wall = Instantiate(
            Load<SceneObject>("props/wall"), body->Position() + body->Forward() * 7.f, LookRotation(body->Forward()));
        const Ref<RaycastDetector> aim = mine->raycastDetector;
        player.InRealTime([] { return false; }, 1);
        ASSERT_TRUE(aim->IsHit()) << "the aim meets the wall";
        EXPECT_LT(mark->color.a, 0.05f) << "nothing in the way yet: the wall, well within reach, is what is aimed at";
        const Vector3 hand = detector->GetTransform()->Position(), aimed = aim->LastHits().front().point;
        const Ref<SceneObject> crate =
            Instantiate(Load<SceneObject>("props/crate"), hand + Normalized(aimed - hand) * 2.5f - Vector3(0, 0.15f, 0),
                        LookRotation(body->Forward()));
        crate->GetTransform()->SetLocalScale(Vector3(0.25f));
        EXPECT_TRUE(player.InRealTime([&] { return mark->color.a > shown * 0.9f; }, 3)) << mark->color.a;
        ASSERT_TRUE(aim->IsHit());
        EXPECT_TRUE(aim->LastHits().front().collider->Host()->IsInside(wall)) << "the aim still meets the wall";
        const Vector3 onScreen =
            GameManager::instance->cameraManager->GetCamera()->WorldToScreenPoint(crate->GetTransform()->Position());
        const Vector3 at = mark->GetTransform()->Position();
        EXPECT_LT(Distance(Vector2(at.x, at.y), Vector2(onScreen.x, onScreen.y)), 30);
        Screenshot().Save("tour_obstacle_mark");
        crate->Destroy();
        EXPECT_TRUE(player.InRealTime([&] { return mark->color.a < 0.05f; }, 3)) << mark->color.a;
    });
    tour.Run([&] {
        services.Start();
        tour.Start("player");
    });
}

// Two players on the map, by keys and a drag alone: each runs forward, sees the other run, jumps, turns, and sees the
// other.
TEST(PlayTour, TwoPlayersRunJumpAndTurnOnTheMapAndSeeEachOther) {
    Scenario tour;
    TourServices services(tour);
    const auto play = [&](const std::string& name, const std::string& other) {
        Player player(tour);
        player.LogIn(name + "@example.com");
        player.ui.Tap("Play");
        ASSERT_TRUE(
            player.InRealTime([] { return Player::InRoom() && LocalPlayer() && LocalPlayer()->IsSkinLoaded(); }, 120));
        ASSERT_TRUE(player.InRealTime([] { return MatchPlayers()->PlayersCount() == 2; }, 120));
        const Ref<PlayerController> mine = LocalPlayer();
        player.InRealTime([&] { return mine->movementController->IsGrounded(); }, 10);
        // The camera has left its free point for the one behind the mage, and has glided into it.
        const Ref<Camera> camera = GameManager::instance->cameraManager->GetCamera();
        EXPECT_EQ(camera->Host()->Parent(), mine->cameraSnapGroup->CurrentSnapPoint()->Host()) << name;
        EXPECT_EQ(mine->cameraSnapGroup->CurrentSnapPoint()->cameraMode, CameraMode::ThirdPerson);
        EXPECT_TRUE(
            player.InRealTime([&] { return Distance(camera->GetTransform()->LocalPosition(), Vector3()) < 1e-4f; }, 1))
            << name;
        EXPECT_EQ(camera->fieldOfView, 55) << name;
        // Pitched with the aim's offset, it looks over the mage's shoulder a little downwards, toward the horizon.
        const float downwards = std::asin(-camera->GetTransform()->Forward().y) * DegreesPerRadian;
        EXPECT_GT(downwards, 2) << name;
        EXPECT_LT(downwards, 12) << name;
        const Vector3 start = mine->GetTransform()->Position();
        // An animator's flags travel when they change, so each waits for the other to see it before it runs.
        Ref<Animator> copy;
        for (const auto& [netId, someone] : MatchPlayers()->players)
            if (someone.Get() != mine.Get() && someone->skin) copy = someone->skin->animator;
        ASSERT_TRUE(copy) << name;
        player.InRealTime([] { return false; }, 0.5);
        tour.Signal(name + " sees");
        EXPECT_TRUE(player.InRealTime([&] { return tour.IsSignalled(other + " sees"); }, 20)) << name;
        player.ui.Hold(KeyCode::W);
        player.InRealTime([] { return false; }, 1);
        tour.Signal(name + " runs");
        // Runs on until the other has seen its copy run.
        EXPECT_TRUE(player.InRealTime([&] { return tour.IsSignalled(other + " runs"); }, 20)) << name;
        EXPECT_TRUE(player.InRealTime(
            [&] { return copy->CurrentState() == "Move" && copy->GetFloat(AnimatorParams::Vertical) > 1.5f; }, 5))
            << name << " sees " << copy->CurrentState() << " at " << copy->GetFloat(AnimatorParams::Vertical);
        tour.Signal(name + " saw");
        EXPECT_TRUE(player.InRealTime([&] { return tour.IsSignalled(other + " saw"); }, 20)) << name;
        player.ui.Hold(KeyCode::W, false);
        EXPECT_GT(Distance(start, mine->GetTransform()->Position()), 3) << name;
        EXPECT_TRUE(player.InRealTime([&] { return copy->CurrentState() == "Idle"; }, 5)) << name;
        int jumps = 0;
        mine->movementController->OnJump.Add([&] { ++jumps; });
        player.ui.Press(KeyCode::Space);
        player.InRealTime([&] { return jumps > 0; }, 2);
        EXPECT_EQ(jumps, 1) << name;
        const float yaw = mine->GetPlayerAimController()->TargetRotation().y;
        player.ui.FingerDown(0, Vector2(900, 360));
        for (int step = 1; step <= 10; ++step) {
            player.ui.FingerMove(0, Vector2(900.f + 20.f * float(step), 360));
            player.ui.Frames(1);
        }
        player.ui.FingerUp(0);
        EXPECT_GT(std::abs(mine->GetPlayerAimController()->TargetRotation().y - yaw), 10) << name;
        player.InRealTime([] { return false; }, 1);
        Screenshot().Save("tour_play_" + name);
        tour.Meet("seen");
    };
    tour.Script("first", [&] { play("first", "second"); });
    tour.Script("second", [&] { play("second", "first"); });
    tour.Run([&] {
        services.Start();
        tour.Start("first");
        tour.Start("second");
    });
}

// How a player plays: by touch alone, or by mouse and keys.
enum class Hands { Touch, MouseAndKeys };

// A player's hands on the screen or on the desk, who turns to the foe, closes in, holds the fire, casts and dashes.
struct Fighter {
    Fighter(Player& player, Hands hands) : player(player), hands(hands) {}

    // Real-time steps of the world, each with the hands' next move, until the condition holds.
    bool FightUntil(const std::function<bool()>& condition, double seconds) {
        return player.InRealTime(condition, seconds, [&] { Move(); });
    }

    void Move() {
        const Ref<PlayerController> mine = LocalPlayer();
        if (!mine || !foe || mine->health->IsDead() || foe->health->IsDead()) return LetGo();
        const Vector3 toFoe = foe->GetTransform()->Position() - mine->GetTransform()->Position();
        const Vector3 flat(toFoe.x, 0, toFoe.z);
        const float angle = SignedAngle(mine->GetTransform()->Forward(), flat, Directions::Up);
        const float distance = Magnitude(flat);
        Turn(Clamp(angle * 1.5f, -30.f, 30.f));
        Walk(distance > 8);
        Fire(std::abs(angle) < 25 && distance < 14);
        if (frame % 100 == 0)
            Log::Info("[Fighter] {0:.1f} m away at {1:.0f} degrees, {2}firing, {3}target", distance, angle,
                      firing ? "" : "not ", mine->targetDetector && mine->targetDetector->Target() ? "a " : "no ");
        if (++frame % 120 == 60 && distance < 14) Cast();
        // Again and again, since the dash may still be coming back, and each at a time of its own, so that the two
        // do not trade their last blows in the same frame.
        if (frame % 150 == (hands == Hands::Touch ? 40 : 50)) Dash();
    }

    void Turn(float pixels) {
        if (hands == Hands::Touch) {
            if (!looking) player.ui.FingerDown(1, lookAt = Vector2(float(Screen::Width()) * 0.62f, 420));
            looking = true;
            lookAt.x += pixels;
            if (std::abs(lookAt.x - float(Screen::Width()) * 0.62f) > 200) {
                player.ui.FingerUp(1);
                looking = false;
            } else {
                player.ui.FingerMove(1, lookAt);
            }
            return;
        }
        if (!looking) player.ui.Hold(KeyCode::MouseRight);
        looking = true;
        Input::Inject(MouseMoveEvent{Vector2(Screen::Size()) * 0.5f, Vector2(pixels, 0)});
    }

    void Walk(bool on) {
        if (on == walking) return;
        walking = on;
        if (hands == Hands::MouseAndKeys) return player.ui.Hold(KeyCode::W, on);
        const Ref<FloatingJoystick> stick = player.ui.Get("Controls/Stick")->FindComponent<FloatingJoystick>();
        const Vector2 rest = stick->StartingPosition();
        if (!on) return player.ui.FingerUp(0);
        player.ui.FingerDown(0, rest + Vector2(0, 10));
        player.ui.FingerMove(0, rest + Vector2(0, 90));
    }

    void Fire(bool on) {
        if (on == firing) return;
        firing = on;
        if (hands == Hands::Touch) {
            if (on)
                player.ui.FingerDown(2, "Controls/Fire");
            else
                player.ui.FingerUp(2);
            return;
        }
        if (on) Input::Inject(MouseMoveEvent{Vector2(Screen::Size()) * Vector2(0.5f, 0.6f), Vector2(0)});
        player.ui.Hold(KeyCode::MouseLeft, on);
    }

    void Cast() {
        ++casts;
        // A tap casts at the foe in sight.
        if (hands == Hands::MouseAndKeys) return player.ui.Press(KeyCode::Q);
        if (player.ui.Sees("Controls/Spells/First")) player.ui.Tap("Controls/Spells/First");
    }

    void Dash() {
        if (hands == Hands::MouseAndKeys) return player.ui.Press(KeyCode::F);
        if (player.ui.Sees("Controls/Spells/Dash")) player.ui.Tap("Controls/Spells/Dash");
    }

    // A tap, or a click of the mouse.
    void Press(const std::string& button) {
        if (hands == Hands::Touch) return player.ui.Tap(button);
        Input::Inject(MouseMoveEvent{player.ui.PointOn(button), Vector2(0)});
        player.ui.Frames(1);
        player.ui.Hold(KeyCode::MouseLeft);
        player.ui.Hold(KeyCode::MouseLeft, false);
        player.ui.Frames(2);
    }

    void Strafe() {
        const Vector2 rest = player.ui.Get("Controls/Stick")->FindComponent<FloatingJoystick>()->StartingPosition();
        player.ui.FingerDown(0, rest + Vector2(10, 0));
        player.ui.FingerMove(0, rest + Vector2(90, 0));
        player.InRealTime([] { return false; }, 0.6);
        player.ui.FingerUp(0);
        player.InRealTime([] { return false; }, 0.3);
    }

    // Turns to the foe until he stands before the mage, so that the pictures show the two.
    void Face() {
        using namespace std::chrono;
        const auto start = steady_clock::now();
        for (int step = 1; steady_clock::now() - start < 2s; ++step) {
            const Ref<PlayerController> mine = LocalPlayer();
            if (!mine || !foe) break;
            const Vector3 toFoe = foe->GetTransform()->Position() - mine->GetTransform()->Position();
            const float angle =
                SignedAngle(mine->GetTransform()->Forward(), Vector3(toFoe.x, 0, toFoe.z), Directions::Up);
            if (std::abs(angle) < 8) break;
            Turn(Clamp(angle * 1.5f, -30.f, 30.f));
            player.world.Step(Time::FixedStep);
            std::this_thread::sleep_until(start + duration<double>(step * double(Time::FixedStep)));
        }
        LetGo();
    }

    void LetGo() {
        Walk(false);
        Fire(false);
        if (looking) {
            if (hands == Hands::Touch)
                player.ui.FingerUp(1);
            else
                player.ui.Hold(KeyCode::MouseRight, false);
        }
        looking = false;
    }

    Player& player;
    Hands hands;
    Ref<PlayerController> foe;
    Vector2 lookAt;
    bool looking = false, walking = false, firing = false;
    int frame = 0, casts = 0;
};

// Two new players against the real services and a dedicated instance, one by touch alone and one by mouse and keys:
// each logs in, presses PLAY, finds the other on the map and fights until one of them is dead.
TEST(PlayTour, TwoNewPlayersFightToTheDeathOneByTouchAndOneByMouseAndKeys) {
    Scenario tour;
    TourServices services(tour);
    const auto play = [&](const std::string& name, const std::string& other, Hands hands) {
        // Two players' machines draw different numbers.
        Random::Seed(std::hash<std::string>{}(name));
        Player player(tour);
        player.LogIn(name + "@example.com");
        player.ui.Tap("Play");
        ASSERT_TRUE(
            player.InRealTime([] { return Player::InRoom() && LocalPlayer() && LocalPlayer()->IsSkinLoaded(); }, 120));
        ASSERT_TRUE(player.InRealTime([] { return MatchPlayers()->PlayersCount() == 2; }, 120));
        Fighter fighter(player, hands);
        for (const auto& [netId, someone] : MatchPlayers()->players)
            if (someone.Get() != LocalPlayer().Get()) fighter.foe = someone.As<PlayerController>();
        ASSERT_TRUE(fighter.foe);
        ASSERT_TRUE(player.InRealTime([&] { return fighter.foe->IsSkinLoaded(); }, 30));
        // What each slot cast: the auto attack, the first aimed spell, the dash. The second is the ultimate, which
        // waits for its charge.
        std::map<int, int> casts;
        Object listener;
        for (const Shared<SpellSlot>& slot : LocalPlayer()->spellController->spellSlots)
            slot->OnSpellEvent.Add(&listener, [&casts, index = slot->index](Ref<Spell>, SpellEvent event) {
                if (event == SpellEvent::OnStartExecuting) ++casts[index];
            });
        // The fight begins with the match: a blow struck while the room still waits for its start counts for nothing.
        ASSERT_TRUE(player.InRealTime([] { return MatchModes() && MatchModes()->IsGameStarted(); }, 60)) << name;
        tour.Signal(name + " ready");
        ASSERT_TRUE(player.InRealTime([&] { return tour.IsSignalled(other + " ready"); }, 60));
        const Ref<Health> mine = LocalPlayer()->health, theirs = fighter.foe->health;
        const float start = mine->CurrentHealthPoints() + theirs->CurrentHealthPoints();
        // Until both have been hurt, and the one by touch shows the fight at each of the screen's shapes.
        EXPECT_TRUE(fighter.FightUntil(
            [&] { return mine->CurrentHealthPoints() + theirs->CurrentHealthPoints() < start - 40; }, 60))
            << name << ": " << mine->CurrentHealthPoints() << " and " << theirs->CurrentHealthPoints();
        if (hands == Hands::Touch) {
            fighter.LetGo();
            // A step aside, so that the foe stands beside the mage in the pictures.
            fighter.Strafe();
            fighter.Face();
            ShootAtEachRatio("tour_fight", [&] { player.ui.Frames(3); });
        }
        EXPECT_TRUE(fighter.FightUntil([&] { return mine->IsDead() || theirs->IsDead(); }, 120))
            << name << ": " << mine->CurrentHealthPoints() << " and " << theirs->CurrentHealthPoints();
        fighter.LetGo();
        player.InRealTime([] { return false; }, 1);
        Screenshot().Save("tour_fight_end_" + name);
        EXPECT_NE(mine->IsDead(), theirs->IsDead()) << name;
        for (const Shared<SpellSlot>& slot : LocalPlayer()->spellController->spellSlots)
            if (slot->HasSpell() && (slot->index <= 1 || slot->type == SpellSlotType::DashSpell)) {
                EXPECT_GT(casts[slot->index], 0)
                    << name << " never cast " << slot->spell->Name() << " of slot " << slot->index;
            }
        tour.Meet("fought");
        if (mine->IsDead()) return;
        // The one left standing leaves through the core menu, and is back in the lobby.
        if (hands == Hands::Touch) {
            player.ui.Tap("Controls/Menu");
        } else {
            player.ui.Press(KeyCode::Escape);
        }
        ASSERT_TRUE(player.InRealTime([&] { return player.ui.Sees("Body/Window/Buttons/Leave"); }, 5)) << name;
        fighter.Press("Body/Window/Buttons/Leave");
        fighter.Press("Body/Confirm/Panel/Leave");
        EXPECT_TRUE(player.InRealTime([] { return Player::In(Scenes::MainMenu); }, 30)) << name;
    };
    tour.Script("touch", [&] { play("touch", "keys", Hands::Touch); });
    tour.Script("keys", [&] { play("keys", "touch", Hands::MouseAndKeys); });
    tour.Run([&] {
        // A short wait for the start.
        services.Start("", R"([{"name": "network", "data": [{"name": "game_start_delay", "value": 2}]}])");
        tour.Start("touch");
        tour.Start("keys");
    });
}

// A tester on this machine sees the open rooms, makes one of the selected preset and lands on its map.
TEST(PlayTour, ATesterMakesARoomFromTheRoomList) {
    Scenario tour;
    TourServices services(tour);
    tour.Script("tester", [&] {
        Player player(tour);
        player.LogIn("tester@example.com");
        ASSERT_TRUE(DebugManager::DebugMode());
        player.ui.Tap("Play");
        ASSERT_TRUE(player.ui.Sees("Rooms/Window/Buttons/Create"));
        player.InRealTime([] { return false; }, 1);
        player.ui.Tap("Rooms/Window/Buttons/Create");
        player.ui.Frames(3);
        player.ui.Tap("Body/Window/Buttons/Create");
        ASSERT_TRUE(player.InRealTime(Player::InRoom, 120));
        tour.Signal("in", GameData::Current()->UserNickname());
    });
    tour.Run([&] {
        services.Start("master.loopback_testers=true\n");
        tour.Start("tester");
        const std::string name = tour.Await("in");
        tour.AwaitLog("services", fmt::format("\"{0}'s room\" made for the instance", name));
    });
}

} // namespace
} // namespace Torvane
