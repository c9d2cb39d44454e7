/*
 * Checks the tagged form of values and the conversions applied to them afterwards. Each value is
 * written as a tag byte and its content, with numbers low byte first and counts in two bytes.
 * Reading forgives values that are missing at the end but refuses those cut in the middle.
 * Conversion accepts related kinds, while As wants the exact kind.
 */
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/serialization/DataConvert.h"
#include "net/transport/serialization/SimpleSerializer.h"

#include <cmath>
#include <gmock/gmock.h>

namespace Torvane::NetworkBase {
namespace {

using TaggedBytes = std::vector<uint8_t>;

TEST(SimpleSerializer, WritesAndReadsEveryKindOfValue) {
    enum class Wide { Three = 3 };
    const struct {
        TaggedValue value;
        TaggedBytes bytes;
    } cases[] = {
        {-2, {0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {1.f, {2, 0, 0, 0x80, 0x3F}},
        {"", {3, 0, 0}},
        {"é", {3, 2, 0, 0xC3, 0xA9}},
        {int16_t(-2), {4, 0xFE, 0xFF}},
        {true, {5, 1}},
        {TaggedBytes{1, 2}, {6, 2, 0, 8, 1, 8, 2}},
        {EventDictionary{{4, 7u}}, {7, 1, 0, 8, 4, 1, 7, 0, 0, 0}},
        {EventDictionary{{9, nullptr}, {2, false}}, {7, 2, 0, 8, 9, 12, 8, 2, 5, 0}},
        {int64_t(1) << 32, {9, 0, 0, 0, 0, 1, 0, 0, 0}},
        {UINT64_MAX, {10, 255, 255, 255, 255, 255, 255, 255, 255}},
        {Wide::Three, {11, 3, 0, 0, 0}},
        {nullptr, {12}},
    };
    for (const auto& [value, bytes] : cases) {
        EXPECT_EQ(SimpleSerializer::Serialize(value), bytes) << value;
        EXPECT_EQ(SimpleSerializer::Deserialize(bytes), value);
    }
}

TEST(SimpleSerializer, ForgivesMissingValuesTrailingBytesAndBadText) {
    EXPECT_TRUE(SimpleSerializer::Deserialize({}).IsNull());
    // The list announces three values and the input ends after one, so the other two become null.
    EXPECT_EQ(SimpleSerializer::Deserialize(TaggedBytes{6, 3, 0, 8, 1}).ToString(), "[1b, null, null]");
    EXPECT_EQ(SimpleSerializer::Deserialize(TaggedBytes{5, 7, 99, 99}), true);
    // The unfinished sequence 0xE2, 0x82 becomes a single replacement character, and the stray
    // 0xFF another.
    EXPECT_EQ(SimpleSerializer::Deserialize(TaggedBytes{3, 5, 0, 'a', 0xE2, 0x82, 'b', 0xFF}), "a\uFFFDb\uFFFD");
}

TEST(SimpleSerializer, RefusesMalformedAndOversizedValues) {
    TaggedBytes deep;
    for (int i = 0; i < 1000; ++i) deep.insert(deep.end(), {6, 1, 0});
    const std::pair<const char*, TaggedBytes> cases[] = {
        {"unknown tag", {13}},
        {"short number", {0, 1, 2}},
        {"short text", {3, 2, 0, 'a'}},
        {"negative count", {6, 0xFF, 0xFF}},
        {"key that is no byte", {7, 1, 0, 0, 1, 0, 0, 0, 12}},
        {"repeated key", {7, 2, 0, 8, 1, 12, 8, 1, 12}},
        {"too many values", {6, 0xFF, 0x7F, 6, 0xFF, 0x7F, 6, 0xFF, 0x7F}},
        {"too deep", deep},
    };
    for (const auto& [name, bytes] : cases) EXPECT_THROW(SimpleSerializer::Deserialize(bytes), ProtocolError) << name;
    // The largest count that fits is 32767.
    EXPECT_THROW(SimpleSerializer::Serialize(std::string(32768, 'a')), ProtocolError);
    EXPECT_THROW(SimpleSerializer::Serialize(TaggedList(32768)), ProtocolError);
}

TEST(DataConvert, ConvertsWithARangeCheck) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const std::pair<TaggedValue, int> numbers[] = {{"12", 12},   {2.5f, 2}, {3.5f, 4},
                                                   {nullptr, 0}, {true, 1}, {uint8_t(200), 200}};
    for (const auto& [value, number] : numbers) EXPECT_EQ(DataConvert::ConvertToType<int>(value), number) << value;

    // Text must be a number to its last character, and a list never converts to a single one.
    const TaggedValue notBytes[] = {300, -1, NAN, INFINITY, "1x", UINT64_MAX, TaggedList{}};
    for (const TaggedValue& value : notBytes)
        EXPECT_THROW(DataConvert::ConvertToType<uint8_t>(value), ProtocolError) << value;

    EXPECT_TRUE(DataConvert::ConvertToType<bool>(" TRUE"));
    EXPECT_EQ(DataConvert::ConvertToType<std::string>(nullptr), "");
    EXPECT_THAT(DataConvert::CastToArray<float>(TaggedList{1, 2.5f, "3"}), testing::ElementsAre(1, 2.5f, 3));
    // Null converts to 0 or to empty text, but not to an array.
    EXPECT_THROW(DataConvert::CastToArray<float>(nullptr), ProtocolError);
    // The 1 would fit a byte, but it is stored as an int and As does not convert.
    EXPECT_THROW(TaggedValue(1).As<uint8_t>(), ProtocolError);
}

} // namespace
} // namespace Torvane::NetworkBase
