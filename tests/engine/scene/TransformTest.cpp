#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>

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

// A move is told to each object below that has been read since its last move, wherever it stands among its
// siblings and however the children have changed; the others were told already.
TEST(Transform, AMoveIsToldToEveryChildReadSinceItsLastMove) {
    TestWorld world;
    const Ref<SceneObject> body = world.Spawn(R"({"children": {"A": {}, "B": {}, "C": {}}})");
    std::map<std::string, MoveCounter> counters;
    for (const char* name : {"A", "B", "C"}) body->Child(name)->GetTransform()->AddObserver(&counters[name]);
    const auto read = [&](std::string_view path) { return body->Child(path)->GetTransform()->Position(); };
    float x = 0;
    // Moves the body, and tells which were told of it.
    const auto move = [&] {
        std::map<std::string, int> before;
        for (const auto& [name, counter] : counters) before[name] = counter.moves;
        body->GetTransform()->SetPosition({++x, 0, 0});
        std::string told;
        for (const auto& [name, counter] : counters) told += counter.moves > before[name] ? name : "";
        return told;
    };

    EXPECT_EQ(move(), "ABC");
    EXPECT_EQ(move(), "");
    read("C");
    EXPECT_EQ(move(), "C");
    EXPECT_EQ(read("C").x, x);
    read("A"), read("B"), read("C");
    body->Child("B")->SetParent(body->Child("C"));
    read("C/B");
    EXPECT_EQ(move(), "ABC");
    EXPECT_EQ(read("C/B").x, x);
    read("C/B"), read("A");
    body->Child("A")->DestroyNow();
    EXPECT_EQ(move(), "BC");
    EXPECT_EQ(read("C").x, x);
    for (const char* name : {"B", "C"}) body->Descendant(name)->GetTransform()->RemoveObserver(&counters[name]);
}

} // namespace
} // namespace Torvane
