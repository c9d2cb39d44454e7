/*
 * Runs an InstanceManager against a shell script that plays the instance, and checks what the
 * script is given, what the manager makes of the records sent to its port, and how a launch fails.
 * The test drives the manager: Step calls manager.Step() before each look at its condition, while
 * the callbacks gather guids in ready and gone. The port and the command are set before Open, and
 * Open comes before Launch.
 */
#include "services/InstanceManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/ClientPeer.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <gmock/gmock.h>

namespace Torvane::Services {
namespace {

// An instance that writes its arguments into its data folder and waits to be ended. The file appears whole, so that
// the test never reads it half written.
std::filesystem::path FakeInstance() {
    const auto path = TestFolder() / "instance.sh";
    // The loop remembers the word before the current one, so from --data-dir /x it takes /x as the
    // folder. The exec turns the shell itself into the sleep, which leaves a single process to end
    // and no child of the shell to outlive it.
    Files::WriteAtomically(path,
                           R"(for word in "$@"; do [ "$previous" = --data-dir ] && folder=$word; previous=$word; done
printf '%s\n' "$@" > "$folder/arguments.part" && mv "$folder/arguments.part" "$folder/arguments"
exec sleep 60
)");
    return path;
}

class InstanceManagerTest : public testing::Test {
protected:
    InstanceManagerTest() {
        Settings::Set("manager.port", std::to_string(port));
        Settings::Set("instances.command", "/bin/sh " + FakeInstance().string());
        manager.onReady = [this](const std::string& guid) { ready.push_back(guid); };
        manager.onGone = [this](const std::string& guid) { gone.push_back(guid); };
        EXPECT_TRUE(manager.Open("127.0.0.1", 29994));
    }

    void Step(const std::function<bool()>& condition) {
        WaitUntil([&] { return manager.Step(), condition(); }, 30);
    }

    // Says what an instance's link to the manager says, and waits until the manager has read it.
    void Report(const std::string& record, const std::function<bool()>& heard) {
        NetworkLib::ClientPeer link;
        ASSERT_TRUE(link.Initialize() && link.Connect("127.0.0.1", uint16_t(port), ""));
        // Both ends of the link are driven from here: Step steps the manager, the condition
        // updates the link, and the two take turns until they are connected.
        Step([&] { return link.Update(), link.Connected(); });
        const NetworkLib::PooledPacket packet(MakeShared<NetworkLib::OutgoingPacketPool>(1));
        packet->FromUserBytes(std::span(reinterpret_cast<const uint8_t*>(record.data()), record.size()));
        link.Send(packet, NetworkLib::PacketPriority::Medium, NetworkLib::PacketReliability::Reliable);
        Step([&] { return link.Update(), heard(); });
    }

    std::string Arguments(const std::string& guid) {
        const auto file = Files::StateFolder() / "instances" / guid / "arguments";
        Step([&] { return Files::Read(file).has_value(); });
        return *Files::Read(file);
    }

    const int port = FreePort();
    InstanceManager manager;
    std::vector<std::string> ready, gone;
};

std::string RecordOf(const std::string& guid, const std::string& players) {
    return R"({"$type":"InstanceProtocol.Messages.InstanceStateInfo, InstanceProtocol","Guid":")" + guid +
           R"(","IsReadyForPlayers":true,"CurrentPlayers":)" + players + "}";
}

TEST_F(InstanceManagerTest, StartsAnInstanceWithItsLaunchArgumentsAndHearsItsRecords) {
    const auto ticket = manager.Launch({.roomId = 7, .presetId = 100, .maxPlayers = 4});
    ASSERT_TRUE(ticket);
    EXPECT_GT(ticket->port, 0);
    EXPECT_EQ(ticket->password.size(), 32u);
    const std::vector<std::string> words = Strings::Split(Arguments(ticket->guid), '\n');
    const auto marker = std::ranges::find(words, "-LaunchInstance");
    ASSERT_NE(marker, words.end());
    // The marker and its 11 values make 12 words. printf ends the last one with a newline, so a
    // split that keeps the empty piece behind it gives 13.
    ASSERT_GE(std::distance(marker, words.end()), 12);
    ASSERT_LE(std::distance(marker, words.end()), 13);
    EXPECT_EQ(
        std::vector(marker + 1, marker + 12),
        (std::vector<std::string>{"7", ticket->guid, "100", "4", ticket->password, "127.0.0.1", "29994",
                                  ticket->address, std::to_string(ticket->port), "127.0.0.1", std::to_string(port)}));
    EXPECT_EQ(CountLogged(ticket->password), 0);

    // This record breaks off before its closing brace and must be logged once. The next makes the
    // instance ready even with null for its players; the last brings a name but no second onReady,
    // since ready must still hold the guid just once.
    Report("{\"no\": \"record\"", [&] { return CountLogged("no state record") == 1; });
    Report(RecordOf(ticket->guid, "null"), [&] { return !ready.empty(); });
    Report(RecordOf(ticket->guid, R"(["Brave Otter"])"), [&] { return manager.PlayersOf(ticket->guid)->size() == 1; });
    EXPECT_EQ(ready, std::vector{ticket->guid});
    EXPECT_TRUE(gone.empty());

    // There is no Step between the two, so StopAll itself has to call onGone and forget the
    // instance before it returns.
    manager.StopAll();
    EXPECT_EQ(gone, std::vector{ticket->guid});
    EXPECT_EQ(manager.Count(), 0);
}

// An instance reads what the services read: their settings service first, then their files, then their command
// line's settings, each over the one before; those stay off its command line and the log.
TEST(InstanceManagerSettings, HandsTheServicesSettingsToEachInstanceInTheirOrder) {
    // The fixture would not do here: its constructor opens the manager, and the settings are
    // forwarded before Open.
    Settings::Set("manager.port", std::to_string(FreePort()));
    Settings::Set("instances.command", "/bin/sh " + FakeInstance().string());
    InstanceManager manager;
    // The motd holds a newline. Written out as it is, its second half would be a line of its own
    // that sets settings.url anew, so the whole assignment is left out and logged.
    manager.ForwardSettings({.settingsUrl = "http://127.0.0.1:39980",
                             .files = {"/etc/torvane/host.conf"},
                             .assignments = {"settings.service_port=39980", "settings.api_key=kept-close",
                                             "master.motd=one\nsettings.url=http://elsewhere"}});
    ASSERT_TRUE(manager.Open("127.0.0.1", 29994));
    EXPECT_EQ(CountLogged("do not get a setting whose value spans lines: master.motd"), 1);
    const auto ticket = manager.Launch({.roomId = 1, .presetId = 0, .maxPlayers = 16});
    ASSERT_TRUE(ticket);
    const auto file = Files::StateFolder() / "instances" / ticket->guid / "arguments";
    WaitUntil([&] { return Files::Read(file).has_value(); }, 30);
    const std::vector<std::string> words = Strings::Split(Files::Read(file).value_or(""), '\n');
    const auto settingsFile = Files::StateFolder() / "instance.settings";
    const std::vector<std::string> expected = {"--set",    "settings.url=http://127.0.0.1:39980",
                                               "--config", "/etc/torvane/host.conf",
                                               "--config", settingsFile.string()};
    EXPECT_TRUE(std::ranges::search(words, expected)) << Files::Read(file).value_or("");
    const std::string kept = Files::Read(settingsFile).value_or("");
    EXPECT_THAT(kept, testing::HasSubstr("\nsettings.service_port=39980\nsettings.api_key=kept-close\n"));
    EXPECT_THAT(kept, testing::Not(testing::HasSubstr("elsewhere")));
    // The file holds the key, so its mode must be exactly 0600: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(std::filesystem::status(settingsFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(CountLogged("kept-close"), 0);
    manager.StopAll();
}

TEST_F(InstanceManagerTest, GivesUpAnInstanceThatDoesNotReportInTime) {
    // The script connects to nothing and sleeps on, so it takes the time-out to end this launch.
    // The setting changes after Open, which works only if the manager reads it at the launch or
    // later.
    Settings::Set("instances.launch_timeout", "0.5");
    const auto ticket = manager.Launch({.roomId = 1, .presetId = 100, .maxPlayers = 4});
    ASSERT_TRUE(ticket);
    Step([&] { return !gone.empty(); });
    EXPECT_TRUE(ready.empty());
    // Its output stays for whoever looks into the failure.
    EXPECT_TRUE(std::filesystem::exists(Files::StateFolder() / "instances" / ticket->guid / "output.log"));
}

TEST_F(InstanceManagerTest, NoticesACommandThatCannotStart) {
    Settings::Set("instances.command", (TestFolder() / "missing").string());
    const auto ticket = manager.Launch({.roomId = 1, .presetId = 100, .maxPlayers = 4});
    // Launch still gives a ticket here; the missing command shows through onGone instead, called
    // once with the ticket's guid.
    ASSERT_TRUE(ticket);
    Step([&] { return gone == std::vector{ticket->guid}; });
}

} // namespace
} // namespace Torvane::Services
