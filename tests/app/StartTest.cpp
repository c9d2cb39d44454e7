#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "support/ChildProcess.h"
#include "support/FreePort.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <algorithm>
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
