/*
 * Packs lists of flags into bytes or 32-bit words. The single-value calls go through the same
 * packing as the list calls and keep only the first word of the result.
 */
#include "foundation/helpers/BitArrayExtensions.h"

#include "engine/core/Log.h"

namespace Torvane::BitArrayExtensions {
namespace {

template <class Word> constexpr std::size_t BitsPerWord = 8 * sizeof(Word);

template <class Word> std::vector<Word> PackWords(const std::vector<bool>& bits) {
    // Rounds up: 9 flags make 2 bytes, the second holding one flag and seven zero bits. No flags
    // make an empty list.
    std::vector<Word> words((bits.size() + BitsPerWord<Word> - 1) / BitsPerWord<Word>);
    for (std::size_t i = 0; i < bits.size(); ++i)
        words[i / BitsPerWord<Word>] |= Word(bits[i]) << i % BitsPerWord<Word>;
    return words;
}

template <class Word> Word PackWord(const std::vector<bool>& bits) {
    if (bits.size() > BitsPerWord<Word>) Log::Warning("Count of bits are more than {0}!", 8 * sizeof(Word));
    // The extra flags are still packed, but into later words that front() passes over. An empty
    // list has no front, hence the zero.
    return bits.empty() ? 0 : PackWords<Word>(bits).front();
}

} // namespace

std::uint8_t ConvertToByte(const std::vector<bool>& bits) { return PackWord<std::uint8_t>(bits); }
std::int32_t ConvertToInt32(const std::vector<bool>& bits) { return PackWord<std::int32_t>(bits); }
std::vector<std::uint8_t> ConvertToBytes(const std::vector<bool>& bits) { return PackWords<std::uint8_t>(bits); }
std::vector<std::int32_t> ConvertToInts(const std::vector<bool>& bits) { return PackWords<std::int32_t>(bits); }

std::string ToBinaryString(std::int32_t number) { return fmt::format("{:b}", std::uint32_t(number)); }

} // namespace Torvane::BitArrayExtensions
