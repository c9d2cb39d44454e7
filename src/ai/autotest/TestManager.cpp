/*
 * Starts and steers an unattended match. Both entries, the command line and the scene part, end in
 * StartNetworkTest, whose routine waits out one stage after another, from the login scene through
 * the master server and a room to the spawned local player. The reply with the free rooms reaches
 * that routine through the fields of TestManager: the handler fills the list and then raises a
 * flag that the routine polls. Once the player stands in the match, the routine hands it to an
 * emulator, subscribes to the result, raises a named signal, and may start a second routine that
 * saves pictures.
 */
#include "ai/autotest/TestManager.h"

#include "actors/player/PlayerController.h"
#include "ai/emulation/ActorBehaviourEmulator.h"
#include "engine/content/assets/Picture.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/NamedSignal.h"
#include "engine/platform/Process.h"
#include "engine/platform/Setting.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/scene/World.h"
#include "foundation/DebugUtils.h"
#include "foundation/ids/GameModeType.h"
#include "foundation/ids/Scenes.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "server/launch/Launcher.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"

namespace Torvane {

REGISTER(AutoTestLauncher);

namespace {

const Setting<std::string> PicturesFolder{"autotest.pictures", "",
                                          "Folder into which the test driver saves a picture of its match now and "
                                          "then; blank for none"};
// With 15 seconds before each one, the six pictures fall at about 15, 30, 45, 60, 75 and 90
// seconds after their routine starts.
constexpr int PicturesCount = 6;
constexpr float PictureInterval = 15;

void Say(const std::string& text) { Log::Info(DebugUtils::AddColorTag(text, Colors::Blue)); }

// The network hub must exist before the first call, because the result is dereferenced here.
NetworkManager& Networking() { return *GameNetwork(); }

// The driver's own, as a member routine of its state: it runs on the hub, which outlives the scenes.
class TestRoutines : public WorldSystem {
public:
    Routine Test();
    Routine TakePictures();
    void OnFreeRoomsFounded(const std::vector<AvailableRoomInfo>& rooms);
    // Each names the player, so that the match's result can be held against the instance's.
    void OnWin() {
        Say(fmt::format("[AutoTest] The match has ended: the driver's player [netId: {0}] won", playerNetId));
    }
    void OnLose() {
        Say(fmt::format("[AutoTest] The match has ended: the driver's player [netId: {0}] lost", playerNetId));
    }

    // Holds -1 until the local player has spawned. It is filled in before the result events are
    // subscribed to, so a result line carries the real id.
    int playerNetId = -1;
};

// Answers one request: it unsubscribes before it reads the list, so a later list does not come
// here unless the test asks again. Rooms without the nametag are left out, which keeps the driver
// from joining a room that no test made.
void TestRoutines::OnFreeRoomsFounded(const std::vector<AvailableRoomInfo>& rooms) {
    GameMaster()->OnFreeRoomsFounded.RemoveAll(this);
    TestManager& test = TestManager::Current();
    test.availableRooms.clear();
    for (const AvailableRoomInfo& room : rooms)
        if (Strings::Contains(room.roomName, TestManager::TestRoomNametag)) test.availableRooms.push_back(room);
    // Raised for an empty list too, and after the list is complete. Without that, a server with no
    // test rooms would leave the routine waiting instead of making a room.
    test.freeRoomFounded = true;
}

Routine TestRoutines::Test() {
    TestManager& test = TestManager::Current();
    const Ref<LoadingManager> loading = GameLoading();
    Say("[AutoTest] Wait login scene");
    co_await Until([loading] { return !loading->IsSceneLoading() && loading->CurrentScene() == Scenes::Login; });
    Say("[AutoTest] Start connect to master server");
    Networking().ConnectToMasterServer();
    Say("[AutoTest] Wait master server connection");
    // On a bad network a login can come to nothing; the driver then logs in again, as a player would.
    while (true) {
        // The wait ends on success or as soon as no login is under way. With the connection as its
        // sole condition, a failed login would hold the routine here and the retry below would not
        // be reached.
        co_await Until([] { return Networking().IsConnectedToMasterServer() || !GameMaster()->IsLoggingIn(); });
        if (Networking().IsConnectedToMasterServer()) break;
        Say("[AutoTest] The login came to nothing. Log in again");
        // The pause spaces out failing attempts, and the login scene is awaited again so that each
        // attempt sets out from the same state as the first.
        co_await Seconds(1);
        co_await Until([loading] { return !loading->IsSceneLoading() && loading->CurrentScene() == Scenes::Login; });
        Networking().ConnectToMasterServer();
    }
    Say("[AutoTest] Connected to master server!");
    Say("[AutoTest] Request available rooms for test");
    // The flag is lowered and the handler added before the request goes out. In another order, a
    // flag left from an earlier run could end the wait at once, or a quick reply could find no
    // handler.
    test.freeRoomFounded = false;
    GameMaster()->OnFreeRoomsFounded.Add(this, &TestRoutines::OnFreeRoomsFounded);
    GameMaster()->SendFindFreeRooms();
    co_await Until([&test] { return test.freeRoomFounded; });
    Say("[AutoTest] Response with available rooms received");
    if (!test.availableRooms.empty()) {
        // This refers into availableRooms, so it holds as long as the list is not refilled.
        // Nothing is awaited before its last use.
        const AvailableRoomInfo& room = test.availableRooms.front();
        Say(fmt::format("[AutoTest] Available room founded. Join to room [id:{0}, name: {1}]", room.roomId,
                        room.roomName));
        GameMaster()->SendJoinRoom(room.roomId);
    } else {
        Say("[AutoTest] Available test rooms not found. Create new test room.");
        // The nametag in front lets another driver find this room by the same search, and the
        // fresh Guid keeps apart the names of rooms that several drivers make.
        GameMaster()->SendCreateRoom(fmt::format("{0} {1}", TestManager::TestRoomNametag, Guid::New().ToString()),
                                     GamePresets()->SelectedGameModePreset(), Networking().defaultMaxPlayers);
    }
    Say("[AutoTest] Wait joining to room on master server");
    co_await Until([] { return GameMaster()->Room().roomIsJoined; });
    Say("[AutoTest] Wait instance server launch");
    co_await Until([] { return GameMaster()->Room().instanceIsLaunched; });
    Say("[AutoTest] Connect to instance server");
    // The session is looked up afresh at each check, since it may not exist when the wait begins.
    // A null session counts as not connected.
    co_await Until([] {
        const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
        return session && session->IsConnected();
    });
    Say("[AutoTest] Wait instance server room connection");
    co_await Until([] {
        const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
        return session && session->InRoom();
    });
    Say("[AutoTest] Wait local player spawn");
    // The player manager may not exist yet, so it is tested before it is asked. The lines below
    // rely on this wait when they use the local player without a test.
    co_await Until([] { return MatchPlayers() && MatchPlayers()->IsLocalPlayerSpawned(); });
    Say("[AutoTest] Add ActorBehaviourEmulator to local player.");
    const Ref<PlayerController> player = MatchPlayers()->LocalPlayer();
    playerNetId = player->NetId();
    test.behaviourEmulator = player->Host()->AddComponent<ActorBehaviourEmulator>();
    Say(fmt::format("[AutoTest] AutoLoad success. Player [{0}] under control!", test.behaviourEmulator->Name()));
    // Without a mode manager the match is still played, but no result line is logged.
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameWin.WaitEvent(this, &TestRoutines::OnWin);
        modes->onGameLose.WaitEvent(this, &TestRoutines::OnLose);
    }
    Say("[AutoTest] Notify game loop started");
    // The process id in the name tells a launcher which of several clients is ready: process 4321
    // signals Global/LaunchAutomation/4321. Where no such signal exists, the test carries on
    // without one.
    const std::string signal = fmt::format("Global/LaunchAutomation/{0}", Process::Id());
    if (NamedSignal::SetIfExists(signal)) Say("[AutoTest] Setting global event " + signal);
    // With no vertical blanks to wait for, the target of 30 frames a second sets the pace. A
    // process without an open graphics device skips this, but still gets the target.
    if (GraphicsDevice::Get().IsOpen()) GraphicsQuality::Current().verticalBlanks = 0;
    Time::SetTargetFrameRate(30);
    if (!PicturesFolder.Get().empty() && GraphicsDevice::Get().IsOpen())
        GameManager::instance->StartRoutine(TakePictures());
}

Routine TestRoutines::TakePictures() {
    for (int taken = 1; taken <= PicturesCount; ++taken) {
        co_await Seconds(PictureInterval);
        // The match can go away during the pause. The routine then ends, with fewer pictures than
        // the full count.
        if (!MatchPlayers()) co_return;
        Picture picture;
        GraphicsDevice::Get().Capture(picture);
        // Numbering starts at 1 in each run, so runs that share a folder use the same file names.
        const auto file = std::filesystem::path(PicturesFolder.Get()) / fmt::format("match-{0}.png", taken);
        picture.WritePng(file);
        Say(fmt::format("[AutoTest] Saved {0}", file.string()));
    }
}

} // namespace

TestManager& TestManager::Current() { return World::Get<TestManager>(); }

void TestManager::LaunchAutoTest() {
    Log::Info("[TestManager] Check command args for test manager");
    // The program's path takes index 0, so the first real argument has index 1, both in the search
    // and in the logged positions.
    std::vector<std::string> arguments{(Files::ProgramFolder() / "torvane").string()};
    for (const std::string& argument : CommandLine::Current().arguments) arguments.push_back(argument);
    if (ReadCommandLineArgs(arguments)) StartNetworkTest();
}

// Reads the five values by position, right after the marker. With the marker at index 1, the
// address is at 2, the port at 3, the map at 4, the mode at 5 and the most players at 6. Each
// value is stored as it is read, so those before a failing one stay set.
bool TestManager::ReadCommandLineArgs(const std::vector<std::string>& arguments) {
    Log::Info("[TestManager] commandLineArguments: \n{0}", InstanceServer::Launcher::LoggableArguments(arguments));
    size_t marker = 0;
    while (marker < arguments.size() && !Strings::Contains(arguments[marker], "LaunchAutoTest")) ++marker;
    // An ordinary start without the marker ends here, with no error logged.
    if (marker == arguments.size()) return false;
    Log::Info("[TestManager] recognized parameter {0} '{1}' as LaunchAutoTest", marker, arguments[marker]);
    using InstanceServer::Launcher::ReadNumber;
    NetworkManager& network = Networking();
    TestManager& test = Current();
    size_t index = marker;
    try {
        // Steps forward before it reads, so after a failure the index still names the argument at
        // fault. With the marker at 1 and four values after it, the fifth call reaches index 6 in
        // a list of six and throws, and the log names argument 6.
        const auto next = [&]() -> const std::string& {
            if (++index >= arguments.size()) throw std::out_of_range("the test needs five values");
            return arguments[index];
        };
        network.serverSettings->masterServerAddress = next();
        network.serverSettings->masterServerPort = ReadNumber<int32_t>(next());
        test.mapName = next();
        test.gameMode = ReadNumber<uint8_t>(next());
        network.defaultMaxPlayers = ReadNumber<uint8_t>(next());
    } catch (const std::exception& failure) {
        Log::Error("[TestManager] Error on arg {0} reading: {1}", index, failure.what());
        return false;
    }
    return true;
}

// Returns at once while the test runs on as a routine. Each call starts another routine over the
// same flag and room list, so two at a time would disturb each other.
void TestManager::StartNetworkTest() { GameManager::instance->StartRoutine(World::Get<TestRoutines>().Test()); }

void AutoTestLauncher::WhenStarted() {
    RemoteSettingsLinker::onRemoteSettingsLoaded.WaitEvent(this, &AutoTestLauncher::OnRemoteSettingsLoaded);
}

void AutoTestLauncher::OnRemoteSettingsLoaded() {
    // Unsubscribing first keeps a second load of the settings from starting a second test.
    RemoteSettingsLinker::onRemoteSettingsLoaded.StopWaitEvent(this, &AutoTestLauncher::OnRemoteSettingsLoaded);
    // The address and port of the master server are not touched here, so this entry uses whatever
    // the server settings already hold.
    TestManager& test = TestManager::Current();
    test.mapName = EnumName(Scenes(7));
    test.gameMode = uint8_t(GameModeType::TeamDeathmatchZone);
    Networking().defaultMaxPlayers = 32;
    TestManager::StartNetworkTest();
}

} // namespace Torvane
