/*
 * Converts, prints and compares values that carry a tag for their type. Numbers lie in an integer
 * or a float field, while texts, lists and dictionaries lie behind a shared pointer, and the
 * conversions choose their path by the tag and by whether that pointer is set. Conversions are
 * strict: a text must be a number from end to end, and a value outside the wanted range throws
 * instead of being cut down.
 */
#include "net/transport/serialization/TaggedValue.h"

#include "net/transport/protocol/ProtocolError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ostream>

namespace Torvane::NetworkBase {
namespace {

std::string_view NameOfTag(SimpleSerializeTag tag) {
    // Indexed by the tag's number, so the names must stay in the order of the tags, and a new tag
    // needs a name here.
    static constexpr std::string_view Names[] = {"int32",  "uint32",      "float",      "text", "int16",
                                                 "bool",   "list",        "dictionary", "byte", "int64",
                                                 "uint64", "enumeration", "null"};
    return Names[size_t(tag)];
}

// The result is a view into the caller's text and must not outlive it. The casts matter because
// std::isspace is undefined for negative characters.
std::string_view WithoutOuterSpace(std::string_view text) {
    while (!text.empty() && std::isspace(uint8_t(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(uint8_t(text.back()))) text.remove_suffix(1);
    return text;
}

template <class T> T ParseTaggedText(std::string_view text) {
    text = WithoutOuterSpace(text);
    // from_chars accepts no leading plus, so one is dropped: " +12 " gives 12. In "+-5" the plus
    // stays, so that the text is refused and not read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end must be reached, so "12x" fails, as does "1.5" when an integer is wanted. A number
    // too large for the type gives the same error.
    if (error != std::errc() || end != text.data() + text.size()) throw ProtocolError("The text is not a number");
    return number;
}

} // namespace

TaggedValue::TaggedValue(std::string text)
    : tag(SimpleSerializeTag::Text), shared(std::make_shared<std::string>(std::move(text))) {}

TaggedValue::TaggedValue(TaggedList list)
    : tag(SimpleSerializeTag::List), shared(std::make_shared<TaggedList>(std::move(list))) {}

TaggedValue::TaggedValue(EventDictionary dictionary)
    : tag(SimpleSerializeTag::Dictionary), shared(std::make_shared<EventDictionary>(std::move(dictionary))) {}

void TaggedValue::FailCast(SimpleSerializeTag wanted) const {
    throw ProtocolError("Expected {0} but got {1}", NameOfTag(wanted), NameOfTag(tag));
}

bool TaggedValue::ToBool() const {
    // Any number but zero is true. Texts do not take this path, so the text "1" throws while the
    // number 1 is true.
    if (!Is<std::string>()) return ToDouble() != 0;
    std::string word(WithoutOuterSpace(As<std::string>()));
    std::ranges::transform(word, word.begin(), [](uint8_t letter) { return char(std::tolower(letter)); });
    if (word != "true" && word != "false") throw ProtocolError("The text is neither true nor false");
    return word == "true";
}

int64_t TaggedValue::ToInteger(int64_t min, int64_t max) const {
    int64_t value = integer;
    // A uint64_t is kept as the same bits in the signed field, so a negative integer here means a
    // value above the int64_t range.
    bool fits = !Is<uint64_t>() || integer >= 0;
    if (Is<float>()) {
        fits = std::abs(real) < 0x1p63f; // also false for NaN
        // Rounds to the nearest whole number, by default with halves going to the even one: 2.5
        // gives 2 and 3.5 gives 4. With a maximum of 255, 255.4 passes and 255.5 becomes 256 and
        // throws. A float that does not fit skips llrint, whose result would be unspecified.
        value = fits ? std::llrint(real) : 0;
    } else if (Is<std::string>()) {
        value = ParseTaggedText<int64_t>(As<std::string>());
    } else if (shared) {
        // Texts were handled above, so a set pointer means a list or dictionary, which has no
        // number.
        FailCast(SimpleSerializeTag::Int);
    }
    if (!fits || value < min || value > max)
        throw ProtocolError("Overflow: {0} is outside {1}..{2}", ToString(), min, max);
    return value;
}

double TaggedValue::ToDouble() const {
    if (Is<float>()) return real;
    if (Is<std::string>()) return ParseTaggedText<double>(As<std::string>());
    if (shared) FailCast(SimpleSerializeTag::Float);
    // Without the unsigned cast, the largest uint64_t would come out as -1.
    return Is<uint64_t>() ? double(uint64_t(integer)) : double(integer);
}

std::string TaggedValue::ToText() const {
    switch (tag) {
    case SimpleSerializeTag::Null: return {};
    case SimpleSerializeTag::Bool: return integer ? "True" : "False";
    case SimpleSerializeTag::Float: return fmt::format("{0}", real);
    case SimpleSerializeTag::ULong: return std::to_string(uint64_t(integer));
    default: return shared ? As<std::string>() : std::to_string(integer);
    }
}

const TaggedList& TaggedValue::ToSequence() const {
    // Null gets a message of its own; other values that are not lists are left to As.
    if (IsNull()) throw ProtocolError("Value cannot be null: source");
    return As<TaggedList>();
}

std::string TaggedValue::ToString() const {
    switch (tag) {
    case SimpleSerializeTag::Null: return "null";
    case SimpleSerializeTag::Text: return '"' + ToText() + '"';
    case SimpleSerializeTag::Byte: return ToText() + "b";
    case SimpleSerializeTag::Short: return ToText() + "s";
    case SimpleSerializeTag::UInt: return ToText() + "u";
    case SimpleSerializeTag::Long: return ToText() + "l";
    case SimpleSerializeTag::ULong: return ToText() + "ul";
    case SimpleSerializeTag::Float: return ToText() + "f";
    case SimpleSerializeTag::Dictionary: return As<EventDictionary>().ToString();
    case SimpleSerializeTag::List: {
        std::string text;
        // An empty text marks the first element. Even null and an empty string print something, so
        // they do not lose their comma.
        for (const TaggedValue& element : As<TaggedList>()) text += (text.empty() ? "" : ", ") + element.ToString();
        return "[" + text + "]";
    }
    // Int, Enum and Bool have no suffix, so a plain 5 is an Int or Enum, while a Byte prints as
    // 5b.
    default: return ToText();
    }
}

bool TaggedValue::operator==(const TaggedValue& other) const {
    // Tags must agree, except that Int and Enum compare by number. A Byte 1 and an Int 1 are
    // therefore unequal.
    if (tag != other.tag && !(Is<int32_t>() && other.Is<int32_t>())) return false;
    if (Is<std::string>()) return As<std::string>() == other.As<std::string>();
    if (Is<TaggedList>()) return As<TaggedList>() == other.As<TaggedList>();
    if (Is<EventDictionary>()) return As<EventDictionary>() == other.As<EventDictionary>();
    // A float that is not a number is unequal even to itself.
    return integer == other.integer && real == other.real;
}

std::ostream& operator<<(std::ostream& stream, const TaggedValue& value) { return stream << value.ToString(); }

} // namespace Torvane::NetworkBase
