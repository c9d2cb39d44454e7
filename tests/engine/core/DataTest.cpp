/*
 * Checks enum names and the JSON tree: what survives parsing, merging and printing, and what is
 * refused.
 */
#include "engine/core/Data.h"

#include "engine/core/Enum.h"

#include <gtest/gtest.h>

namespace Torvane {

// Bitter follows Sour and is -3; Both is 8 | 16 = 24.
NAMED_ENUM(TestFlavour, int, Plain, Sour = -4, Bitter, Sweet = 1 << 3, Both = Sweet | 0x10);

TEST(Enum, KnowsTheNamesOfImplicitAndComputedValues) {
    using enum TestFlavour;
    EXPECT_EQ(EnumValues<TestFlavour>(), (std::vector{Plain, Sour, Bitter, Sweet, Both}));
    EXPECT_EQ(ParseEnum<TestFlavour>("Bitter"), Bitter);
    EXPECT_EQ(EnumName(Both) + EnumName(TestFlavour(77)), "Both77");
}

TEST(Data, KeepsKeyOrderAndTheKindOfNumbers) {
    Data data = Data::Parse(R"({"z": 2.0, "a": [1, null, "x"], "m": {"drop": 1, "keep": 2}})");
    // A null in the patch deletes the key.
    data.Merge(Data::Parse(R"({"m": {"drop": null}})"));
    data["f"] = 0.1f;
    EXPECT_EQ(data.ToJson(), R"({"z":2.0,"a":[1,null,"x"],"m":{"keep":2},"f":0.1})");
}

TEST(Data, RefusesWhatIsNotJsonOrIsNestedWithoutEnd) {
    // Without a depth limit, the brackets could exhaust a recursive parser's stack.
    for (const std::string& text : {std::string("<html>"), std::string("{} x"), std::string(), std::string(99999, '[')})
        EXPECT_THROW(Data::Parse(text), DataError);
}

} // namespace Torvane
