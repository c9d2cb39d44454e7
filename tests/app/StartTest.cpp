#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "support/ChildProcess.h"
#include "support/FreePort.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

namespace Torvane {
namespace {

TEST(Start, WithoutOpenGlTheGameSaysWhyInOneLineAndFails) {
    ChildProcess game({(Files::ProgramFolder() / "torvane").string(), "--data-dir", (TestFolder() / "data").string()},
                      {"SDL_VIDEODRIVER=dummy"}, TestFolder() / "torvane.log");
    WaitUntil([&] { return game.ExitCode().has_value(); });
    EXPECT_EQ(game.ExitCode(), 1);
    const std::string output = game.Output();
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    EXPECT_THAT(output, testing::HasSubstr("needs OpenGL ES 3.0"));
}

// ./play's terminal shows what needs the player's eye; the log file keeps every line.
TEST(Start, AConsoleForWarningsLeavesTheInformationToTheLogFile) {
    const auto data = TestFolder() / "data";
    ChildProcess game({(Files::ProgramFolder() / "torvane").string(), "--headless", "--data-dir", data.string(),
                       "--set", "log.console_level=warning", "--set",
                       "settings.url=http://127.0.0.1:" + std::to_string(FreePort())},
                      {}, TestFolder() / "torvane.out");
    // No settings service answers there. The terminal may show the line before the file holds it.
    WaitUntil([&] { return Strings::Contains(game.Output(), "Remote settings local cache not found!"); });
    WaitUntil([&] {
        return Strings::Contains(Files::Read(data / "torvane.log").value_or(""),
                                 "Remote settings local cache not found!");
    });
    game.Kill();
    const std::string output = game.Output(), file = Files::Read(data / "torvane.log").value_or("");
    EXPECT_THAT(output, testing::Not(testing::HasSubstr(" info ")));
    EXPECT_THAT(file, testing::HasSubstr(" info "));
    EXPECT_THAT(file, testing::HasSubstr("Remote settings local cache not found!"));
}

// A second ./play on the machine of a first says so before it builds or starts anything.
TEST(Start, ASecondPlayKnowsThatTheServicesAlreadyRun) {
    const auto state = TestFolder() / "state";
    std::filesystem::create_directories(state / "torvane-services");
    const int lock = open((state / "torvane-services/play.lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    ChildProcess play({"/bin/bash", (Files::SourceFolder() / "play").string()}, {"XDG_STATE_HOME=" + state.string()},
                      TestFolder() / "play.out");
    WaitUntil([&] { return play.ExitCode().has_value(); });
    close(lock);
    EXPECT_EQ(play.ExitCode(), 1);
    EXPECT_THAT(play.Output(), testing::HasSubstr("the game's services already run here, for another ./play"));
    EXPECT_THAT(play.Output(), testing::Not(testing::HasSubstr("building")));
}

// A copy of ./play beside stand-ins that note what they are given: the build, the game, the services, and the check
// of whether a host answers, which says what ANSWERS says.
struct PlayStandIns {
    PlayStandIns() {
        std::filesystem::create_directories(root);
        std::filesystem::copy_file(Files::SourceFolder() / "play", root / "play");
        Program("tools/build", "exit 0");
        Program("build/default/torvane", "printf '%s\\n' \"$@\" >\"$0.arguments\"");
        Program("build/default/torvane-services",
                "printf '%s\\n' \"$@\" >\"$0.arguments\"; echo '[Services] Ready'; exec sleep 60");
        Program("bin/timeout", "exit \"$ANSWERS\"");
    }

    void Program(const std::string& name, const std::string& body) const {
        ASSERT_TRUE(Files::WriteAtomically(root / name, "#!/bin/sh\n" + body + "\n"));
        std::filesystem::permissions(root / name, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }

    // Runs ./play with the words from the caller's folder, and waits for its end.
    int Play(const std::string& words, bool hostsAnswer) const {
        std::filesystem::create_directories(caller);
        // Set on the command line, where they take the place of this process's own.
        const std::string variables = "PATH='" + (root / "bin").string() + ":" + std::getenv("PATH") +
                                      "' DISPLAY=:99 XDG_STATE_HOME='" + (TestFolder() / "state").string() +
                                      "' ANSWERS=" + (hostsAnswer ? "0" : "1");
        ChildProcess play({"/bin/sh", "-c",
                           "cd '" + caller.string() + "' && exec env " + variables + " bash '" +
                               (root / "play").string() + "' " + words},
                          {}, TestFolder() / "play.out");
        WaitUntil([&] { return play.ExitCode().has_value(); });
        output = play.Output();
        return *play.ExitCode();
    }

    std::vector<std::string> ArgumentsOf(const std::string& program) const {
        return Strings::Split(
            Strings::Trim(Files::Read(root / "build/default" / (program + ".arguments")).value_or("")), '\n');
    }

    const std::filesystem::path root = TestFolder() / "checkout", caller = TestFolder() / "home";
    mutable std::string output;
};

// A friend's second copy on the same machine keeps its own preferences and log: the game gets the folder, and the
// settings after ./play's own, where the caller named them.
TEST(Start, PlayHandsTheGamesOptionsOnToTheGame) {
    PlayStandIns checkout;
    ASSERT_EQ(checkout.Play("--join 127.0.0.1 --data-dir friend --set log.console_level=info --config /dev/null", true),
              0)
        << checkout.output;
    const std::vector<std::string> arguments = checkout.ArgumentsOf("torvane");
    const auto given = std::ranges::find(arguments, "--data-dir");
    ASSERT_NE(given, arguments.end()) << checkout.output;
    EXPECT_THAT(std::vector(given, arguments.end()),
                testing::ElementsAre("--data-dir", (checkout.caller / "friend").string(), "--set",
                                     "log.console_level=info", "--config", "/dev/null"));
    EXPECT_THAT(checkout.output, testing::HasSubstr("its whole log: " + (checkout.caller / "friend").string()));
}

// The services, and through them the instances of their rooms, play with the same settings as the game.
TEST(Start, PlayHandsTheSettingsToTheServicesToo) {
    PlayStandIns checkout;
    ASSERT_TRUE(Files::WriteAtomically(checkout.caller / "quick.settings", "settings.version=short\n"));
    ASSERT_EQ(checkout.Play("--set settings.version=short --config quick.settings --set log.console_level=info", false),
              0)
        << checkout.output;
    const auto folder = TestFolder() / "state/torvane-services";
    const std::vector<std::string> arguments = checkout.ArgumentsOf("torvane-services");
    const auto given = std::ranges::find(arguments, "--config");
    ASSERT_NE(given, arguments.end()) << checkout.output;
    EXPECT_THAT(std::vector(given, arguments.end()),
                testing::ElementsAre("--config", (checkout.caller / "quick.settings").string(), "--config",
                                     (folder / "play.settings").string()));
    EXPECT_EQ(Files::Read(folder / "play.settings"),
              "# The settings given to ./play\nsettings.version=short\nlog.console_level=info\n");
}

TEST(Start, AnUnknownConsoleLevelIsAUsageError) {
    ChildProcess game({(Files::ProgramFolder() / "torvane").string(), "--headless", "--data-dir",
                       (TestFolder() / "data").string(), "--set", "log.console_level=loud"},
                      {}, TestFolder() / "torvane.out");
    WaitUntil([&] { return game.ExitCode().has_value(); });
    EXPECT_EQ(game.ExitCode(), 2);
    EXPECT_THAT(game.Output(), testing::HasSubstr("log.console_level is info, warning or error, not \"loud\""));
}

} // namespace
} // namespace Torvane
