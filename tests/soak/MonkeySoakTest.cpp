#include "actors/aim/AimControllers.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/money/ShopInteractionController.h"
#include "actors/player/PlayerController.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Selectable.h"
#include "items/shop/GameShop.h"
#include "match/landing/LandingController.h"
#include "match/squads/SquadMember.h"
#include "scenarios/MatchPlay.h"
#include "support/Monkey.h"
#include "support/Pictures.h"
#include "support/UiDriver.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace Torvane {
namespace {

// Matches that start soon, all with bots: the squads' last-alive match with its drop, its downed and its finishers,
// and a shop on its map; the deathmatch on the same map; the last-alive match; the capture of the points.
constexpr const char* MonkeyMatches = R"(,
  {"name": "preset_team_last_alive", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 5}]},
  {"name": "preset_last_alive", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 5}]},
  {"name": "preset_deathmatch", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 5}]},
  {"name": "preset_capture_the_point", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 5}]},
  {"name": "last_alive_mode", "data": [{"name": "landing_start_timeout", "value": 3}, {"name": "falling_height", "value": 40},
    {"name": "damagezone_parameters", "value": "0%100/10/20/-10/0.5/100/0@12/10/30/-40/0.5/100/0|0/0"}]},
  {"name": "team_last_alive_mode", "data": [{"name": "landing_start_timeout", "value": 3}, {"name": "falling_height", "value": 40},
    {"name": "damagezone_parameters", "value": "0%100/10/20/-10/0.5/100/0@12/10/30/-40/0.5/100/0|0/0"}]})";
// A sanitized instance on a loaded machine can take a minute to come up: one that takes three hangs. The killed
// monkeys leave rooms behind faster than the default limit of rooms lets them go.
constexpr const char* Options =
    "master.room_sizes=111=4 120=3 110=3 123=4\ninstances.launch_timeout=180\nmaster.max_rooms=16\n";
// Half of the matches are the squads', where one player can finish another.
constexpr uint8_t SquadsPreset = 111;
constexpr std::array<uint8_t, 6> Presets{SquadsPreset, SquadsPreset, SquadsPreset, 120, 110, 123};
// The squads' room that a monkey last played in, which the others may join by its number. Matchmaking passes a room
// by once its instance is up, which is seldom later than the next monkey's press of Play.
constexpr const char* SquadsRoom = "squads room";

// Where a monkey may be when the director kills it; "" lets the life end by itself.
constexpr std::array<const char*, 9> Fates{"joining",  "loading", "landing", "match", "downed",
                                           "finisher", "shop",    "menu",    ""};
constexpr std::array<const char*, 3> Monkeys{"M0", "M1", "M2"};

// A monkey whose frames stop for this long hangs.
constexpr double HangSeconds = 120;

// What a monkey must have been in, in some life, in a run of at least `FullRunMinutes`.
constexpr std::array<const char*, 5> RequiredPhases{"loading", "landing", "downed", "finisher", "shop"};
constexpr double FullRunMinutes = 10;

// Monkeys in rooms or squads of their own never meet, and only a player can be finished, so now and then the
// director arranges a meeting: the quarry plays a squads' match, the hunter joins his room and, as his foe, strikes
// him down and finishes him, and the witness joins the room while the finisher runs. The one that `leaver` names
// leaves the room during the finisher, and the director may kill any of them then too. A meeting that goes wrong
// (a full room, a shared squad, a bot's blow) is given up and the monkeys play on.
struct Meeting {
    int id = 0;
    std::string quarry, hunter, witness, leaver; // names, "-" for none
    int quarryLife = 0, hunterLife = 0, witnessLife = 0;

    std::string Encode() const {
        return fmt::format("{} {} {} {} {} {} {} {}", id, quarry, quarryLife, hunter, hunterLife, witness, witnessLife,
                           leaver);
    }
    static Meeting Decode(const std::string& text) {
        Meeting meeting;
        std::istringstream(text) >> meeting.id >> meeting.quarry >> meeting.quarryLife >> meeting.hunter >>
            meeting.hunterLife >> meeting.witness >> meeting.witnessLife >> meeting.leaver;
        return meeting;
    }
    // The part that the life plays in it, or "".
    std::string RoleOf(const std::string& monkey, int life) const {
        if (monkey == quarry && life == quarryLife) return "quarry";
        if (monkey == hunter && life == hunterLife) return "hunter";
        if (monkey == witness && life == witnessLife) return "witness";
        return "";
    }
    std::string Signal(const std::string& what) const { return fmt::format("meeting {} {}", id, what); }
};

// The longest that a meeting takes, from the menu to the finisher's end, on a slow sanitized instance.
constexpr double MeetingSeconds = 180;

uint64_t RunSeed() {
    const char* given = std::getenv("TORVANE_MONKEY_SEED");
    return given ? std::stoull(given) : 1;
}

double RunSeconds() {
    const char* given = std::getenv("TORVANE_MONKEY_MINUTES");
    return 60 * (given ? std::stod(given) : 3);
}

std::string PhaseSignal(const std::string& monkey, int life, const std::string& phase) {
    return fmt::format("{} life {} in {}", monkey, life, phase);
}

// What the director does to one life of a monkey.
struct Fate {
    std::string phase; // killed once it has been there for `after` seconds
    double after = 0;
    double seconds = 0; // else it ends by itself after so long
};

// Drawn apart from the monkey's actions.
Fate FateOf(uint64_t seed) {
    MonkeyPlan numbers(seed ^ 0x5eed);
    Fate fate;
    fate.phase = Fates[size_t(numbers.Below(int(Fates.size())))];
    fate.after = numbers.Share() * 3;
    fate.seconds = 40 + numbers.Share() * 140;
    return fate;
}

// The lines of a log that a monkey may never leave, by any process.
std::vector<std::string> FaultsIn(const std::string& log, bool errorsToo) {
    std::vector<std::string> faults;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const bool fault = Strings::Contains(line, "use of a missing ") ||
                           Strings::Contains(line, "use of a destroyed ") || Strings::Contains(line, "Sanitizer") ||
                           Strings::Contains(line, "runtime error:") || Strings::Contains(line, "Crashed on signal");
        const std::string head = line.substr(0, 36);
        if (fault || (errorsToo && (Strings::Contains(head, " error ") || Strings::Contains(head, "[ERROR]"))))
            faults.push_back(line);
    }
    return faults;
}

bool IsIn(Scenes scene) { return GameManager::instance && Player::IsIn(scene); }

// A player's game with its screens, windowless, that a seeded monkey plays through its own touches and keys.
class Monkey {
public:
    Monkey(Match& match, std::string name, int life, uint64_t seed)
        : match(match), name(std::move(name)), life(life), plan(seed) {
        Log::Info("[Monkey] {} life {} plays with seed {}", this->name, life, seed);
        Settings::LoadFile(match.Await("config"));
        OpenGraphics({640, 360});
        SceneDirector::Current().LoadNow("Boot");
    }

    void Live(double seconds) {
        const double end = Clock::Seconds() + seconds;
        Until([] { return IsIn(Scenes::Login); }, "the login screen");
        if (Done()) return;
        LogIn();
        Until([] { return IsIn(Scenes::MainMenu); }, "the main menu");
        while (!Done() && Clock::Seconds() < end) {
            if (match.IsSignalled("meeting"))
                if (const Meeting meeting = Meeting::Decode(match.Await("meeting")); meeting.id > lastMeeting) {
                    lastMeeting = meeting.id;
                    if (const std::string role = meeting.RoleOf(name, life); !role.empty()) Meet(meeting, role);
                    continue;
                }
            const MonkeyAction action = plan.Next();
            Log::Info("[Monkey] {} {}", ++actions, action.Describe());
            Do(action);
        }
        Log::Info("[Monkey] {} life {} ends after {} actions", name, life, actions);
        if (!world.IsQuitting()) world.Quit();
    }

private:
    bool Done() const { return world.IsQuitting() || match.IsSignalled("stop"); }

    // One frame on the real clock, after which the director hears of it and of a new phase.
    void Frame() {
        if (world.IsQuitting()) return;
        int left = 1;
        world.Run([&] { return left-- <= 0; });
        if (++frames % 10 != 0) return;
        if (Clock::Seconds() > lastBeat + 1) {
            lastBeat = Clock::Seconds();
            match.Signal(name + " beat", fmt::format("{} {}", life, frames));
        }
        if (const std::string now = Phase(); now != phase) {
            Log::Info("[Monkey] {} now in {} of {}", name, now.empty() ? "between" : now,
                      GameManager::instance ? EnumName(GameManager::instance->loadingManager->CurrentScene()) : "");
            phase = now;
            if (!now.empty() && phases.insert(now).second) match.Signal(PhaseSignal(name, life, now));
            if (const InstanceRoomInfo& room = GameManager::instance->networkManager->masterServerClient->Room();
                (now == "joining" || now == "match") && room.roomIsJoined && room.gameModePresetId == SquadsPreset)
                match.Signal(SquadsRoom, std::to_string(room.roomId));
        }
    }

    void Frames(int count) {
        while (count-- > 0) Frame();
    }

    void Until(const std::function<bool()>& condition, const std::string& what) {
        const double deadline = Clock::Seconds() + HangSeconds;
        while (!condition() && !Done()) {
            if (Clock::Seconds() > deadline)
                throw std::runtime_error(fmt::format("{} did not reach {} in {} s", name, what, HangSeconds));
            Frame();
        }
    }

    static std::string Phase() {
        const Ref<GameManager> hub = GameManager::instance;
        if (!hub) return "";
        if (hub->loadingManager->IsSceneLoading()) return "loading";
        if (const Ref<PlayerController> me = LocalPlayer()) {
            // The one finished lies downed throughout.
            for (const Ref<Fatality>& finisher : SceneObject::FindAllInScenes<Fatality>())
                if (finisher->isInitiated && finisher->Target() &&
                    (finisher->Target() == me->health ||
                     Distance(finisher->Target()->GetTransform()->Position(), me->GetTransform()->Position()) < 4))
                    return "finisher";
            if (me->health->IsPreDeath()) return "downed";
            if (const Ref<ShopInteractionController> shop = me->FindComponent<ShopInteractionController>();
                shop && shop->inShop)
                return "shop";
            if (MatchModes())
                if (const Ref<LandingController> landing = MatchModes()->gameMode->FindComponent<LandingController>();
                    landing && landing->IsFalling())
                    return "landing";
            return "match";
        }
        if (hub->networkManager->masterServerClient->Room().roomIsJoined) return "joining";
        if (IsIn(Scenes::MainMenu)) return "menu";
        return "";
    }

    Vector2 OnScreen(Vector2 share) const { return share * Vector2(Screen::Size()); }

    // The widgets that a finger would reach, in the order of the scenes. Those that close the game are for `Quit`
    // alone, or the monkey would seldom get past the menus.
    static std::vector<Ref<SceneObject>> Reachable(bool closing) {
        std::vector<Ref<SceneObject>> reachable;
        for (const Ref<Selectable>& widget : SceneObject::FindAllInScenes<Selectable>()) {
            if (!widget->IsUsable() || !Canvas::Shows(widget->Host()) || (widget->Host()->Name() == "Exit") != closing)
                continue;
            const Vector2 centre = UiRect::Of(widget->Host())->ScreenRect().Center();
            if (const Ref<SceneObject> hit = UiSystem::Current().TopHitAt(centre); hit && hit->IsInside(widget->Host()))
                reachable.push_back(widget->Host());
        }
        return reachable;
    }

    void Touch(TouchPhase phase, Vector2 point) { Input::Inject(FingerEvent{1, phase, point}); }

    void LogIn() {
        ui.Tap("Email/Field");
        ui.Type(fmt::format("{}.{}@example.com", name, life));
        ui.Tap("LogIn");
    }

    // Whether a tap on the widget would reach it.
    bool Reaches(const std::string& widget) const {
        const Ref<SceneObject> found = ui.Find(widget);
        if (!found) return false;
        const Ref<SceneObject> hit = UiSystem::Current().TopHitAt(ui.PointOn(widget));
        return hit && hit->IsInside(found);
    }

    bool TapWidget(const std::vector<Ref<SceneObject>>& widgets, float pick) {
        if (widgets.empty()) return false;
        const Vector2 centre = UiRect::Of(Pick(widgets, pick))->ScreenRect().Center();
        Touch(TouchPhase::Began, centre);
        Frame();
        Touch(TouchPhase::Ended, centre);
        return true;
    }

    void Press(KeyCode key, int frames = 2) {
        Input::Inject(KeyEvent{key, true});
        Frames(frames);
        Input::Inject(KeyEvent{key, false});
        Frame();
    }

    // Stands beside `target`, on the side that `share` picks, and faces it until the player is offered something
    // to do with it, or `patience` frames have passed; then presses the interaction key, and keeps still while the
    // interaction lasts, as it asks.
    void Approach(const Ref<SceneObject>& target, float share, float distance, int patience = 20) {
        const Ref<PlayerController> me = LocalPlayer();
        const Vector3 at = target->GetTransform()->Position();
        const float angle = share * 6.2832f;
        me->GetTransform()->SetPosition(at + Vector3(std::sin(angle) * distance, 0.5f, std::cos(angle) * distance));
        const Ref<InteractionHandler> handler = me->FindComponent<InteractionHandler>();
        for (int frame = 0; frame < patience && me && target && handler && !handler->HasAvailableInteractions();
             ++frame) {
            const Vector3 to = target->GetTransform()->Position() - me->GetTransform()->Position();
            me->GetPlayerAimController()->SetTargetRotation(Vector2(0, glm::degrees(std::atan2(to.x, to.z))));
            Frame();
        }
        const bool offered = handler && handler->HasAvailableInteractions();
        Press(KeyCode::E);
        const bool begun = handler && handler->IsInInteraction();
        const double until = Clock::Seconds() + 8;
        while (handler && handler->IsInInteraction() && Clock::Seconds() < until && !Done()) Frame();
        Log::Info("[Monkey] {} went up to {}{}{}: {}", name, target ? target->Name() : "what is gone",
                  offered ? ", was offered something" : "", begun ? ", began it" : "", Phase());
    }

    // Strikes the foe down and, once he is down within `frames`, finishes him from the side that `side` picks. The
    // blow is dealt as a spell deals it: through its target's owner, and the target is down once the owner says so.
    // Whether he went down.
    bool StrikeDownAndFinish(const Ref<BaseController>& foe, float side, int frames, int patience = 20) {
        const Ref<PlayerController> me = LocalPlayer();
        foe->health->ReceiveImpact(
            Impact(MakeShared<ImpactSource>(ImpactDataId::EmberTouch, me->Actor(), ImpactSourceType::Spell), -100000));
        const auto down = [&foe] { return foe && foe->health && foe->health->IsPreDeath(); };
        for (int frame = 0; frame < frames && !down() && LocalPlayer() && !Done(); ++frame) Frame();
        if (!down() || !LocalPlayer() || !LocalPlayer()->health->IsAlive()) return false;
        Approach(foe->Host(), side, 1.5f, patience);
        return true;
    }

    // Frames until the condition holds, the monkey is done, or the time is up; whether it holds.
    bool Within(double deadline, const std::function<bool()>& condition) {
        while (!condition() && !Done() && Clock::Seconds() < deadline) Frame();
        return condition();
    }

    // Out of any room and back to the main menu's play button, as a player gets there.
    bool ToMainMenu(double deadline) {
        const NetworkManager& network = *GameManager::instance->networkManager;
        if (network.instanceServerClient->InRoom())
            GameManager::instance->networkManager->LeaveRoom();
        else if (network.masterServerClient->Room().roomIsJoined)
            network.masterServerClient->SendLeaveRoom();
        return Within(deadline, [&] {
            if (IsIn(Scenes::Login) && Reaches("Email/Field") && Reaches("LogIn")) LogIn();
            if (!IsIn(Scenes::MainMenu) ||
                GameManager::instance->networkManager->masterServerClient->Room().roomIsJoined)
                return false;
            if (Reaches("Play")) return true;
            for (const char* way : {"Back", "Close"})
                if (Reaches(way)) {
                    ui.Tap(way);
                    return false;
                }
            Press(KeyCode::Back);
            return false;
        });
    }

    // Plays its part in the meeting, then goes back to its own actions.
    void Meet(const Meeting& meeting, const std::string& role) {
        Log::Info("[Monkey] {} meets as the {}: {}", name, role, meeting.Encode());
        MonkeyPlan numbers(meeting.id * 7919 + uint64_t(role.size()));
        const double deadline = Clock::Seconds() + MeetingSeconds;
        const auto over = [&](const std::string& how) {
            Log::Info("[Monkey] {} leaves the meeting: {}", name, how);
            match.Signal(meeting.Signal(role + " over"), how);
        };
        if (!ToMainMenu(deadline)) return over("never got to the menu");
        if (role == "quarry") {
            GameManager::instance->gameModePresetSelector->SwitchGameModePreset(SquadsPreset);
            ui.Tap("Play");
            const auto joined = [] {
                const InstanceRoomInfo& room = GameManager::instance->networkManager->masterServerClient->Room();
                return room.roomIsJoined && room.gameModePresetId == SquadsPreset;
            };
            if (!Within(deadline, joined)) return over("found no room");
            match.Signal(meeting.Signal("room"),
                         std::to_string(GameManager::instance->networkManager->masterServerClient->Room().roomId));
        } else {
            // The witness comes once the finisher has begun.
            const std::string cue = meeting.Signal(role == "witness" ? "finisher" : "room");
            if (!Within(deadline,
                        [&] { return match.IsSignalled(cue) || match.IsSignalled(meeting.Signal("quarry over")); }) ||
                !match.IsSignalled(cue))
                return over("was not called");
            GameManager::instance->networkManager->masterServerClient->SendJoinRoom(
                std::stoi(match.Await(meeting.Signal("room"))));
            if (role == "witness") {
                Within(Clock::Seconds() + 10, [] { return bool(LocalPlayer()); });
                return over("joined");
            }
        }
        // Both come down from the sky first, once the match has begun.
        bool fell = false;
        if (!Within(deadline, [&] {
                fell = fell || Phase() == "landing";
                return fell && Phase() == "match" && LocalPlayer()->health->IsAlive();
            }))
            return over("never landed");
        const Ref<PlayerController> me = LocalPlayer();
        if (role == "quarry") {
            match.Signal(meeting.Signal("quarry"), std::to_string(me->NetId()));
            if (!Within(deadline,
                        [&] { return Phase() == "finisher" || match.IsSignalled(meeting.Signal("hunter over")); }))
                return over("was not finished");
        } else {
            const auto quarry = [&]() -> Ref<BaseController> {
                if (!match.IsSignalled(meeting.Signal("quarry")) || !MatchPlayers()) return nullptr;
                return MatchPlayers()->players.ValueOr(std::stoi(match.Await(meeting.Signal("quarry"))));
            };
            if (!Within(deadline,
                        [&] {
                            return (quarry() && quarry()->health && quarry()->health->IsAlive()) ||
                                   match.IsSignalled(meeting.Signal("quarry over"));
                        }) ||
                !quarry())
                return over("never saw the quarry");
            if (SquadUtility::IsAlly(*me, *quarry())) return over("shares the quarry's squad");
            if (!StrikeDownAndFinish(quarry(), numbers.Share(), 300, 180)) return over("could not strike him down");
            if (!Within(Clock::Seconds() + 10, [] { return Phase() == "finisher"; })) return over("did not finish him");
            match.Signal(meeting.Signal("finisher"));
        }
        // Into the finisher, and perhaps out of the room before it ends.
        const double leaveAt = Clock::Seconds() + numbers.Share() * 3;
        while (Phase() == "finisher" && !Done() && Clock::Seconds() < deadline) {
            if (meeting.leaver == role && Clock::Seconds() >= leaveAt) {
                GameManager::instance->networkManager->LeaveRoom();
                return over("left during the finisher");
            }
            Frame();
        }
        over("saw the finisher through");
    }

    // The other players of the match, bots too.
    static std::vector<Ref<BaseController>> Others() {
        std::vector<Ref<BaseController>> others;
        if (MatchPlayers())
            for (const auto& [netId, player] : MatchPlayers()->players)
                if (player && player != LocalPlayer() && player->health) others.push_back(player);
        return others;
    }

    template <class T> static T Pick(const std::vector<T>& all, float share) {
        return all[std::min(all.size() - 1, size_t(share * float(all.size())))];
    }

    void Do(const MonkeyAction& action) {
        using Kind = MonkeyAction::Kind;
        const Ref<PlayerController> me = LocalPlayer();
        const bool living = me && me->health->IsAlive();
        switch (action.kind) {
        case Kind::Tap:
            Touch(TouchPhase::Began, OnScreen(action.from));
            Frames(action.frames);
            Touch(TouchPhase::Ended, OnScreen(action.from));
            return Frame();
        case Kind::Drag:
            Touch(TouchPhase::Began, OnScreen(action.from));
            for (int step = 1; step <= action.frames; ++step) {
                Frame();
                Touch(TouchPhase::Moved, OnScreen(Lerp(action.from, action.to, float(step) / float(action.frames))));
            }
            Frame();
            Touch(TouchPhase::Ended, OnScreen(action.to));
            return Frame();
        case Kind::Widget: TapWidget(Reachable(false), action.pick); return Frame();
        case Kind::Key: return Press(action.key, action.frames);
        case Kind::Text: Input::Inject(TextEvent{action.text}); return Frame();
        case Kind::Wheel: Input::Inject(WheelEvent{action.to}); return Frame();
        case Kind::Pause:
            Input::Inject(WindowEvent::Paused);
            Frames(action.frames);
            Input::Inject(WindowEvent::Resumed);
            return Frame();
        case Kind::Wait: return Frames(action.frames);
        case Kind::Play:
            if (IsIn(Scenes::Login) && Reaches("Email/Field") && Reaches("LogIn")) return LogIn();
            if (!IsIn(Scenes::MainMenu)) return Frame();
            // Out of whatever window covers the menu, as a player would.
            if (!Reaches("Play")) {
                for (const char* way : {"Back", "Close"})
                    if (Reaches(way)) return ui.Tap(way);
                return Press(KeyCode::Back);
            }
            // Now and then into another's squads' match, as the testers' room list joins one, though it may be
            // full or gone by now.
            if (action.to.x < 0.4f && match.IsSignalled(SquadsRoom))
                return GameManager::instance->networkManager->masterServerClient->SendJoinRoom(
                    std::stoi(match.Await(SquadsRoom)));
            GameManager::instance->gameModePresetSelector->SwitchGameModePreset(
                Pick(std::vector<uint8_t>(Presets.begin(), Presets.end()), action.pick));
            return ui.Tap("Play");
        case Kind::Shop:
            if (const auto shops = SceneObject::FindAllInScenes<GameShop>(); living && !shops.empty())
                return Approach(shops.front()->Host(), action.pick, 2.5f);
            return Frame();
        case Kind::Wound:
            if (const auto others = Others(); living && !others.empty())
                me->health->ApplyDeadlyImpact(MakeShared<ImpactSource>(
                    ImpactDataId::FrostShard, Pick(others, action.pick)->Actor(), ImpactSourceType::Spell));
            return Frame();
        case Kind::Finish: {
            if (!living) return Frame();
            std::vector<Ref<BaseController>> downed, players, bots;
            for (const Ref<BaseController>& other : Others())
                if (!SquadUtility::IsAlly(*me, *other)) {
                    if (other->health->IsPreDeath())
                        downed.push_back(other);
                    else if (other->health->IsAlive())
                        (other->Actor()->IsBot() ? bots : players).push_back(other);
                }
            if (!downed.empty()) return Approach(Pick(downed, action.pick)->Host(), action.to.x, 1.5f);
            // Bots die at once; a player of a match that lets him lie downed goes down and is finished.
            if (players.empty() && bots.empty()) return Frame();
            StrikeDownAndFinish(Pick(players.empty() ? bots : players, action.pick), action.to.x,
                                players.empty() ? 0 : 90);
            return Frame();
        }
        case Kind::Leave:
            if (GameManager::instance->networkManager->instanceServerClient->InRoom())
                GameManager::instance->networkManager->LeaveRoom();
            return Frame();
        case Kind::Quit:
            if (!TapWidget(Reachable(true), action.pick)) Input::Inject(WindowEvent::QuitRequested);
            return Frame();
        }
    }

    Match& match;
    const std::string name;
    const int life;
    MonkeyPlan plan;
    World world;
    UiDriver ui{[this] { Frame(); }};
    int64_t frames = 0, actions = 0;
    int lastMeeting = 0;
    double lastBeat = 0;
    std::string phase;
    std::set<std::string> phases;
};

// Starts the monkeys' lives one after another, kills each as its fate says, and watches them all.
class Director {
public:
    Director(Match& match, uint64_t seed) : match(match), seed(seed) {
        for (const std::string name : Monkeys) slots.push_back({name});
    }

    void Direct(double seconds) {
        for (Slot& slot : slots) Begin(slot);
        const double end = Clock::Seconds() + seconds;
        nextMeetingAt = Clock::Seconds() + 10;
        while (Clock::Seconds() < end) {
            if (match.ExitCodeOf("services")) throw std::runtime_error("The services ended");
            for (Slot& slot : slots) Tend(slot);
            Arrange();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        fullRun = seconds >= FullRunMinutes * 60;
    }

    // Lets the monkeys end their lives, and tells what they went through.
    void Stop() {
        match.Signal("stop");
        for (Slot& slot : slots) {
            if (!slot.killed) {
                EXPECT_EQ(match.AwaitExit(slot.name), 0) << slot.name;
            }
            CountPhases(slot);
        }
        std::cout << fmt::format("[Monkey] {} lives ended by themselves and {} were killed; killed in:", ends["ended"],
                                 ends["killed"]);
        for (const auto& [phase, count] : kills) std::cout << " " << phase << " " << count;
        std::cout << "; lives that were in:";
        for (const auto& [phase, count] : reached) std::cout << " " << phase << " " << count;
        std::cout << fmt::format("; {} meetings:", meetings);
        for (const auto& [outcome, count] : outcomes) std::cout << " " << outcome << " " << count << ";";
        std::cout << "\n" << std::flush;
        if (!fullRun) return;
        for (const char* phase : RequiredPhases) EXPECT_GT(reached[phase], 0) << "no monkey was ever in " << phase;
    }

private:
    struct Slot {
        std::string name;
        int life = 0;
        Fate fate;
        double startedAt = 0, beatAt = 0;
        std::optional<double> inPhaseAt;
        std::string beat;
        bool killed = false;
    };

    void Begin(Slot& slot) {
        ++slot.life;
        const uint64_t lifeSeed = MonkeySeed(seed, slot.name, slot.life);
        slot.fate = FateOf(lifeSeed);
        slot.startedAt = slot.beatAt = Clock::Seconds();
        slot.inPhaseAt.reset();
        slot.killed = false;
        std::cout << fmt::format("[Monkey] {} life {} with seed {}: {}\n", slot.name, slot.life, lifeSeed,
                                 slot.fate.phase.empty() ? "lives its life" : "killed " + slot.fate.phase)
                  << std::flush;
        match.Signal(slot.name + " life", std::to_string(slot.life));
        match.Start(slot.name);
    }

    // Adds the phases that the slot's life has been in to those reached, and names them.
    std::string CountPhases(const Slot& slot) {
        std::string been;
        for (const char* phase : Fates)
            if (*phase && match.IsSignalled(PhaseSignal(slot.name, slot.life, phase))) {
                been += std::string(" ") + phase;
                ++reached[phase];
            }
        return been;
    }

    void Tend(Slot& slot) {
        const double now = Clock::Seconds();
        if (const std::optional<int> code = match.ExitCodeOf(slot.name)) {
            if (!slot.killed && *code != 0)
                throw std::runtime_error(fmt::format("{} life {} ended with {}", slot.name, slot.life, *code));
            const std::string been = CountPhases(slot);
            std::cout << fmt::format("[Monkey] {} life {} {} after {:.0f} s, having been in:{}\n", slot.name, slot.life,
                                     slot.killed ? "killed" : "ended", now - slot.startedAt, been);
            ++ends[slot.killed ? "killed" : "ended"];
            return Begin(slot);
        }
        const std::string beat = match.IsSignalled(slot.name + " beat") ? match.Await(slot.name + " beat") : "";
        if (beat != slot.beat) slot.beat = beat, slot.beatAt = now;
        if (now - slot.beatAt > HangSeconds)
            throw std::runtime_error(
                fmt::format("{} life {} hangs: no frame for {} s", slot.name, slot.life, HangSeconds));
        if (slot.killed) return;
        if (!slot.fate.phase.empty() && !slot.inPhaseAt &&
            match.IsSignalled(PhaseSignal(slot.name, slot.life, slot.fate.phase)))
            slot.inPhaseAt = now;
        // A life that runs long, though each of its actions ends, is a slow machine's.
        const bool overdue = now - slot.startedAt > slot.fate.seconds + HangSeconds;
        if ((slot.inPhaseAt && now - *slot.inPhaseAt >= slot.fate.after) || overdue) {
            match.Kill(slot.name);
            slot.killed = true;
            ++kills[slot.inPhaseAt ? slot.fate.phase : "overdue"];
        }
    }

    Slot* SlotOf(const std::string& name) {
        for (Slot& slot : slots)
            if (slot.name == name) return &slot;
        return nullptr;
    }

    // Ends the meeting under way once its quarry and hunter are done with it, and arranges the next when it is due,
    // among the monkeys that have got as far as the main menu.
    void Arrange() {
        const double now = Clock::Seconds();
        if (meeting) {
            const auto done = [&](const std::string& role, const std::string& name, int life) {
                const Slot* slot = SlotOf(name);
                return match.IsSignalled(meeting->Signal(role + " over")) || slot->life != life || slot->killed;
            };
            const bool over = (done("quarry", meeting->quarry, meeting->quarryLife) &&
                               done("hunter", meeting->hunter, meeting->hunterLife)) ||
                              now > meetingStartedAt + MeetingSeconds + HangSeconds;
            if (!over) return;
            const std::string outcome = match.IsSignalled(meeting->Signal("finisher")) ? "finished"
                                        : match.IsSignalled(meeting->Signal("hunter over"))
                                            ? match.Await(meeting->Signal("hunter over"))
                                            : "broken off";
            ++outcomes[outcome];
            std::cout << fmt::format("[Monkey] meeting {}: {}\n", meeting->id, outcome) << std::flush;
            meeting.reset();
            nextMeetingAt = now + 20;
        }
        if (now < nextMeetingAt) return;
        std::vector<Slot*> ready;
        for (Slot& slot : slots)
            if (!slot.killed && !match.ExitCodeOf(slot.name) &&
                match.IsSignalled(PhaseSignal(slot.name, slot.life, "menu")))
                ready.push_back(&slot);
        if (ready.size() < 2) return;
        MonkeyPlan numbers(seed * 1000 + uint64_t(++meetings));
        for (size_t i = ready.size() - 1; i > 0; --i) std::swap(ready[i], ready[size_t(numbers.Below(int(i + 1)))]);
        Meeting next{meetings, ready[0]->name, ready[1]->name, ready.size() > 2 ? ready[2]->name : "-",
                     "-",      ready[0]->life, ready[1]->life, ready.size() > 2 ? ready[2]->life : 0};
        // Who leaves the room during the finisher, who is killed in it, or neither.
        constexpr std::array<const char*, 5> Endings{"quarry leaves", "hunter leaves", "quarry killed", "hunter killed",
                                                     "none"};
        const std::string ending = Endings[size_t(numbers.Below(int(Endings.size())))];
        for (Slot* slot : {ready[0], ready[1]}) {
            const std::string role = slot == ready[0] ? "quarry" : "hunter";
            if (ending == role + " leaves") next.leaver = role;
            slot->fate.phase = ending == role + " killed" ? "finisher" : "";
            slot->fate.after = numbers.Share() * 3;
            slot->fate.seconds += MeetingSeconds;
            slot->inPhaseAt.reset();
        }
        meeting = next;
        meetingStartedAt = now;
        std::cout << fmt::format("[Monkey] meeting {}: {} is the quarry, {} the hunter, {} the witness; {}\n", next.id,
                                 next.quarry, next.hunter, next.witness, ending)
                  << std::flush;
        match.Signal("meeting", next.Encode());
    }

    Match& match;
    const uint64_t seed;
    std::vector<Slot> slots;
    std::map<std::string, int> kills, ends, reached, outcomes;
    std::optional<Meeting> meeting;
    int meetings = 0;
    double nextMeetingAt = 0, meetingStartedAt = 0;
    bool fullRun = false;
};

// Three monkeys play the game at random through its screens, touches and keys, against the services and their
// instances, for as long as TORVANE_MONKEY_MINUTES says (three minutes by default), from the seed in
// TORVANE_MONKEY_SEED (1 by default). They join and leave matches, and the director kills them at every phase: while
// joining or loading, in the drop, downed, in a finisher, in the shop. No process crashes, hangs, uses a null handle,
// logs an error or sets off a sanitizer.
TEST(MonkeySoak, SeededMonkeysPlayJoinLeaveAndAreKilledAtEveryPhaseWithoutAFault) {
    const uint64_t seed = RunSeed();
    const double seconds = RunSeconds();
    Match match;
    for (const std::string name : Monkeys)
        match.Script(name, [&match, name] {
            const int life = std::stoi(match.Await(name + " life"));
            const uint64_t seed = MonkeySeed(std::stoull(match.Await("seed")), name, life);
            Monkey monkey(match, name, life, seed);
            monkey.Live(FateOf(seed).seconds);
        });
    match.Run([&] {
        std::cout << fmt::format("[Monkey] seed {} for {} s\n", seed, seconds) << std::flush;
        match.Signal("seed", std::to_string(seed));
        match.StartServices(match.Configure(6, MonkeyMatches, Options));
        Director director(match, seed);
        // Whatever else went wrong, every log is searched.
        const auto search = [&] {
            for (const auto& [name, log] : match.Logs())
                for (const std::string& fault : FaultsIn(log, name != "services"))
                    ADD_FAILURE() << name << ": " << fault;
            for (const Match::Instance& instance : match.Instances()) {
                const std::string output = match.OutputOf(instance);
                for (const std::string& fault : FaultsIn(output, true))
                    ADD_FAILURE() << "instance " << instance.guid << ": " << fault;
                // How far one that the services gave up on came.
                if (Strings::Contains(match.LogOf("services"), instance.guid + " did not come up"))
                    ADD_FAILURE() << "instance " << instance.guid << " hung at its start:\n"
                                  << output.substr(output.size() - std::min<size_t>(output.size(), 3000));
            }
        };
        try {
            director.Direct(seconds);
        } catch (...) {
            match.Signal("stop");
            search();
            throw;
        }
        director.Stop();
        search();
    });
}

} // namespace
} // namespace Torvane
