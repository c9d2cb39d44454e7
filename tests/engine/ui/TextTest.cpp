/*
 * Checks how marked-up text becomes coloured characters and how those are broken into lines. Two
 * helpers turn the results back into strings, so that a test can compare whole texts at once.
 */
#include "engine/core/Utf8.h"
#include "engine/platform/Files.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"

#include <gmock/gmock.h>
#include <random>

namespace Torvane {
namespace {

// The characters, with the colour in brackets wherever it changes.
std::string Outlined(const std::vector<StyledCharacter>& characters) {
    std::string text;
    std::optional<Color> color;
    for (const StyledCharacter& character : characters) {
        // Stores the new colour and compares the old one in a single step. Text begins without a
        // colour, so plain text gets no brackets, and a return to no colour shows as "[]".
        if (std::exchange(color, character.color) != character.color) text += "[" + (color ? ToHex(*color) : "") + "]";
        text += Utf8::Encode({&character.code, 1});
    }
    return text;
}

std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    // Each line is outlined by itself, so a colour that carries over is named again at its start.
    for (const TextLayout::Line& line : layout.lines) {
        std::vector<StyledCharacter> characters;
        for (const TextLayout::Placed& placed : line.glyphs) characters.push_back(placed.character);
        lines.push_back(Outlined(characters));
    }
    return lines;
}

TEST(RichText, ReadsNestedColoursAndShowsAnythingElseAsItStands) {
    // Six digits get a full alpha of FF. A tag with a wrong number of digits, a letter that is no
    // digit or no end is shown as text, and so is a closing tag with nothing open.
    const std::pair<std::string, std::string> cases[] = {
        {"a<color=#FF0000>b<color=#00ff0080>c</color>d</color>e", "a[#FF0000FF]b[#00FF0080]c[#FF0000FF]d[]e"},
        {"<color=#FF0000>never closed", "[#FF0000FF]never closed"},
        {"</color><b>1 < 2", "</color><b>1 < 2"},
        {"<color=#FF00>x<color=#GG0000>y<color=#FF0000", "<color=#FF00>x<color=#GG0000>y<color=#FF0000"},
        {"Ж€😀", "Ж€😀"},
        {"a\xFF\xC0\x80z\xE2\x82", "a��z��"}};
    for (const auto& [markup, shown] : cases) EXPECT_EQ(Outlined(RichText::Parse(markup)), shown);
}

TEST(RichText, EscapedTextSurvivesWhateverItHolds) {
    // The last piece is a string of one zero character; written as "\0" it would be empty.
    const std::string pieces[] = {"<", ">", "<color=", "#", "FF00aa", "</color>", "<lt>", "\xE2", "\x82", "я", {'\0'}};
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int i = random() % 12; i > 0; --i) text += pieces[random() % std::size(pieces)];
        ASSERT_LE(RichText::Parse(text).size(), text.size());
        ASSERT_EQ(RichText::Parse(RichText::Escape(text)), RichText::Plain(text)) << text;
    }
}

TEST(TextLayout, BreaksAtBlanksCutsLongWordsAndEllipsizes) {
    FontSet fonts(Files::ProgramFolder() / "fonts");
    const float fiveLetters = 5 * fonts.Find(Font::Body, U'n').advance;
    const auto layOut = [&](const char* text, float width) {
        return TextLayout(fonts, Font::Body, RichText::Plain(text), width, 0);
    };
    // The blank at a break is dropped, an empty line is kept, and seven letters without a blank
    // are cut into 5 and 2.
    EXPECT_THAT(LinesOf(layOut("nn nn nnn\n\nnnnnnnn", fiveLetters)),
                testing::ElementsAre("nn nn", "nnn", "", "nnnnn", "nn"));
    // Even without any width a line takes one letter, so the layout always gets on.
    EXPECT_THAT(LinesOf(layOut("nn", 0)), testing::ElementsAre("n", "n"));

    TextLayout cut = layOut("nnnnnnnn\nn\nn", Infinity);
    // Keeps 2 lines of 3. The second would fit as it is, but gets the sign because a line after it
    // was left out.
    cut.Ellipsize(fonts.Find(Font::Body, U'…'), fiveLetters, 2);
    EXPECT_THAT(LinesOf(cut), testing::ElementsAre("nnn…", "n…"));
}

} // namespace
} // namespace Torvane
