/*
 * Checks the byte codings of numbers, times and text, and the small maths and point helpers beside
 * them. Fixed-point values are stored as whole steps, low byte first, and values out of range are
 * clamped to the nearest end. NaN becomes 0 in the two-byte codings but is refused by the
 * three-byte one.
 */
#include "net/transport/serialization/FastSerializer.h"

#include "net/transport/protocol/ProtocolError.h"

#include <cmath>
#include <gmock/gmock.h>

namespace Torvane::NetworkLib::FastSerializer {
namespace {

template <size_t Size> struct FixedCase {
    float value;
    Coded<Size> bytes;
    float readBack;
};

template <size_t Size>
void ExpectFixedCoding(Coded<Size> (*write)(float), float (*read)(Block), const std::vector<FixedCase<Size>>& cases) {
    for (const auto& [value, bytes, readBack] : cases) {
        EXPECT_EQ(write(value), bytes) << value;
        EXPECT_EQ(read(bytes), readBack) << value;
        // A block one byte too short reads as 0 instead of reading past its end.
        EXPECT_EQ(read(Block(bytes).first(Size - 1)), 0) << value;
    }
}

TEST(FastSerializer, FixedPointCodingsClampAndRoundHalvesToEven) {
    // One step is 1 / 2048, so 1 is 0x0800 and the largest value is 32767 / 2048. Half a step
    // rounds to 0 and one and a half to 2, the even neighbours.
    ExpectFixedCoding<2>(WriteFloatAsFixed4f11, ReadFloatAsFixed4f11,
                         {{1, {0, 8}, 1},
                          {-1, {0, 0xF8}, -1},
                          {20, {0xFF, 0x7F}, 15.99951171875f},
                          {-20, {0, 0x80}, -16},
                          {0.5f / 2048, {0, 0}, 0},
                          {1.5f / 2048, {2, 0}, 2.f / 2048},
                          {NAN, {0, 0}, 0},
                          {INFINITY, {0xFF, 0x7F}, 15.99951171875f},
                          {-INFINITY, {0, 0x80}, -16}});
    // Unsigned with 128 steps to the unit: 360 * 128 = 46080, or 0xB400. Negative values clamp to
    // 0.
    ExpectFixedCoding<2>(WriteFloatAsFixedU9f7, ReadFloatAsFixedU9f7,
                         {{360, {0, 0xB4}, 360},
                          {-5, {0, 0}, 0},
                          {600, {0xFF, 0xFF}, 511.9921875f},
                          {NAN, {0, 0}, 0},
                          {INFINITY, {0xFF, 0xFF}, 511.9921875f},
                          {-INFINITY, {0, 0}, 0}});
    // The top bit is a sign beside the magnitude, not two's complement: -1 is 4096 steps with 0x80
    // set in the last byte. A tiny negative value keeps the sign over zero steps, and reads back
    // equal to 0.
    ExpectFixedCoding<3>(WriteFloatAsFixed11f12, ReadFloatAsFixed11f12,
                         {{-1, {0, 0x10, 0x80}, -1},
                          {3000, {0xFF, 0xFF, 0x7F}, 2047.999755859375f},
                          {-1e-5f, {0, 0, 0x80}, 0},
                          {INFINITY, {0xFF, 0xFF, 0x7F}, 2047.999755859375f},
                          {-INFINITY, {0xFF, 0xFF, 0xFF}, -2047.999755859375f}});
    EXPECT_THROW(WriteFloatAsFixed11f12(NAN), NetworkBase::ProtocolError);
}

TEST(FastSerializer, ClampsTimesAndReadsTextPastZeroBytes) {
    EXPECT_EQ(ReadDateTime(WriteDateTime(-1)), 0);
    EXPECT_EQ(ReadDateTime(WriteDateTime(INT64_MAX)), MaxDateTimeTicks);
    // The length is given outright, as a string built from the literal alone would end at the zero
    // byte.
    EXPECT_EQ(ReadString(Coded<3>{'a', 0, 'b'}), std::string("a\0b", 3));
}

// The interest grid's cell counts: a density of nothing gives an infinite count, and nothing over nothing no number.
TEST(MathUtils, FloorToByteClampsEveryFloatIntoTheByte) {
    const struct {
        float value;
        int byte;
    } cases[] = {{12.99f, 12}, {255.5f, 255}, {-0.5f, 0}, {1e30f, 255}, {INFINITY, 255}, {-INFINITY, 0}, {NAN, 0}};
    // The clamp has to come before the conversion, because C++ leaves converting a float that the
    // integer cannot hold undefined.
    for (const auto& [value, byte] : cases) EXPECT_EQ(MathUtils::FloorToByte(value), byte) << value;
}

TEST(MathUtils, ACircleOverlapsARectangleUpToItsCorner) {
    // The rectangle is a centre and half its size. Its corner nearest to (-4, 6) is (-1, 2), which
    // is 3 and 4 away, so exactly 5; touching counts as overlap.
    EXPECT_TRUE(MathUtils::IsRectIntersectCircle({0, 0}, {1, 2}, {-4, 6}, 5));
    EXPECT_FALSE(MathUtils::IsRectIntersectCircle({0, 0}, {1, 2}, {-4, 6}, 4.99f));
    EXPECT_TRUE(MathUtils::IsRectIntersectCircle({0, 0}, {1, 2}, {0, 7}, 5));
}

// Log lines show positions as the rest of the game shows numbers: halves away from zero, as the value reads.
TEST(Point, WritesTwoDecimalsAsTheNumberReads) {
    // As floats, 2.675 and 0.005 lie slightly below what they read as, so rounding their exact
    // values would give 2.67 and -0.00.
    EXPECT_EQ((Point3{2.675f, -0.005f, 7}).ToString(), "(2.68, -0.01, 7.00)");
    EXPECT_EQ((Point2{0.125f, NAN}).ToString(), "(0.13, NaN)");
}

} // namespace
} // namespace Torvane::NetworkLib::FastSerializer
