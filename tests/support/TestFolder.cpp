/*
 * Gives each test a clean start through a GoogleTest listener, which makes a new folder and resets
 * the global state before the test, then deletes the folder after it.
 */
#include "support/TestFolder.h"

#include "engine/core/Guid.h"
#include "engine/maths/Random.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Setting.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

std::filesystem::path currentTestFolder;

class TestFolderKeeper : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        currentTestFolder = std::filesystem::temp_directory_path() / ("torvane-test-" + Guid::New().ToString());
        std::filesystem::create_directory(currentTestFolder);
        Files::SetDataFolder(currentTestFolder);
        Preferences::Reload();
        // The reset comes first, or it would wipe the preset set below.
        Settings::Reset();
        // A test's match is on the proving ground unless it picks another preset.
        Settings::Set("game.preset", "100");
        CommandLine::Current() = {};
        Random::Seed(1);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // With an error code, a failed removal is ignored instead of thrown out of the listener.
        std::error_code ignored;
        std::filesystem::remove_all(currentTestFolder, ignored);
    }
};

} // namespace

const std::filesystem::path& TestFolder() { return currentTestFolder; }

// The listener list takes ownership of the keeper and deletes it.
void InstallTestFolder() { testing::UnitTest::GetInstance()->listeners().Append(new TestFolderKeeper); }

} // namespace Torvane
