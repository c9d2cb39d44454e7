#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "support/ChildProcess.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <gmock/gmock.h>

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

} // namespace
} // namespace Torvane
