#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Vector.h"
#include "engine/scene/World.h"
#include "net/replication/objects/NetworkView.h"
#include "server/ServerOptions.h"
#include "support/Scenario.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Torvane {

namespace NetworkApi {
class InstanceServerClient;
namespace OperationsHandlers {
class Room;
}
} // namespace NetworkApi

class InstanceScenario;

// One client of an instance scenario: a world of its own on the real clock, with the shipped content and that of
// tests/content, and a session that has joined the scenario's room by the time the script begins.
class ScenarioClient {
public:
    // What a client has before it joins.
    struct Setup {
        // Templates to place first, such as objects that the map scene would hold.
        std::vector<std::string> scene;
        // The session's template: tests/content/net/session can spawn tests/content/net/objects too, and
        // net/short_session gives up on a silent instance after three seconds.
        std::string session = "net/session";
        bool joins = true;
        // The player's own choices that travel with him into the room, such as his character; none by default.
        EventDictionary player = {};
        // The room's own parameters, such as its spell preset, which the first client creates it with.
        EventDictionary room = {};
    };

    ScenarioClient(InstanceScenario& scenario, std::string name, const Setup& setup);
    ~ScenarioClient();
    ScenarioClient(const ScenarioClient&) = delete;

    const std::string& Name() const { return name; }
    // What the setup placed, in its order.
    const std::vector<Ref<SceneObject>>& Placed() const { return placed; }
    NetworkApi::InstanceServerClient& Session() const;
    NetworkApi::OperationsHandlers::Room& GetRoom() const;
    bool IsMasterClient() const;
    int PlayerNetId() const;

    // Retries until the instance answers.
    void Connect();
    // Ends the session as a player does, and waits for the instance's answer.
    void Disconnect();
    // The scenario's first client creates the room, the others join it once it exists.
    void EnterRoom(const EventDictionary& player = {});

    // Through the objects manager: live at once, with net id -1 until the server's answer.
    Ref<NetworkView> Spawn(const std::string& templateName, Vector3 position = {}, Quaternion rotation = Quaternion(),
                           const EventDictionary& parameters = {});
    // Null until this client knows the object.
    Ref<NetworkView> View(int netId) const;
    template <class T> Ref<T> Find(int netId) const {
        const Ref<NetworkView> view = View(netId);
        return view ? view->FindComponent<T>() : nullptr;
    }

    // Runs this client's frames until the condition holds; fails the script at the deadline.
    void Until(const std::function<bool()>& condition, double seconds = 30,
               std::source_location where = std::source_location::current());
    // Runs this client's frames for so many seconds.
    void Frames(double seconds);

    // The owner for handlers that capture the script's locals: it goes as soon as the script returns, before the
    // frames of its goodbye, in which events still come.
    Object* Listener() const { return listener.get(); }
    void EndScript() { listener.reset(); }

private:
    InstanceScenario& scenario;
    std::string name;
    EventDictionary roomParameters;
    std::unique_ptr<World> world;
    Ref<NetworkApi::InstanceServerClient> session;
    std::vector<Ref<SceneObject>> placed;
    std::unique_ptr<Object> listener = std::make_unique<Object>();
};

// A scenario around an instance server, which runs in a process of its own, and clients that play in its one room:
//
//     InstanceScenario scenario;
//     scenario.Client("A", [&](ScenarioClient& a) {
//         const Ref<NetworkView> box = a.Spawn("net/objects/mover");
//         a.Until([&] { return box->NetId() > 0; });
//         scenario.Signal("spawned", std::to_string(box->NetId()));
//     });
//     scenario.Client("B", [&](ScenarioClient& b) {
//         const int netId = std::stoi(scenario.Await("spawned"));
//         b.Until([&] { return b.View(netId) != nullptr; });
//     });
//     scenario.Run();
//
// Clients end together: each waits for the others' scripts before it leaves. Settings made before Run hold in every
// process, so the test sets simulated loss and delay there; the clients take the built-in remote settings.
class InstanceScenario : public Scenario {
public:
    // The instance's script, for a director that starts, kills and restarts it.
    static constexpr const char* InstanceName = "instance";

    // Short time-outs, so that a scenario stays well within its time.
    static InstanceServer::ServerOptions ShortOptions();

    explicit InstanceScenario(InstanceServer::ServerOptions options = ShortOptions());

    int InstancePort() const { return instancePort; }

    void Client(std::string name, std::function<void(ScenarioClient&)> script) { Client(name, {}, script); }
    void Client(std::string name, ScenarioClient::Setup setup, std::function<void(ScenarioClient&)> script);

    // Starts the instance, then the clients in the order in which they were given.
    void Run();
    using Scenario::Run;

private:
    friend class ScenarioClient;

    int instancePort;
    std::vector<std::string> clients;
};

// A client with the hubs of a battle but not its map: what most scenarios of spells and their effects stand on.
inline const ScenarioClient::Setup BattleHubs{.scene = {"vfx/hub", "shell/battle_hub"}};

// A fighter of this client, known to the room, and the other client's target, which the signal `told` names and
// which this client has come to know too.
struct Caster {
    Ref<NetworkView> view;
    int targetId;
};
Caster SpawnCaster(InstanceScenario& scenario, ScenarioClient& client, Vector3 at = {},
                   const std::string& told = "target");

// The source of a spell that the fighter casts.
ImpactSourceRef CasterSource(const Ref<NetworkView>& caster);

} // namespace Torvane
