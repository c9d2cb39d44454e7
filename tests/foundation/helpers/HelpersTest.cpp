/*
 * Covers small independent helpers: random draws, collections, angles, geometry, bit packing,
 * names, versions, a state machine and encryption. Apart from the random ones, the tests compare
 * against values worked out by hand, chosen mostly at edges such as empty input, inclusive bounds
 * and wrap-around.
 */
#include "foundation/DebugUtils.h"
#include "foundation/NameGenerator.h"
#include "foundation/StateMachine.h"
#include "foundation/helpers/BitArrayExtensions.h"
#include "foundation/helpers/ClampUtils.h"
#include "foundation/helpers/Collections.h"
#include "foundation/helpers/CryptUtils.h"
#include "foundation/helpers/Dice.h"
#include "foundation/helpers/Geometry.h"
#include "foundation/helpers/VectorUtility.h"
#include "foundation/helpers/VersionInt.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>
#include <regex>
#include <set>

namespace Torvane {

TEST(Dice, IncludesBothEnds) {
    std::set<int> ints;
    float lowest = 1, highest = -1;
    for (int draw = 0; draw < 2000; ++draw) {
        ints.insert(Dice::RandomInt(3));
        // For even draws, one hundredth at either end is 0.5% of the range. The chance that 2000
        // draws all miss it is about 1 in 22,000, so the bounds below are tight but hold in
        // practice.
        const float value = Dice::RandomFloat(-1, 1);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(lowest >= -1 && lowest < -0.99f && highest <= 1 && highest > 0.99f) << lowest << " " << highest;
    // The upper bound is inclusive, so even the largest int must work as both bounds without
    // overflowing.
    EXPECT_EQ(Dice::RandomInt(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
}

TEST(Collections, GiveTheEmptyValueWhereThereIsNoElement) {
    const std::vector<int> none, list{1, 2, 3};
    EXPECT_EQ(GetRandom(none), 0);
    EXPECT_EQ(GetLast(none), 0);
    // After the last element Next wraps to the first. A value that is not in the list gives 0, the
    // empty value of int.
    EXPECT_EQ(Next(list, 3), 1);
    EXPECT_EQ(Next(list, 1), 2);
    EXPECT_EQ(Next(list, 7), 0);
    EXPECT_FALSE(HasIndex(list, -1) || HasIndex(list, 3));
    EXPECT_TRUE(HasIndex(list, 2));

    std::vector<int> stack{4, 5};
    EXPECT_EQ(Pop(stack), 5);
    EXPECT_EQ(Pop(stack), 4);
    EXPECT_EQ(Pop(stack), 0);
    std::deque<int> queue;
    AddRange(queue, list);
    // The front element is returned and also moved to the back, so the queue keeps its length.
    EXPECT_EQ(DequeueThenEnqueue(queue), 1);
    EXPECT_THAT(queue, testing::ElementsAre(2, 3, 1));

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8}, empty;
    Shuffle(shuffled);
    Shuffle(empty);
    EXPECT_THAT(shuffled, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    // Only one of the 40,320 orders of eight elements equals the start.
    EXPECT_NE(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(PredicateChecker, StopsAtTheFirstThatDiffers) {
    int calls = 0;
    // Each predicate counts its call before answering.
    const std::vector<std::function<bool()>> predicates{[&] { return ++calls, true; }, [&] { return ++calls, false; },
                                                        [&] { return ++calls, false; }};
    // With nothing to differ, an empty list passes whichever answer is wanted.
    EXPECT_TRUE(PredicateChecker::Check(std::vector<std::function<bool()>>{}, false));
    EXPECT_FALSE(PredicateChecker::Check(predicates, true));
    // The first predicate gives the wanted true, the second differs and ends the check, and the
    // third is never called.
    EXPECT_EQ(calls, 2);
}

TEST(ClampUtils, WrapAndClampAngles) {
    // The angle is wrapped before it is clamped: -370 becomes -10, which lies within the range.
    EXPECT_EQ(ClampUtils::ClampAngle(-370, {-90, 90}), -10);
    EXPECT_EQ(ClampUtils::ClampAngle(100, {-90, 90}), 90);
    EXPECT_EQ(ClampUtils::WrapAngleTo180(270), -90);
    EXPECT_EQ(ClampUtils::WrapAngleTo180(-190), 170);
    // Both ends of the half turn are kept: 540 becomes 180 and -540 becomes -180, neither flipping
    // to the other sign.
    EXPECT_EQ(ClampUtils::WrapAngleTo180(Vector2(540, -540)), Vector2(180, -180));
    EXPECT_EQ(ClampUtils::UnWrapAngleFrom180(-90), 270);
}

TEST(Geometry, CirclesParabolasAndThePlane) {
    // This one takes the radius and then degrees, the next takes radians and then the radius. Both
    // measure from the z axis towards x, so 90 degrees adds 2 to x, and Pi gives -1 on z.
    EXPECT_TRUE(VectorUtility::AreEqual(Utils::GetCirclePosition({1, 2, 3}, 2, 90), {3, 2, 3}, 1e-5f));
    EXPECT_TRUE(VectorUtility::AreEqual(Utils::PointOnCircle({0, 0, 0}, Pi, 1), {0, 0, -1}, 1e-5f));
    // Halfway, the straight line is at (2, 1, 0) and the arc adds its full height of 3. Beyond 1
    // the parameter is clamped, so 2 gives the end point.
    EXPECT_EQ(Utils::Parabola3D({0, 0, 0}, {4, 2, 0}, 3, 0.5f), Vector3(2, 4, 0));
    EXPECT_EQ(Utils::Parabola3D({0, 0, 0}, {4, 2, 0}, 3, 2).x, 4);
    EXPECT_EQ(VectorUtility::ToVector3xz(Vector2(1, 2)), Vector3(1, 0, 2));
    EXPECT_EQ(VectorUtility::ToVector2xz(Vector3(1, 2, 3)), Vector2(1, 3));
    // The tolerance is inclusive and applies to each component: both differ by exactly 0.5,
    // although the points are about 0.71 apart.
    EXPECT_TRUE(VectorUtility::AreEqual(Vector2(1, 1), Vector2(1.5f, 0.5f), 0.5f));
    EXPECT_FALSE(VectorUtility::AreEqual(Vector2(1, 1), Vector2(1.6f, 1), 0.5f));
    // The far edges are 1 + 3 = 4 on x and 2 + 4 = 6 on y.
    EXPECT_EQ(X0Y1(Rect{1, 2, 3, 4}), Vector2(1, 6));
    EXPECT_EQ(X1Y0(Rect{1, 2, 3, 4}), Vector2(4, 2));
}

TEST(BitArrayExtensions, PackTheFirstFlagIntoTheLowestBit) {
    // Flags 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(BitArrayExtensions::ConvertToByte({true, false, true}), 5);
    const std::vector<bool> nine{false, true, false, false, false, false, false, false, true};
    // A ninth flag does not fit into a byte: it is reported and left out, so only flag 1 counts,
    // as 2. ConvertToBytes carries it into a second byte instead.
    EXPECT_EQ(BitArrayExtensions::ConvertToByte(nine), 2);
    EXPECT_EQ(CountLogged("Count of bits are more than 8!"), 1);
    EXPECT_THAT(BitArrayExtensions::ConvertToBytes(nine), testing::ElementsAre(2, 1));
    EXPECT_EQ(BitArrayExtensions::ToBinaryString(5), "101");
}

TEST(DebugUtils, TagsWithTheTruncatedColour) {
    // 0.5 * 255 is 127.5, cut down to 127 or 7F; rounding would give 80. Alpha is not written.
    EXPECT_EQ(DebugUtils::GetColorHexString({1, 0.5f, 0, 0.2f}), "FF7F00");
    EXPECT_EQ(DebugUtils::AddColorTag("Room", Color{0, 1, 1, 1}), "<color=#00FFFF>Room</color>");
}

TEST(NameGenerator, GivesTwoWordsOfTheLists) {
    // These words mirror the generator's lists, so a word added there has to be added here too.
    const std::regex twoWords(
        "(Swift|Quiet|Brave|Lucky|Sly|Gentle|Grim|Merry|Stormy|Frosty|Sunny|Rusty|Silver|Golden|"
        "Shadow|Iron|Misty|Clever|Mighty|Sleepy|Fierce) (Fox|Owl|Raven|Wolf|Badger|Otter|Heron|"
        "Lynx|Stag|Falcon|Toad|Beetle|Moth|Pike|Boar|Hare|Viper|Bear|Newt|Wren|Bison|Gecko|Mole)");
    std::set<std::string> names;
    for (int draw = 0; draw < 50; ++draw) {
        const std::string name = NameGenerator::GenerateName();
        EXPECT_TRUE(std::regex_match(name, twoWords)) << name;
        names.insert(name);
    }
    // The lists allow 21 * 23 = 483 names. Fifty even draws would repeat two or three of them on
    // average, so 40 leaves ample room.
    EXPECT_GT(names.size(), 40u);
}

TEST(VersionInt, ComparesOverTheShorterLength) {
    // Only the first two parts are compared, so the extra 5 counts for nothing on either side.
    EXPECT_TRUE(VersionReader::IsVersionGreatOrEqual("1.2", "1.2.5"));
    EXPECT_TRUE(VersionReader::IsVersionEqual("1.2.5", "1.2"));
    EXPECT_FALSE(VersionReader::IsVersionGreatOrEqual("1.2.5", "1.3"));
    // The empty middle part does no harm here, as 2 against 1 settles the matter first.
    EXPECT_TRUE(VersionReader::IsVersionGreatOrEqual("2..0", "1.9"));
    // ToString puts a dot after every part, including the last.
    EXPECT_EQ(VersionInt("1.2.3").ToString(), "1.2.3.");
    ExpectError("Version string \"\" is invalid!");
    EXPECT_EQ(VersionInt("").ToString(), "");
}

TEST(StateMachine, ChangesAtTheFirstConditionThatHolds) {
    std::string trace;
    bool ready = false;
    StateMachine<int> machine;
    const auto note = [&](std::string text) { return [&trace, text] { trace += text + " "; }; };
    machine.AddState(1, note("start1"), note("update1"), note("stop1"),
                     {{nullptr, 3}, {[&] { return ready; }, 2}, {[] { return true; }, 3}});
    machine.AddState(2, note("start2"));
    machine.AddState(3, note("start3"));
    EXPECT_FALSE(machine.IsInited());
    // Before the first ChangeState an update does nothing and leaves no trace.
    machine.Update();
    machine.ChangeState(1);
    ready = true;
    // The state's own update runs first, then its transitions are tried in order. The one without
    // a condition is skipped, and ready leads to 2 before the one that always holds can lead to 3.
    machine.Update();
    machine.Update();
    EXPECT_EQ(trace, "start1 update1 stop1 start2 ");
    EXPECT_EQ(machine.ToString(), "2");
    // An unknown state is refused before anything changes, so the machine stays in 2.
    EXPECT_THROW(machine.ChangeState(9), std::out_of_range);
    EXPECT_EQ(machine.CurrentState(), 2);
}

TEST(CryptUtils, ReadsBackWhatItEnciphersUnderAFreshVector) {
    const std::vector<std::uint8_t> key(32, 7), otherKey(32, 8);
    const auto first = CryptUtils::EncryptStringToBytes_Aes("a secret", key),
               second = CryptUtils::EncryptStringToBytes_Aes("a secret", key);
    EXPECT_NE(first, second);
    // The eight characters are padded to one 16-byte AES block, and the 16-byte vector travels
    // with it, since decryption is given only the bytes and the key.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(CryptUtils::DecryptStringFromBytes_Aes(second, key), "a secret");
    // Eight bytes are too few to hold even the vector.
    EXPECT_ANY_THROW(
        CryptUtils::DecryptStringFromBytes_Aes(std::vector<std::uint8_t>(first.begin(), first.begin() + 8), key));
}

} // namespace Torvane
