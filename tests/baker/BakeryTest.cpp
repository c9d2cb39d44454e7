/*
 * Bakes small recipe files from a temporary content folder and checks what the bake reports and
 * what it leaves in the output folder. A test writes its sources, bakes, then edits or deletes
 * some and bakes again over the same output. The later bakes therefore depend on what the earlier
 * ones left there, so the order of the calls matters.
 */
#include "baker/Bakery.h"
#include "engine/platform/Files.h"
#include "support/TestFolder.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

namespace fs = std::filesystem;

// The palette is copied in before the test body runs, because recipes refer to colours by name, as
// "stone" below. GoogleTest builds a new fixture for each test.
struct Bakery : testing::Test {
    Bakery() {
        fs::create_directories(content);
        fs::copy_file(Files::SourceFolder() / "content/palette.colors.json", content / "palette.colors.json");
    }

    // It returns void because ASSERT_TRUE may only be used in such a function. A failed write
    // leaves this helper alone: the calling test runs on.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((content / file).parent_path());
        ASSERT_TRUE(Files::WriteAtomically(content / file, text));
    }
    BakeReport Bake() { return BakeContent(content, baked, 1); }

    fs::path content = TestFolder() / "content", baked = TestFolder() / "baked";
};

TEST_F(Bakery, ABadRecipeNamesItsFileAndField) {
    const struct {
        const char* file;
        const char* text;
        const char* field;
    } cases[] = {
        {"props/soft.model.json", R"({"parts": [{"sphere": "soft"}]})", "parts[0]: sphere"},
        {"props/typo.model.json", R"({"partz": []})", "partz"},
        {"props/colour.model.json", R"({"parts": [{"box": 1, "color": "mauvish"}]})", "mauvish"},
        {"sounds/squeak.sound.json", R"({"layers": [{"wave": "Squeak"}]})", "layers[0].wave"},
        {"maps/big.map.json", R"({"size": "big"})", "size"},
        {"ui/broken.svg", "<svg width='4' height='4'><rect", "ui/broken.svg"},
        {"props/unclosed.model.json", R"({"parts": [)", "props/unclosed.model.json"},
    };
    // The bad recipes are baked together, so one that fails must not keep the others from being
    // reported.
    for (const auto& c : cases) Write(c.file, c.text);
    const BakeReport report = Bake();
    for (const auto& [file, text, field] : cases) {
        const auto mentions = [&](const std::string& error) {
            return error.starts_with(file) && error.find(field) != std::string::npos;
        };
        // The order of the errors is left open: a case is met by an error that starts with its
        // file and mentions its field anywhere.
        EXPECT_TRUE(std::ranges::any_of(report.errors, mentions)) << file << "\n"
                                                                  << testing::PrintToString(report.errors);
    }
    // No two cases share a file, so an error can match one case at most. Seven cases met by seven
    // errors means one for each file and no follow-up errors.
    EXPECT_EQ(report.errors.size(), std::size(cases));
}

TEST_F(Bakery, BakesOnlyWhatChangedAndRemovesWhatNoSourceMakes) {
    Write("props/cube.model.json", R"({"parts": [{"box": 1, "color": "stone"}]})");
    Write("sounds/tick.sound.json", R"({"length": 0.1, "layers": [{"pitch": 440}]})");
    EXPECT_THAT(Bake().baked, testing::UnorderedElementsAre("props/cube.model.json", "sounds/tick.sound.json"));
    EXPECT_TRUE(fs::exists(baked / "props/cube.glb"));
    EXPECT_THAT(Bake().baked, testing::IsEmpty());

    // Only the length differs, 0.1 to 0.2. The cube keeps its text and must stay out of the second
    // list.
    Write("sounds/tick.sound.json", R"({"length": 0.2, "layers": [{"pitch": 440}]})");
    EXPECT_THAT(Bake().baked, testing::ElementsAre("sounds/tick.sound.json"));
    fs::remove(content / "props/cube.model.json");
    EXPECT_TRUE(Bake().errors.empty());
    EXPECT_FALSE(fs::exists(baked / "props/cube.glb"));
}

TEST_F(Bakery, WhatAnInterruptedBakeLeftWithoutItsLedgerIsRemovedToo) {
    Write("props/cube.model.json", R"({"parts": [{"box": 1, "color": "stone"}]})");
    Write("props/cone.model.json", R"({"parts": [{"box": 1, "color": "stone"}]})");
    ASSERT_TRUE(Bake().errors.empty());
    // With the ledger gone, nothing there can tell that cone.glb was once baked. The next bake has
    // to remove it all the same, and keep the cube that still has a source.
    fs::remove(baked / ".ledger");
    fs::remove(content / "props/cone.model.json");
    EXPECT_TRUE(Bake().errors.empty());
    EXPECT_TRUE(fs::exists(baked / "props/cube.glb"));
    EXPECT_FALSE(fs::exists(baked / "props/cone.glb"));
}

} // namespace
} // namespace Torvane
