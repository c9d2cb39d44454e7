/*
 * Steps worlds with rigid bodies and compares where they end up with simple arithmetic or with the
 * terrain's height. The tests go from a single crate, through bodies found by way of the
 * hierarchy, sleep and fast impacts, to jointed ragdolls. The helpers build crates in code and
 * bones as nested JSON, which is loaded like other content. Bones start kinematic and hold their
 * pose until a test releases them.
 */
#include "engine/physics/dynamics/RigidBody.h"

#include "engine/physics/PhysicsListeners.h"
#include "support/PhysicsRig.h"

namespace Torvane {

namespace {

// Stays where it first lands, as thrown loot does.
struct SticksOnLanding : Component, CollisionListener {
    // Making the body kinematic inside the callback must end the contact reports at once: the
    // terrain test expects exactly one. The body has to be on the same object as this component.
    void WhileTouching(const PhysicsHit& contact) override {
        touches.push_back(contact);
        FindComponent<RigidBody>()->SetKinematic(true);
    }
    std::vector<PhysicsHit> touches;
};

Ref<RigidBody> PlaceCrate(Vector3 position, float size = 1) {
    return PlaceNew<BoxCollider>("Crate", position, Vector3(size))->Host()->AddComponent<RigidBody>();
}

// A bone whose capsule reaches up (positive) or down from its joint.
std::string BoneJson(const std::string& name, Vector2 at, float length, float mass, const std::string& children = "") {
    // The sign of the length sets the direction: -0.4 gives a centre at y = -0.2 and a height of
    // 0.4. The children are argument 6 though they come before the mass, argument 5, in the text.
    // Doubled braces come out as single ones.
    return fmt::format(R"("{0}": {{"position": [{1}, {2}, 0], "children": {{{6}}}, "components": {{
        "RigidBody": {{"mass": {5}, "isKinematic": true, "angularDamping": 0.5}}, "RagdollJoint": {{}},
        "CapsuleCollider": {{"center": [0, {3}, 0], "height": {4}, "radius": 0.08}}}}}})",
                       name, at.x, at.y, length / 2, std::abs(length), mass, children);
}

std::string LimbJson(const std::string& name, Vector2 at) {
    // The lower part is attached at y = -0.4, just where the upper part's capsule ends.
    return BoneJson(name, at, -0.4f, 5, BoneJson("Lower", {0, -0.4f}, -0.4f, 3));
}

} // namespace

TEST(RigidBody, FollowsGravityForcesAndImpulsesUnlessKinematic) {
    World world;
    const Ref<RigidBody> crate = PlaceCrate({});
    crate->AddForce({400, 0, 0});
    crate->AddImpulse({0, 0, 2});
    world.Step(1);
    // The force acts for one fixed step and not for the whole second: 400 over 0.02 s gives a mass
    // of 1 a speed of 8. The impulse gives its 2 at once.
    EXPECT_THAT(crate->Velocity(), IsWithin(0.01f, Vector3(8, -9.81f, 2)));
    EXPECT_THAT(crate->GetTransform()->Position(), IsWithin(0.1f, Vector3(8, -4.9f, 2)));

    crate->GetTransform()->SetPosition({});
    world.Step(Time::FixedStep);
    const Vector3 teleported = crate->GetTransform()->Position();
    // At about 13 units a second the crate moves some 0.26 in one step of 0.02, so 0.3 shows that
    // it went on from the new place and not from the old one.
    EXPECT_LT(Magnitude(teleported), 0.3f);
    crate->SetKinematic(true);
    crate->AddImpulse({5, 0, 0});
    world.Step(1);
    EXPECT_EQ(crate->GetTransform()->Position(), teleported);
}

// A collider's body is the nearest one on its object or above it, whatever has changed since it was last asked.
TEST(RigidBody, AColliderFindsItsBodyAfterEveryChangeOfTheHierarchy) {
    World world;
    const Ref<RigidBody> crate = PlaceCrate({});
    const Ref<BoxCollider> handle = PlaceNew<BoxCollider>("Handle", {});
    EXPECT_EQ(handle->Body(), nullptr);
    handle->Host()->SetParent(crate->Host());
    EXPECT_EQ(handle->Body(), crate);
    const Ref<RigidBody> own = handle->Host()->AddComponent<RigidBody>();
    EXPECT_EQ(handle->Body(), own);
    own->DestroyComponent();
    world.Step(Time::FixedStep);
    // With its own body gone, the handle must fall back to the crate's and not keep a reference to
    // the old one.
    EXPECT_EQ(handle->Body(), crate);
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    crate->Host()->SetParent(holder);
    EXPECT_EQ(handle->Body(), crate);
    handle->Host()->SetParent(holder);
    EXPECT_EQ(handle->Body(), nullptr);
    // Changes above the collider's own object: a body added there, and a parent given to an object above it.
    const Ref<RigidBody> held = holder->AddComponent<RigidBody>();
    EXPECT_EQ(handle->Body(), held);
    const Ref<SceneObject> arm = SceneObject::Create("Arm");
    handle->Host()->SetParent(arm);
    EXPECT_EQ(handle->Body(), nullptr);
    // The handle's own parent doesn't change here, so an answer remembered for the handle has to
    // be dropped when something higher up moves.
    arm->SetParent(crate->Host());
    EXPECT_EQ(handle->Body(), crate);
    crate->DestroyComponent();
    world.Step(Time::FixedStep);
    // The chain is now Handle, Arm, Crate, Holder, and the holder has the only body left.
    EXPECT_EQ(handle->Body(), held);
}

TEST(RigidBody, SleepsOnWhatItLandsOnUntilThatIsTakenAway) {
    World world;
    PlaceFloor();
    const Ref<BoxCollider> shelf = PlaceNew<BoxCollider>("Shelf", {0, 2, 0}, {4, 1, 4});
    PlaceNew<BoxCollider>("Mist", {0, 4, 0})->SetTrigger(true);
    const Ref<RigidBody> crate = PlaceCrate({0, 6, 0});
    world.Step(5);
    EXPECT_TRUE(crate->IsAsleep());
    // The shelf's top is at 2.5, so the crate's centre rests at 3. It fell from 6 through the
    // trigger at 4, which must not hold it up.
    EXPECT_THAT(crate->GetTransform()->Position(), IsWithin(0.1f, Vector3(0, 3, 0)));
    shelf->Host()->Destroy();
    world.Step(2);
    // A sleeping crate has to wake when its support goes, or it would still hang at 3.
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.02f);
}

TEST(RigidBody, IsStoppedByTerrainHoweverFastAndReportsIt) {
    World world;
    ProvingGround ground(80, 0);
    std::vector<Ref<SticksOnLanding>> pebbles;
    for (int i = 0; i < 12; ++i) {
        const Ref<RigidBody> pebble = PlaceCrate(ground.RandomPoint() + Directions::Up * 9.f, 0.2f);
        // The fastest pebble starts at 110, which is 2.2 units in a step of 0.02, eleven times its
        // own size. A check made only at the end of each step could miss the ground.
        pebble->SetVelocity(Directions::Down * (10.f * float(i)));
        pebbles.push_back(pebble->Host()->AddComponent<SticksOnLanding>());
    }
    world.Step(3);
    for (const Ref<SticksOnLanding>& pebble : pebbles) {
        const Vector3 position = pebble->GetTransform()->Position();
        EXPECT_NEAR(position.y, ground.terrain->HeightAt(position) + 0.15f, 0.15f);
        ASSERT_EQ(pebble->touches.size(), 1u);
        EXPECT_EQ(pebble->touches[0].collider->Name(), "Ground");
        EXPECT_GT(pebble->touches[0].normal.y, 0);
    }
}

TEST(RagdollJoint, BendsOnlyWithinItsLimits) {
    // The heavy parent hardly moves, so the shin swings against it. Each push should end at the
    // limit on its own side, 60 or -5 degrees about x. The other two axes have limits of zero.
    for (const auto& [push, expectedPitch] : {std::pair(-1.f, 60.f), {1.f, -5.f}}) {
        World world;
        Content::Current().AddText("leg", R"({"components": {"RigidBody": {"mass": 10000, "useGravity": false}},
            "children": {"Shin": {"position": [0, -1, 0], "components": {
                "RigidBody": {"useGravity": false}, "SphereCollider": {"center": [0, -1, 0]},
                "RagdollJoint": {"minAngles": [-5, 0, 0], "maxAngles": [60, 0, 0]}}}}})");
        const Ref<RigidBody> shin = Instantiate(Load<SceneObject>("leg"))->Child("Shin")->FindComponent<RigidBody>();
        for (int i = 0; i < 100; ++i) {
            // A force lasts for one step, so it is given again before each.
            shin->AddForce({0, 0, 3 * push});
            world.Step(Time::FixedStep);
        }
        EXPECT_LT(Angle(shin->GetTransform()->LocalRotation(), Euler(expectedPitch, 0, 0)), 3) << push;
    }
}

TEST(RagdollJoint, AThrownRagdollHoldsTogetherAndComesToRest) {
    World world;
    ProvingGround ground(120, 0);
    const std::string chest = BoneJson("Head", {0, 0.5f}, 0.25f, 4) + "," + LimbJson("LeftArm", {-0.3f, 0.4f}) + "," +
                              LimbJson("RightArm", {0.3f, 0.4f});
    const std::string hips = BoneJson("Spine", {0, 0.2f}, 0.5f, 16, chest) + "," + LimbJson("LeftLeg", {-0.1f, 0}) +
                             "," + LimbJson("RightLeg", {0.1f, 0});
    Content::Current().AddText("doll", R"({"children": {)" + BoneJson("Pelvis", {0, 0.9f}, 0.2f, 14, hips) + "}}");

    std::vector<std::pair<Ref<RigidBody>, Vector3>> bones;
    for (const float yaw : {0.f, 100.f, 200.f}) {
        const Vector3 feet(60, ground.data.HeightAt(60, 60 + yaw / 20), 60 + yaw / 20);
        const Ref<SceneObject> doll = Instantiate(Load<SceneObject>("doll"), feet, Euler(0, yaw, 0));
        for (const Ref<RigidBody>& bone : doll->FindAllInChildren<RigidBody>()) {
            bone->SetKinematic(false);
            // The local position at release is where the joint holds the bone to its parent, and
            // it is compared again after the fall.
            bones.emplace_back(bone, bone->GetTransform()->LocalPosition());
        }
        doll->FindInChildren<RigidBody>()->AddImpulse(Euler(0, yaw, 0) * Vector3(250, 250, 0));
    }
    // Each doll has 11 bones: pelvis, spine, head and four limbs of two. If the nested JSON lost a
    // branch, this would stop the test before the checks on rest.
    ASSERT_EQ(bones.size(), 33u);

    world.Step(12);
    for (const auto& [bone, attachment] : bones) {
        SCOPED_TRACE(bone->Host()->Path());
        const Vector3 position = bone->GetTransform()->Position();
        EXPECT_TRUE(bone->IsAsleep());
        EXPECT_NEAR(position.y, ground.terrain->HeightAt(position) + 0.4f, 0.45f);
        const float shift = Distance(bone->GetTransform()->LocalPosition(), attachment);
        // The pelvis hangs from no other bone, so its shift is the distance thrown and must be
        // over 2. The others may drift less than 0.02 from their attachment, or a joint has come
        // apart.
        EXPECT_TRUE(bone->Name() == "Pelvis" ? shift > 2 : shift < 0.02f) << shift;
    }
}

} // namespace Torvane
