#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct MoveCounter : Object, TransformObserver {
    int moves = 0;
    void WhenMoved() override { ++moves; }
};

// A heading of one yaw, as a turn computes it, is not always normalised to its last bit; the transform keeps it
// normalised. Setting it again every frame must not count as a move every frame.
TEST(Transform, SettingTheRotationItAlreadyHasAgainIsNoMove) {
    TestWorld world;
    const Ref<SceneObject> body = world.Spawn(R"({"children": {"Bone": {}}})");
    const Ref<Transform> transform = body->GetTransform(), bone = body->Descendant("Bone")->GetTransform();
    MoveCounter counter;
    bone->AddObserver(&counter);

    int unnormalised = 0;
    for (float yaw = 0; yaw < 360; yaw += 7.3f) {
        const Quaternion heading = Euler(0, yaw, 0);
        unnormalised += !(Normalized(heading) == heading);
        transform->SetLocalRotation(heading);
        const uint32_t version = bone->Version();
        const int moves = counter.moves;
        transform->SetLocalRotation(heading);
        transform->SetLocalRotation(Normalized(heading));
        EXPECT_EQ(bone->Version(), version) << yaw;
        EXPECT_EQ(counter.moves, moves) << yaw;
        EXPECT_LT(Angle(transform->Rotation(), heading), 0.01f) << yaw;
    }
    // Else the table would show nothing.
    EXPECT_GT(unnormalised, 0);
    bone->RemoveObserver(&counter);
}

} // namespace
} // namespace Torvane
