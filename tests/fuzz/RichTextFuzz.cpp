// Reads any text as label markup. Markup never yields more characters than its text has, and escaping any text gives
// markup that shows exactly that text, also inside a colour tag of the game's own.
#include "engine/ui/text/RichText.h"
#include "foundation/DebugUtils.h"
#include "fuzz/FuzzInput.h"

#include <cstdlib>
#include <string>

using namespace Torvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<StyledCharacter> shown = RichText::Parse(text);
    if (shown.size() > text.size()) abort();

    const std::vector<StyledCharacter> plain = RichText::Plain(text);
    if (RichText::Parse(RichText::Escape(text)) != plain) abort();

    const Color gold(0.95f, 0.76f, 0.31f, 1);
    const std::vector<StyledCharacter> tinted = RichText::Parse(DebugUtils::AddColorTag(RichText::Escape(text), gold));
    if (tinted.size() != plain.size()) abort();
    for (size_t i = 0; i < plain.size(); ++i)
        if (tinted[i].code != plain[i].code || !tinted[i].color) abort();
    return 0;
}
