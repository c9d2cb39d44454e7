/*
 * Runs an instance server and its clients as scripts of one scenario, which keep in step through
 * named signals. The instance signals that it is up; a client that joins then connects, and the
 * first registered client creates the room and signals its id, by which the others enter. Each
 * client's script works on a World of its own, whose frames must run for its session to make
 * progress. When the scripts are done the clients meet once more, and only then disconnect.
 */
#include "support/InstanceScenario.h"

#include "actors/ActorEntity.h"
#include "engine/core/Clock.h"
#include "engine/maths/Random.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "match/presets/GameModeLibrary.h"
#include "net/replication/objects/NetworkObjectsManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "server/ServerApplication.h"

namespace Torvane {
namespace {

constexpr const char* InstanceUp = "instance up";
constexpr const char* RoomSignal = "room";
constexpr uint8_t PresetId = 100;
constexpr double ConnectAttemptSeconds = 6;

// Initialises the library only when it lacks the id, then copies the preset into the form that
// rooms use; an id still unknown gives nothing. It serves both as the session's preset finder and
// as EnterRoom's source for a new room.
std::optional<RoomPreset> FindPreset(uint8_t presetId) {
    const Ref<GameModeLibrary> library = Load<GameModeLibrary>("libraries/game_modes");
    if (!library->ContainGameModePreset(presetId)) library->Init();
    const Ref<GameModePreset> preset = library->FindGameModePreset(presetId);
    if (!preset) return std::nullopt;
    return RoomPreset{preset->id, preset->gameModeType, preset->mapInfo.mapScene, preset->mapInfo.mapRect};
}

// Runs the world until the condition holds or the time is up, and tells which.
bool RunFor(const std::function<bool()>& condition, double seconds) {
    const double deadline = Clock::Seconds() + seconds;
    World::Current().Run([&] { return condition() || Clock::Seconds() >= deadline; });
    // Run stops for either reason, so the condition is asked once more. It must therefore still
    // hold after the loop, and asking it twice must do no harm.
    return condition();
}

} // namespace

InstanceServer::ServerOptions InstanceScenario::ShortOptions() {
    return {.ActivePlayerDisconnectionTimeout = 10, .IdlePlayerDisconnectionTimeout = 10, .EmptyRoomLifetime = 60};
}

InstanceScenario::InstanceScenario(InstanceServer::ServerOptions options) : instancePort(Port()) {
    // No client asks a service for the remote settings: each takes the built-in ones.
    Settings::Set("settings.built_in", "true");
    // The options are copied into the script, because the constructor's parameter is gone by the
    // time a director starts it.
    Host(InstanceName, [this, options] {
        InstanceServer::ServerApplication::Start("127.0.0.1", instancePort, options);
        // Sent only after Start has returned, since Connect waits for this signal before its first
        // attempt.
        Signal(InstanceUp);
        // The director ends this process once the clients are done.
        for (;;) Clock::Sleep(0.1);
    });
}

void InstanceScenario::Client(std::string name, ScenarioClient::Setup setup,
                              std::function<void(ScenarioClient&)> script) {
    // The order of registration matters: the first name creates the room in EnterRoom, and Run
    // starts the clients in this order.
    clients.push_back(name);
    Script(name, [this, name, setup, script] {
        ScenarioClient client(*this, name, setup);
        script(client);
        client.EndScript();
        // No client leaves while another may still need it.
        Meet("end");
        client.Disconnect();
    });
}

void InstanceScenario::Run() {
    Scenario::Run([this] {
        Start(InstanceName);
        for (const std::string& client : clients) Start(client);
    });
}

ScenarioClient::ScenarioClient(InstanceScenario& scenario, std::string name, const Setup& setup)
    : scenario(scenario), name(std::move(name)), roomParameters(setup.room),
      world(std::make_unique<World>(std::vector{Files::SourceFolder() / "tests/content"})) {
    // Each test seeds the same numbers, but peers of a real match draw apart: their effect ids must not meet.
    Random::Seed(std::hash<std::string>{}(this->name));
    session = Instantiate(Load<InstanceServerClient>(setup.session));
    session->GetRoom()->SetPresetFinder(FindPreset);
    // Placed before connecting, so that these objects already exist when the room's first events
    // arrive.
    for (const std::string& object : setup.scene) placed.push_back(Instantiate(Load<SceneObject>(object)));
    // A script that sets `joins` to false has to call Connect and then EnterRoom itself before it
    // uses the room. The room parameters of its setup are kept for that.
    if (!setup.joins) return;
    Connect();
    EnterRoom(setup.player);
}

ScenarioClient::~ScenarioClient() = default;

InstanceServerClient& ScenarioClient::Session() const { return *session; }
OperationsHandlers::Room& ScenarioClient::GetRoom() const { return *session->GetRoom(); }
bool ScenarioClient::IsMasterClient() const { return session->IsMasterClient(); }
int ScenarioClient::PlayerNetId() const { return session->LocalPlayer()->PlayerNetId(); }

void ScenarioClient::Connect() {
    scenario.Await(InstanceUp);
    // An instance that has just been started again may not listen yet.
    for (int attempt = 0; attempt < 10; ++attempt) {
        session->InitializeSocket("127.0.0.1", scenario.InstancePort(), 0);
        // Ten attempts of six seconds each make Connect give up after about a minute, not counting
        // the wait for the signal.
        if (RunFor([this] { return session->IsConnected(); }, ConnectAttemptSeconds)) return;
    }
    throw std::runtime_error(name + " found no instance to connect to");
}

void ScenarioClient::Disconnect() {
    // A script may have disconnected already, or never have connected; no answer would come then.
    if (!session->IsConnected()) return;
    bool ended = false;
    // Subscribed before the request goes out, so that the answer cannot slip by. The handler
    // refers to a local variable and must be removed before this method returns.
    const Subscription subscription = session->ClearNetworkData.Add([&ended] { ended = true; });
    session->SendDisconnect();
    // The result is ignored on purpose: if no answer comes within six seconds, the client leaves
    // all the same.
    RunFor([&ended] { return ended; }, ConnectAttemptSeconds);
    session->ClearNetworkData.Remove(subscription);
}

// Only the creator passes on the room parameters, so those in another client's setup have no
// effect here. The room's id travels as text: a room 12 is signalled as "12" and read back with
// stoi.
void ScenarioClient::EnterRoom(const EventDictionary& player) {
    if (scenario.clients.front() == name) {
        const RoomPreset preset = *FindPreset(PresetId);
        session->SendCreateOrJoinRoom(RoomParameters::ForCreatingRoom("scenario", 16, 0, preset), roomParameters,
                                      player);
        // Being in the room is not enough, as the id to signal comes from the room info.
        Until([this] { return session->InRoom() && GetRoom().GetRoomInfo(); });
        scenario.Signal(RoomSignal, std::to_string(GetRoom().GetRoomInfo()->roomId));
    } else {
        session->SendJoinRoom(RoomParameters::ForJoinRoom(std::stoi(scenario.Await(RoomSignal))), player);
        Until([this] { return session->InRoom() && GetRoom().GetRoomInfo(); });
    }
}

Ref<NetworkView> ScenarioClient::Spawn(const std::string& templateName, Vector3 position, Quaternion rotation,
                                       const EventDictionary& parameters) {
    return NetworkObjectsManager::InstantiateNetworkObject(Load<SceneObject>(templateName), position, rotation,
                                                           parameters);
}

Ref<NetworkView> ScenarioClient::View(int netId) const { return NetworkView::FindNetworkView(netId); }

void ScenarioClient::Until(const std::function<bool()>& condition, double seconds, std::source_location where) {
    // Hands on the place that the header's default argument took at the call, so that WaitUntil
    // gets the script's line and not this one.
    WaitUntil(condition, seconds, where);
}

void ScenarioClient::Frames(double seconds) {
    const double end = Clock::Seconds() + seconds;
    // The limit lies one second past the end, so that the wait ends by its condition and not by
    // the deadline: Frames(2) ends after 2 seconds with a limit of 3.
    WaitUntil([end] { return Clock::Seconds() >= end; }, seconds + 1);
}

// Spawns its own fighter before it waits for the other client's signal, whose text must be the
// target's net id as a number. Both clients can thus prepare at the same time. It returns once the
// server has given the fighter a positive id and the target is known here.
Caster SpawnCaster(InstanceScenario& scenario, ScenarioClient& client, Vector3 at, const std::string& told) {
    const Ref<NetworkView> caster = client.Spawn("net/objects/fighter", at);
    const int targetId = std::stoi(scenario.Await(told));
    client.Until([&] { return caster->NetId() > 0 && client.View(targetId); });
    return {caster, targetId};
}

ImpactSourceRef CasterSource(const Ref<NetworkView>& caster) {
    return MakeShared<ImpactSource>(ImpactDataId::Environment, caster->FindComponent<ActorEntity>(),
                                    ImpactSourceType::Spell);
}

} // namespace Torvane
