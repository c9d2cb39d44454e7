/*
 * Checks the list forms in which DataHelper puts rectangles, poses and vectors, and the tolerances
 * of its comparisons. A pose is a list of two lists, position and then Euler angles, and reading
 * it back gives a quaternion again.
 */
#include "net/replication/values/DataHelper.h"

#include "net/transport/protocol/ProtocolError.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using NetworkBase::ProtocolError;

TEST(DataHelper, CarriesRectanglesAndPosesInTheirNetworkForms) {
    // The list holds a low and a high edge for each axis, not a size: -250 + 500 gives 250.
    EXPECT_EQ(DataHelper::ToArray(Rect{-250, -250, 500, 500}), TaggedValue(TaggedList{-250.f, 250.f, -250.f, 250.f}));
    const TaggedValue pose = DataHelper::SerializeTransformData({1, 2, 3}, Euler({0, 90, 0}));
    const TaggedList& angles = pose.As<TaggedList>().at(1).As<TaggedList>();
    EXPECT_NEAR(angles.at(1).As<float>(), 90, 1e-3f);
    Vector3 position;
    Quaternion rotation;
    DataHelper::DeserializeTransformData(pose, position, rotation);
    EXPECT_EQ(position, Vector3(1, 2, 3));
    EXPECT_TRUE(DataHelper::AlmostEquals(rotation, Euler({0, 90, 0}), 0.01f));
}

TEST(DataHelper, RefusesShortOrUnsoundForms) {
    // Too few numbers, a NaN among the right count, no list at all, and a pose whose rotation is
    // absent. Each must be refused both as a vector and as a pose.
    const TaggedValue bad[] = {TaggedList{1.f, 2.f}, TaggedList{1.f, std::nanf(""), 2.f}, TaggedValue(3),
                               TaggedList{TaggedList{1.f, 2.f, 3.f}}};
    Vector3 position;
    Quaternion rotation;
    for (const TaggedValue& value : bad) {
        EXPECT_ANY_THROW(DataHelper::ToVector3(value)) << value.ToString();
        EXPECT_ANY_THROW(DataHelper::DeserializeTransformData(value, position, rotation)) << value.ToString();
    }
    EXPECT_THROW(DataHelper::ToQuaternion(TaggedList{0.f, 0.f, 1.f}), ProtocolError);
}

TEST(DataHelper, ComparesWithinItsTolerances) {
    EXPECT_TRUE(DataHelper::AlmostEquals(1.f, 1.0005f));
    EXPECT_FALSE(DataHelper::AlmostEquals(1.f, 1.002f));
    EXPECT_TRUE(DataHelper::AlmostEquals(Vector3(), Vector3(0.009f, 0, 0)));
    // The limit itself is outside: 0.009 still passes and 0.01 does not.
    EXPECT_FALSE(DataHelper::AlmostEquals(Vector3(), Vector3(0.01f, 0, 0)));
    // Lists are compared item by item with the tolerance for floats, and a differing length alone
    // makes them unequal.
    EXPECT_TRUE(DataHelper::AlmostEquals(TaggedValue(TaggedList{1.f, 2.f}), TaggedValue(TaggedList{1.0005f, 2.f})));
    EXPECT_FALSE(DataHelper::AlmostEquals(TaggedValue(TaggedList{1.f}), TaggedValue(TaggedList{1.f, 2.f})));
}

} // namespace
} // namespace Torvane
