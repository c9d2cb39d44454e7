/*
 * Pins down the conventions of the maths and text helpers: handedness and order of rotation,
 * clamping, rounding, and the formats that numbers, dates and ids are written in. Most checks
 * compare one call with a value worked out by hand; the rotation and random tests draw many values
 * from a fixed seed, so a failure can be repeated. Rounding differs on purpose between the two
 * families: Round sends halves to the even number, FormatNumber away from zero.
 */
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/maths/Curve.h"
#include "engine/maths/Gradient.h"
#include "engine/maths/Random.h"
#include "engine/maths/Scalar.h"
#include "engine/maths/Vector.h"

#include <gtest/gtest.h>
#include <regex>

namespace Torvane {

// Earth follows Fire and is 5.
NAMED_ENUM(TestRune, int, Frost, Fire = 4, Earth);

namespace {

bool Near(Vector3 a, Vector3 b) { return Distance(a, b) < 1e-5f; }

} // namespace

TEST(Rotation, IsLeftHandedAndAppliesRollThenPitchThenYaw) {
    EXPECT_TRUE(Near(Euler(0, 90, 0) * Directions::Forward, Directions::Right));
    EXPECT_TRUE(Near(Euler(90, 0, 0) * Directions::Forward, Directions::Down));
    EXPECT_TRUE(Near(Euler(0, 0, 90) * Directions::Right, Directions::Up));
    // Pitch before yaw, and roll before pitch.
    EXPECT_TRUE(Near(Euler(90, 90, 0) * Directions::Forward, Directions::Down));
    // Roll takes Right to Up and pitch takes Up on to Forward. In the other order pitch would
    // leave Right alone and the result would be Up.
    EXPECT_TRUE(Near(Euler(90, 0, 90) * Directions::Right, Directions::Forward));

    // Angles read back lie from 0 up to but not including 360, so -10 returns as 350 and 370 as
    // 10.
    EXPECT_TRUE(Near(EulerAngles(Euler(-10, 370, 30)), {350, 10, 30}));
    EXPECT_TRUE(Near(EulerAngles(Euler(0, -90, 0)), {0, 270, 0}));
    EXPECT_TRUE(Near(LookRotation({1, 0, 0}) * Directions::Forward, Directions::Right));
    // A zero direction has no rotation of its own and gives the identity.
    EXPECT_EQ(LookRotation({}), Quaternion());
    // Straight up is parallel to the up axis, so a plain cross product would be zero and
    // normalising it would give NaN.
    EXPECT_TRUE(IsFinite(LookRotation({0, 5, 0}) * Directions::Forward));
}

TEST(Rotation, ReadsBackAnglesThatGiveTheSameRotationAtEveryPitch) {
    RandomGenerator generator(3);
    for (int draw = 0; draw < 500; ++draw) {
        // Every fifth draw is exactly 90 or -90, where yaw and roll turn about the same axis and
        // many pairs of them mean one rotation.
        const float pitch = draw % 5 == 0 ? (draw % 2 ? 90.f : -90.f) : generator.Range(-180.f, 180.f);
        const Quaternion rotation = Euler(pitch, generator.Range(-400.f, 400.f), generator.Range(-400.f, 400.f));
        const Vector3 angles = EulerAngles(rotation);
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(angles, Vector3(0))) &&
                    glm::all(glm::lessThan(angles, Vector3(360))))
            << ToString(angles);
        // The rotations are compared, not the angles, as different angles can be equal turns:
        // (100, 0, 0) is the same as (80, 180, 180).
        const Quaternion again = Euler(angles);
        for (const Vector3& axis : {Directions::Forward, Directions::Up, Directions::Right})
            ASSERT_LT(Distance(again * axis, rotation * axis), 1e-3f) << pitch << " read back as " << ToString(angles);
    }
}

TEST(Interpolation, ClampsAndNormalises) {
    EXPECT_EQ(Lerp(0.f, 10.f, 2), 10);
    EXPECT_EQ(Lerp(Vector3(0), Vector3(10), -1), Vector3(0));
    EXPECT_EQ(LerpUnclamped(0.f, 10.f, 2), 20);
    EXPECT_EQ(Normalized(Vector3()), Vector3());
    const Quaternion half = Lerp(Quaternion(), Euler(0, 90, 0), 0.5f);
    // Blending the components alone would leave a length of about 0.92 here, so the result has to
    // be normalised.
    EXPECT_NEAR(glm::length(half), 1, 1e-6);
    EXPECT_TRUE(Near(EulerAngles(half), {0, 45, 0}));
    EXPECT_TRUE(Near(EulerAngles(Lerp(Quaternion(), Euler(0, 90, 0), 3)), {0, 90, 0}));
    // An empty range gives 0 instead of a division by zero.
    EXPECT_EQ(InverseLerp(2, 2, 5), 0);
}

TEST(Rounding, GoesHalfToEven) {
    EXPECT_EQ(Round(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(-2.5), -2);
    // Values beyond int stop at its limit and NaN becomes 0, where a bare cast would be undefined.
    EXPECT_EQ(RoundToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

TEST(CurvesAndGradients, AreFlatBeyondTheirEnds) {
    const Curve ramp = Curve::Linear(0, 0, 1, 2);
    EXPECT_EQ(ramp.Evaluate(-1), 0);
    EXPECT_EQ(ramp.Evaluate(5), 2);
    EXPECT_NEAR(ramp.Evaluate(0.5f), 1, 1e-6);
    // A curve without keys is 0 everywhere, while a gradient without keys is white.
    EXPECT_EQ(Curve().Evaluate(3), 0);
    const Curve eased = Curve::EaseInOut(0, 0, 1, 1);
    // Easing starts level, so early on the curve lies below the straight line.
    EXPECT_LT(eased.Evaluate(0.1f), 0.1f);
    EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-6);

    const Gradient fade{{{0, Colors::White}, {1, Color{0, 0, 0, 0}}}};
    EXPECT_EQ(fade.Evaluate(0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(fade.Evaluate(9), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Colors::White);
}

TEST(Random, IsSeedableAndExcludesOnlyTheIntegerTop) {
    Random::Seed(42);
    const int first = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000), first);

    RandomGenerator generator(7);
    bool sawTop = false, sawBottom = false;
    // Each end band is a thousandth of the range, so 5000 draws should hit it about five times.
    for (int draw = 0; draw < 5000; ++draw) {
        const int whole = generator.Range(0, 3);
        ASSERT_TRUE(whole >= 0 && whole < 3);
        const float part = generator.Range(0.f, 1.f);
        ASSERT_TRUE(part >= 0 && part <= 1);
        sawTop |= part > 0.999f;
        sawBottom |= part < 0.001f;
    }
    EXPECT_TRUE(sawTop && sawBottom);
    // With equal bounds there is nothing to draw from, and the bound itself comes back.
    EXPECT_EQ(generator.Range(5, 5), 5);
}

TEST(Format, IsLocaleFreeAndRoundsHalvesAwayFromZero) {
    // 2.675 has no exact double and is stored slightly below, yet must give 2.68, so rounding has
    // to follow the decimal digits. A value that rounds to zero loses its minus sign.
    const struct {
        double value;
        std::string pattern, expected;
    } cases[] = {
        {2.5, "0", "3"},       {-2.5, "0", "-3"}, {0.25, "0.0", "0.3"},       {7, "00", "07"},   {0.125, "F2", "0.13"},
        {2.675, "F2", "2.68"}, {1, "F2", "1.00"}, {3.14159, "#0.##", "3.14"}, {3, "#0.##", "3"}, {-0.04, "0.0", "0.0"},
    };
    for (const auto& [value, pattern, expected] : cases)
        EXPECT_EQ(FormatNumber(value, pattern), expected) << value << " " << pattern;
    EXPECT_EQ(FormatNumber(7, "d2"), "07");
    // Printed with the digits a float needs, not those of the double it widens to.
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    EXPECT_EQ(FormatNumber(-0.f), "0");
    EXPECT_EQ(FormatBool(true) + FormatBool(false), "TrueFalse");
    EXPECT_EQ(EnumName(TestRune::Fire), "Fire");
    EXPECT_EQ(ParseEnum<TestRune>("Earth"), TestRune::Earth);
    EXPECT_EQ(FormatText("{0} has {1:0.0} of {2}", "Sly Heron", 2.25f, 3), "Sly Heron has 2.3 of 3");

    EXPECT_EQ(FormatNumber(1.5f), "1.5");
    EXPECT_EQ(ParseFloat(" 1.5 "), 1.5f);
    // These are optionals, so the line asks whether anything was parsed at all: a decimal comma, a
    // fraction for an int, an overflow and "nan" are all refused.
    EXPECT_FALSE(ParseFloat("1,5") || ParseInt("7.0") || ParseInt("99999999999") || ParseFloat("nan"));
    EXPECT_EQ(ParseInt(" +7 "), 7);
}

TEST(DateTime, CountsTicksOfAHundredNanosecondsFromYearOne) {
    const auto millennium = DateTime::Parse("2000-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(millennium);
    // 730119 days of 864000000000 ticks each.
    EXPECT_EQ(millennium->ticks, 630822816000000000);
    // The last four digits are the fraction of the second: 1.5 s ends in 01 and 5000.
    EXPECT_EQ(millennium->AddSeconds(1.5).ToString("yyyyMMddHHmmssffff"), "200001010000015000");
    EXPECT_FALSE(DateTime::Parse("2000-13-01 00:00:00", "yyyy-MM-dd HH:mm:ss"));
}

TEST(Guid, IsRandomAndGrouped) {
    const Guid a = Guid::New(), b = Guid::New();
    EXPECT_NE(a, b);
    EXPECT_TRUE(
        std::regex_match(a.ToString(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
}

} // namespace Torvane
