/*
 * Draws the network window anew in each pass from the current connection state, so it keeps no
 * state machine of its own. The master server's half comes first, then the instance's, and each
 * shows either the fields for connecting or the actions open to a connected client. Text and
 * numbers are written straight into the network manager's settings and defaults, which the buttons
 * then use. The list of free rooms is the exception: it arrives by event and is kept in `rooms`
 * between passes.
 */
#include "debug/DebugWindow.h"
#include "debug/NumberField.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/ui/immediate/Gui.h"
#include "foundation/ids/Scenes.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "server/ServerApplication.h"
#include "server/ServerMode.h"
#include "server/launch/ServerApplicationStarter.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "shell/online/MasterRooms.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"

namespace Torvane {

// The testers' console of the two connections: the master server's rooms and matchmaking, the instance by hand, and
// the launch of an instance in this very client.
class NetworkManagerHud : public DebugWindow {
public:
    std::vector<AvailableRoomInfo> rooms;
    Vector2 roomScrollPosition;

    std::string WindowHeader() const override { return "Network Manager"; }

    // Replaces the whole list, so a room missing from the latest answer disappears from the
    // window.
    void OnFindFreeRooms(const std::vector<AvailableRoomInfo>& availableRooms) { rooms = availableRooms; }

    // A client hosts one instance at a time: one that still runs is stopped before the next starts.
    static void LaunchInstanceServer() {
        if (InstanceServer::ServerApplication::IsServerRunning()) InstanceServer::ServerApplication::Stop();
        GameLoading()->LoadScene(Scenes::InstanceServer);
    }

private:
    // Dereferences without a test, so callers check `GameNetwork()` first; for the drawing methods
    // `DrawGuiWindow` does it once.
    static NetworkManager& Network() { return *GameNetwork(); }

    void WhenCreated() override {
        // This override hides the base's, so the window's own setup runs only through this call;
        // `WhenDestroyed` does the same for its teardown.
        DebugWindow::WhenCreated();
        if (GameNetwork())
            Network().masterServerClient->OnFreeRoomsFounded.Add(this, &NetworkManagerHud::OnFindFreeRooms);
    }

    void WhenDestroyed() override {
        DebugWindow::WhenDestroyed();
        if (GameNetwork()) Network().masterServerClient->OnFreeRoomsFounded.RemoveAll(this);
    }

    // Turns a fraction of the window's configured width into a field width: 0.25 of 400 is 100.
    // The shares of a row are chosen to add up to 1 or less.
    float Share(float share) const { return windowSize.x * share; }

    void Row(std::string_view label, std::string_view value) const {
        Gui::BeginHorizontal();
        Gui::Label(label, {Share(0.5f), 0});
        Gui::Label(value, {Share(0.5f), 0});
        Gui::EndHorizontal();
    }

    void DrawGuiWindow(int) override {
        if (!GameNetwork()) return;
        DrawMaster();
        DrawInstance();
        Gui::DragWindow();
    }

    void DrawMaster() {
        NetworkManager& network = Network();
        // Before `::` the language looks up only namespaces and types, so this names the namespace
        // although the class has a method `Network()`.
        Network::ServerSettings& servers = *network.serverSettings;
        Gui::Label("MASTER SERVER");
        Row("Connection:", network.IsConnectedToMasterServer() ? "True" : "False");
        if (!network.IsConnectedToMasterServer()) {
            Gui::BeginHorizontal();
            Gui::Label("master server address", {Share(0.5f), 0});
            // The address is stored as typed in each pass, while the port below changes only when
            // its text reads as a number.
            servers.masterServerAddress = Gui::TextField(servers.masterServerAddress, {Share(0.5f), 0});
            Gui::EndHorizontal();
            Gui::BeginHorizontal();
            Gui::Label("master server port", {Share(0.5f), 0});
            masterPortField.Draw(servers.masterServerPort, {Share(0.5f), 0});
            Gui::EndHorizontal();
            if (Gui::Button("Connect to master server")) network.ConnectToMasterServer();
            // Nothing below applies without a connection, so the ping and the rooms are not drawn.
            return;
        }
        const Ref<MasterServerClient> master = network.masterServerClient;
        Row("ping:", FormatText("{0}", master->Ping()));
        // Leaves at once, so the rest of this half is not drawn for a connection that was just
        // told to close. The instance's half still follows in the same pass.
        if (Gui::Button("Disconnect from master server")) return network.DisconnectFromMasterServer();
        if (master->Room().roomIsJoined)
            DrawRoom();
        else
            DrawCreateOrJoin();
    }

    // Edits the defaults used for creating a room. Both halves call it, so in one pass it may
    // appear twice, over the same values and the same `maxPlayersField`.
    void DrawDefaultRoom() {
        NetworkManager& network = Network();
        Gui::BeginHorizontal();
        Gui::Label("Room name", {Share(0.25f), 0});
        network.defaultRoomName = Gui::TextField(network.defaultRoomName, {Share(0.25f), 0});
        Gui::Label("Max players", {Share(0.25f), 0});
        // The number is a `uint8_t`, so `NumberField` accepts 0 to 255: typing 300 keeps the
        // previous value.
        maxPlayersField.Draw(network.defaultMaxPlayers, {Share(0.25f), 0});
        Gui::EndHorizontal();
    }

    void DrawCreateOrJoin() {
        NetworkManager& network = Network();
        const Ref<MasterServerClient> master = network.masterServerClient;
        const Ref<GameModePreset> preset = GamePresets()->SelectedGameModePreset();
        DrawDefaultRoom();
        Gui::BeginHorizontal();
        // The clicks are only noted here and acted on after the row is closed, so that each
        // `BeginHorizontal` meets its end before a request goes out.
        const bool create = Gui::Button("Create"), matchmaking = Gui::Button("MatchMaking");
        Gui::EndHorizontal();
        if (create) master->SendCreateRoom(network.defaultRoomName, preset, network.defaultMaxPlayers);
        if (matchmaking) master->SendFindAndJoinToMatchMakingRoom(preset);
        // Asked for in each pass that draws this part. The answer comes through `OnFindFreeRooms`,
        // so the rows below show the last list received.
        master->SendFindFreeRooms();
        roomScrollPosition = Gui::BeginScrollView(roomScrollPosition, {windowRect.width - 20, 120});
        // The chosen id is kept until the loop is over, so that nothing the request sets off can
        // replace `rooms` while it is being walked, and the scroll view is closed first.
        std::optional<int> join;
        for (const AvailableRoomInfo& room : rooms) {
            Gui::BeginHorizontal();
            Gui::Label(room.roomName, {Share(0.4f), 0});
            // The maximum comes before the current number: [10/3] is a room for ten with three
            // players in it.
            Gui::Label(FormatText("map: {0}, mode: {1} [{2}/{3}]", EnumName(room.mapScene), EnumName(room.gameMode),
                                  room.maxPlayers, room.currentPlayers),
                       {Share(0.4f), 0});
            if (Gui::Button("Join")) join = room.roomId;
            Gui::EndHorizontal();
        }
        Gui::EndScrollView();
        if (join) master->SendJoinRoom(*join);
    }

    // Shows the room as the master server's client knows it, and "Leave" goes to the master server
    // too. `DrawInstance` also calls this, to show the room before the instance's own is joined.
    void DrawRoom() {
        const InstanceRoomInfo& room = Network().masterServerClient->Room();
        Gui::BeginHorizontal();
        Gui::Label(FormatText("[{0}][id: {1}][uid: {2}][build v: {3}]", room.roomName, room.roomId, room.uid,
                              room.buildVersion),
                   {Share(0.4f), 0});
        Gui::Label(FormatText("map: {0}, mode: {1}, (max/cur) Players: {2}/{3}", EnumName(room.mapScene),
                              EnumName(room.gameMode), room.maxPlayers, room.currentPlayers),
                   {Share(0.6f), 0});
        Gui::EndHorizontal();
        if (Gui::Button("Leave")) Network().masterServerClient->SendLeaveRoom();
    }

    void DrawInstance() {
        NetworkManager& network = Network();
        Network::ServerSettings& servers = *network.serverSettings;
        const Ref<NetworkApi::InstanceServerClient> session = network.instanceServerClient;
        Gui::Label("INSTANCE SERVER");
        Row("Connection:", session->IsConnected() ? "True" : "False");
        if (!session->IsConnected()) {
            Gui::BeginHorizontal();
            Gui::Label("player name", {Share(0.5f), 0});
            const std::string name = Gui::TextField(GameData::Current()->UserNickname(), {Share(0.5f), 0});
            // The nickname is set only when the text differs, so merely drawing the field does not
            // set it again.
            if (name != GameData::Current()->UserNickname()) GameData::Current()->SetUserNickname(name);
            Gui::EndHorizontal();
            Gui::BeginHorizontal();
            Gui::Label("instance server address", {Share(0.5f), 0});
            servers.instanceServerAddress = Gui::TextField(servers.instanceServerAddress, {Share(0.5f), 0});
            Gui::EndHorizontal();
            Gui::BeginHorizontal();
            Gui::Label("instance server port", {Share(0.5f), 0});
            instancePortField.Draw(servers.instanceServerPort, {Share(0.5f), 0});
            Gui::EndHorizontal();
            DrawDefaultRoom();
            Gui::BeginHorizontal();
            // As above, both clicks wait for the end of the row. Connecting uses the address and
            // port as they stand after this pass's edits.
            const bool connect = Gui::Button("Connect to instance server"),
                       launch = Gui::Button("Launch instance server");
            Gui::EndHorizontal();
            if (connect) network.ConnectToInstanceServer();
            if (launch) LaunchInstanceServer();
            return;
        }
        // On a dedicated server the window offers only the shutdown; the client's actions below
        // are not drawn.
        if (ServerMode::IsDedicatedServer()) {
            if (Gui::Button("Stop instance Server")) InstanceServer::ServerApplicationStarter::ShutDownInstanceServer();
            return;
        }
        // Returns before the session is asked about its room, which would be out of date after the
        // disconnect call.
        if (Gui::Button("Disconnect")) return network.DisconnectFromInstanceServer();
        if (session->InRoom()) {
            const Ref<NetworkApi::OperationsHandlers::Room> room = session->GetRoom();
            Gui::BeginHorizontal();
            Gui::Label("Room: ", {Share(0.2f), 0});
            // The session may be in a room whose object or info is not there; the row then shows
            // an empty text.
            Gui::Label(room && room->GetRoomInfo() ? room->GetRoomInfo()->ToStringFull() : "", {Share(0.8f), 0});
            Gui::EndHorizontal();
            const DateTime serverTime{session->ServerTimestamp()};
            Row("server time:", serverTime.ToString("yyyy-MM-dd HH:mm:ss"));
            Row("ping:", FormatText("{0}", session->Ping()));
            if (Gui::Button("Leave instance room")) network.LeaveRoom();
            return;
        }
        // Connected but not yet in the instance's room: the master's room is shown together with
        // the button that looks for it on the instance and joins.
        DrawRoom();
        if (Gui::Button("Join to instance server room")) network.FindInstanceServerRoomAndJoin();
    }

    // One field for each number, since a field holds the text being typed. `maxPlayersField` alone
    // is drawn from two places, which works because both edit the same value.
    NumberField<int> masterPortField, instancePortField;
    NumberField<uint8_t> maxPlayersField;
};

REGISTER(NetworkManagerHud);

} // namespace Torvane
