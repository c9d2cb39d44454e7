/*
 * Checks that end points order by port before address, and that malformed addresses and ports
 * outside 1 to 65535 are refused.
 */
#include "net/transport/ComparableEndPoint.h"

#include <gtest/gtest.h>

namespace Torvane::NetworkBase {
namespace {

TEST(ComparableEndPoint, SortsByPortThenByAddressAndRefusesNonsense) {
    const auto at = &ComparableEndPoint::Parse;
    EXPECT_EQ(at("10.0.0.7", 29994).ToString(), "10.0.0.7:29994");
    EXPECT_LT(at("10.0.0.1", 5), at("10.0.0.0", 6));
    // Compared as text, or from the last number backwards, these two would sort the other way.
    EXPECT_LT(at("9.0.0.200", 5), at("200.0.0.9", 5));
    EXPECT_THROW(at("example", 5), std::invalid_argument);
    EXPECT_THROW(at("10.0.0.1", 0), std::invalid_argument);
    EXPECT_THROW(at("10.0.0.1", 65536), std::invalid_argument);
}

} // namespace
} // namespace Torvane::NetworkBase
