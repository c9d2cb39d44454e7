/*
 * Runs the Animator on small graphs and clips written as JSON, steps a world by chosen times and
 * reads back bones, parameters and called events. The fixture offers a few constant clips; Begin
 * stores a graph, spawns a body that uses it and keeps its animator. Loading a graph also loads
 * the clips it names, so a test adds its own clips before Begin. Results are picked to be worked
 * out by hand from clip values, weights and times. The last tests leave the fixture and check a
 * shipped model, interface rectangles and bare keyframes.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/IkRig.h"
#include "engine/ui/graphics/Effects.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/UiRect.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using testing::ElementsAre;

// Records what is called on it in a single list. Clip events and NoteVisits both write here, so
// the list also shows the order between them.
class AnimationDiary : public Component {
public:
    std::vector<std::string> entries;

    // Offers Note under the name that clips give in the "call" field of an event; the two strings
    // must agree.
    void DescribeOperations(Operations& op) override { op("Note", &AnimationDiary::Note); }
    void Note(const std::string& text) { entries.push_back(text); }
};

// Writes a state's entry and exit into the diary beside the animator. It uses the diary without a
// check, so the body must carry one, as SpawnBody's does.
class NoteVisits : public StateBehaviour {
    void WhenEntered(Animator& animator) override { animator.FindComponent<AnimationDiary>()->Note("enter"); }
    void WhenExited(Animator& animator) override { animator.FindComponent<AnimationDiary>()->Note("exit"); }
};

// The JSON refers to both types by name, the diary as a component and NoteVisits as a state's
// behaviour, so they must be registered before a graph or body is loaded.
REGISTER(AnimationDiary);
REGISTER(NoteVisits);

class AnimatorTest : public testing::Test {
protected:
    // One constant number per clip lets a mix be read off a single coordinate: half of z0 and half
    // of z8 puts the chest at 4.
    AnimatorTest() {
        // Each holds the chest and the left thigh so far along z.
        for (int z : {0, 2, 4, 8})
            Clip("z" + std::to_string(z),
                 fmt::format(R"("position": {{"Chest": [0, 0, {0}], "LeftUpperLeg": [0, 0, {0}]}})", z));
    }

    // Takes the inside of a JSON object, without its braces, and stores it under the id that
    // graphs use after an "@".
    void Clip(const std::string& id, const std::string& fields) {
        world.GetContent().AddText(id, R"({"$type": "MotionClip", )" + fields + "}");
    }

    // Expects the layers as a JSON array. The order of the parameters matters, because tests read
    // them by index: x is 0 and id is 3. The rate starts at 1, so a speed taken from it changes
    // nothing until a test sets it.
    void Begin(const std::string& layers) {
        world.GetContent().AddText("graph", R"({"$type": "AnimationGraph", "parameters": {"x": "Float", "y": "Float",
            "rate": ["Float", 1], "id": "Int", "ready": "Bool", "go": "Trigger"}, "layers": )" +
                                                layers + "}");
        body = SpawnBody();
        animator = body->FindComponent<Animator>();
    }

    // Needs the graph that Begin stores. The rest pose gives the numbers used further down: the
    // hips at height 1, the chest at 1.4, the head at 1.7, the right hand at 0.8 and the left foot
    // at 0. Arms are two bones of 0.3 and legs two of 0.5.
    Ref<SceneObject> SpawnBody() {
        return world.Spawn(R"({"components": {"Animator": {"graph": "@graph"}, "AnimationDiary": {}}, "children": {
            "Hips": {"position": [0, 1, 0], "children": {
                "LeftUpperLeg": {"children": {"LeftLowerLeg": {"position": [0, -0.5, 0], "children": {
                    "LeftFoot": {"position": [0, -0.5, 0], "rotation": [0, 90, 0]}}}}},
                "Chest": {"position": [0, 0.4, 0], "children": {
                    "Head": {"position": [0, 0.3, 0]},
                    "RightUpperArm": {"position": [0.2, 0, 0], "children": {
                        "RightLowerArm": {"position": [0, -0.3, 0], "children": {
                            "RightHand": {"position": [0, -0.3, 0]}}}}}}}}}}})");
    }

    Transform& Bone(const char* name) { return *body->Descendant(name)->GetTransform(); }
    float Z(const char* bone = "Chest") { return Bone(bone).LocalPosition().z; }
    // Takes the entries and leaves the list empty, so each call returns just what was written
    // since the one before.
    std::vector<std::string> Diary() { return std::exchange(body->FindComponent<AnimationDiary>()->entries, {}); }
    void Frame() { world.Step(Time::FixedStep); }

    TestWorld world;
    Ref<SceneObject> body;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, ATriggerWaitsForItsTransitionAndThenMovesEveryLayer) {
    // Both layers get the same rules, so the trigger must serve the two of them: the first layer's
    // use of it may not take it from the second.
    const std::string layer = R"({"states": {"Idle": {}, "Cast": {"clip": "@z2", "transitions": [{"to": "Idle"}]}},
        "fromAny": [{"to": "Cast", "when": ["go", "id == 3", "!ready"]}]})";
    Begin("[" + layer + "," + layer + "]");
    animator->SetTrigger("go");
    // The id is still 0, so the transition cannot run, and even a whole second must leave the
    // trigger set.
    world.Step(1);
    EXPECT_TRUE(animator->GetBool("go"));
    EXPECT_EQ(animator->CurrentState(), "Idle");

    // The hash of "id", which every process and every peer works out alike.
    EXPECT_EQ(animator->Parameters()[3].hash, 926444256);
    // A parameter can be set by its hash as well as by its name. This meets the last condition,
    // and the waiting trigger is used up in the next frame.
    animator->SetInt(926444256, 3);
    Frame();
    EXPECT_FALSE(animator->GetBool("go"));
    EXPECT_EQ(animator->CurrentState(0), "Cast");
    EXPECT_EQ(animator->CurrentState(1), "Cast");

    // Cast goes back to Idle when its clip ends. After two steps of 0.8 seconds it would be over,
    // had the second trigger not started it again; 0.3 seconds more then bring that second run to
    // its end.
    world.Step(0.8f);
    animator->SetTrigger("go");
    world.Step(0.8f);
    EXPECT_EQ(animator->CurrentState(), "Cast") << "the trigger restarts the state";
    world.Step(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->SetTrigger("go");
    // A trigger taken back before a frame has seen it leaves no trace, though the other conditions
    // still hold.
    animator->ResetTrigger("go");
    Frame();
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, AnInterruptedFadeGoesOnFromWhereItWas) {
    Begin(R"([{"states": {"A": {"clip": "@z0"}, "B": {"clip": "@z8"}, "C": {"clip": "@z2"}}, "fromAny": [
        {"to": "B", "when": "id == 1", "fade": 1}, {"to": "C", "when": "id > 1", "fade": 1}]}])");
    animator->SetInt("id", 1);
    world.Step(0.5f);
    // Half of the one-second fade from 0 to 8.
    EXPECT_NEAR(Z(), 4, 0.01);
    animator->SetInt("id", 2);
    Frame();
    // The new fade towards 2 has to start from the mixed pose at 4. Starting it from B's full pose
    // would make the chest jump to 8.
    EXPECT_NEAR(Z(), 4, 0.3);
    world.Step(1);
    EXPECT_FLOAT_EQ(Z(), 2);
}

TEST_F(AnimatorTest, BlendsBetweenTheNearestClips) {
    Begin(R"([{"states": {
        "Line": {"blend": {"x": "x", "clips": [["@z0", 0], ["@z8", 1], ["@z2", 3]]}},
        "Plane": {"blend": {"x": "x", "y": "y", "clips": [["@z0", 0, 0], ["@z8", 2, 0], ["@z4", 0, 2]]}}}}])");
    // On the line, x = 2 lies midway between the clips at 1 and 3, giving (8 + 2) / 2 = 5, and
    // values beyond the ends hold the end clip. In the plane, (2, 2) lies outside the three points
    // and equally near to (2, 0) and (0, 2), giving (8 + 4) / 2 = 6. The y of 9 in a line case
    // must have no effect.
    const struct {
        const char* state;
        float x, y, z;
    } cases[] = {{"Line", -5, 0, 0}, {"Line", 0.25f, 9, 2}, {"Line", 2, 0, 5}, {"Line", 7, 0, 2},
                 {"Plane", 0, 2, 4}, {"Plane", 1, 0, 4},    {"Plane", 2, 2, 6}};
    for (const auto& [state, x, y, z] : cases) {
        animator->Play(state);
        animator->SetFloat("x", x);
        animator->SetFloat("y", y);
        Frame();
        EXPECT_NEAR(Z(), z, 1e-4) << state << " " << x << " " << y;
    }
}

TEST_F(AnimatorTest, ALayerCoversItsMaskByItsWeightAndAnEmptyStateCoversNothing) {
    Begin(R"([{"states": {"Run": {"clip": "@z2"}}},
              {"mask": ["Hips"], "except": ["LeftUpperLeg"], "states": {"Cast": {"clip": "@z8"}, "None": {}}}])");
    // At half weight the chest goes from 2 halfway to 8, which is 5, while the excepted leg keeps
    // the first layer's 2.
    animator->SetLayerWeight(1, 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(Z("Chest"), 5);
    EXPECT_FLOAT_EQ(Z("LeftUpperLeg"), 2);
    // Just the second layer has this state, so the first goes on running. The layer's weight is
    // still 0.5, yet with no clip it must not pull the chest towards the rest pose.
    animator->Play("None");
    Frame();
    EXPECT_FLOAT_EQ(Z("Chest"), 2);
}

TEST_F(AnimatorTest, KeysAreRelativeToTheRestPoseAndRunAtTheProductOfAllSpeeds) {
    // A key is a time followed by its values, and a single value stands for all axes. The clip's
    // length of 4 is the time of its last key.
    Clip("kick", R"("easing": "Linear", "rotation": {"LeftFoot": [[0, 0], [4, 0, 80]]},
        "scale": {"Head": [[0, 1], [4, 3]]}, "parameters": {"x": [[0, 0], [4, 10]]})");
    Begin(R"([{"states": {"Kick": {"clip": "@kick", "speed": 2, "speedFrom": "rate"}}}])");
    animator->SetFloat("rate", 4);
    animator->SetSpeed(0.25f);
    // The speeds multiply to 2 x 4 x 0.25 = 2, so one second reaches clip time 2, halfway. The
    // foot then has 40 of its 80 degrees on top of the 90 of its rest pose, the scale is midway
    // between 1 and 3, and the parameter is at 5.
    world.Step(1);
    EXPECT_NEAR(Bone("LeftFoot").EulerAngles().y, 130, 0.01);
    EXPECT_NEAR(Bone("Head").LocalScale().z, 2, 1e-3);
    EXPECT_NEAR(animator->GetFloat("x"), 5, 1e-3);
    EXPECT_TRUE(animator->Parameters()[0].drivenByClip);
    EXPECT_EQ(animator->FindClip("kick")->Length(), 4);

    // Puts back both the rest pose and the parameters' starting values.
    animator->Rebind();
    EXPECT_NEAR(Bone("LeftFoot").EulerAngles().y, 90, 0.01);
    EXPECT_EQ(animator->GetFloat("rate"), 1);
}

TEST_F(AnimatorTest, ABlendCallsEachEventOnceAPassAndBehavioursAlwaysHearTheExit) {
    for (const char* id : {"walk", "run"})
        Clip(id, R"("length": 1, "loop": true, "events": [{"time": 0, "call": "Note", "argument": "left"},
            {"time": 0.5, "call": "Note", "argument": "right"}])");
    // With x at 0 the blend lies midway between both clips, so both play and both hold the same
    // events; each event must still be heard once.
    Begin(R"([{"states": {"Move": {"blend": {"x": "x", "clips": [["@walk", -1], ["@run", 1]]},
        "behaviours": [{"$type": "NoteVisits"}], "transitions": [{"to": "Stand", "when": "ready", "fade": 1}]},
        "Stand": {}}}])");
    // A single long step passes the events at 0, 0.5 and 1 and must call all three in order, after
    // the entry.
    world.Step(1.2f);
    EXPECT_THAT(Diary(), ElementsAre("enter", "left", "right", "left"));
    // Disabling the animator in the middle of a state still counts as leaving it.
    animator->SetEnabled(false);
    EXPECT_THAT(Diary(), ElementsAre("exit"));

    animator->SetEnabled(true);
    animator->SetBool("ready", true);
    // Enabling enters the first state anew and the fade to Stand begins. At 0.9 seconds the exit
    // is still to come, since it waits for the end of the one-second fade, and the state that
    // fades out sounds none of its events.
    world.Step(0.9f);
    EXPECT_THAT(Diary(), ElementsAre("enter"));
    world.Step(0.2f);
    EXPECT_THAT(Diary(), ElementsAre("exit"));
}

TEST_F(AnimatorTest, AnEventReachesTheComponentsBesideTheAnimatorAsTheyAreAtItsTime) {
    Clip("tick", R"("length": 1, "loop": true, "events": [{"time": 0.5, "call": "Note", "argument": "tick"}])");
    Begin(R"([{"states": {"Tick": {"clip": "@tick"}}}])");
    // The event comes at 0.5 in each one-second pass. Stopping at 0.6, 1.6 and 2.6 makes each step
    // cross it exactly once.
    world.Step(0.6f);
    EXPECT_THAT(Diary(), ElementsAre("tick"));

    const Ref<AnimationDiary> second = body->AddComponent<AnimationDiary>();
    world.Step(1);
    EXPECT_THAT(Diary(), ElementsAre("tick"));
    EXPECT_THAT(std::exchange(second->entries, {}), ElementsAre("tick")) << "one added since the last event hears it";

    second->DestroyComponent();
    world.Step(1);
    EXPECT_THAT(Diary(), ElementsAre("tick")) << "one taken away is not called, nor the others twice";
}

TEST_F(AnimatorTest, ThePoseIsThereForWhoeverReadsItAndGivesWayToLaterWrites) {
    Begin(R"([{"states": {"A": {"clip": "@z2"}, "B": {"clip": "@z4"}}}])");
    Frame();
    EXPECT_FLOAT_EQ(Bone("RightHand").Position().z, 2) << "a bone that no clip names follows its parents";
    Frame();
    // No bone has been read since this frame, so the write comes before the chest's pose was asked
    // for. The pose may not overwrite it later, and reading the leg must not bring it back.
    Bone("Chest").SetLocalPosition({0, 0, 7});
    EXPECT_FLOAT_EQ(Z("LeftUpperLeg"), 2);
    EXPECT_FLOAT_EQ(Z("Chest"), 7);

    animator->Play("B");
    Frame();
    // B's pose has not been read when the animator stops, so stopping has to write it to the
    // bones; otherwise the chest would keep an older value.
    animator->SetEnabled(false);
    Frame();
    EXPECT_FLOAT_EQ(Z(), 4) << "a ragdoll begins from the last pose";
}

TEST_F(AnimatorTest, BonesReadOneByOneShareOneMixEvenWhenAWeightChangesBetween) {
    Begin(R"([{"states": {"Run": {"clip": "@z2"}}}, {"states": {"Cast": {"clip": "@z8"}}}])");
    animator->SetLayerWeight(1, 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(Z("Chest"), 5);
    // The chest has been read with the old weight. If the leg took the new one it would be at 8
    // while the chest is at 5, and the body would show two different mixes in one frame.
    animator->SetLayerWeight(1, 1);
    EXPECT_FLOAT_EQ(Z("LeftUpperLeg"), 5) << "a bone not yet read has the pose of the frame";
    Frame();
    EXPECT_FLOAT_EQ(Z("LeftUpperLeg"), 8);
    EXPECT_FLOAT_EQ(Z("Chest"), 8);
}

TEST_F(AnimatorTest, ABoneReadAloneIsPosedToTheLastBitAsWhenTheWholeSkeletonIs) {
    // Uneven key times, turns about several axes and uneven scales make the result depend on the
    // exact order of the arithmetic.
    Clip("sway", R"("loop": true, "position": {"Chest": [[0, 0, 0, 1], [0.7, 0.3, 0.1, 2]],
        "Head": [[0, 0, 0.2, 0], [0.5, 0, 0.1, 0.3]]}, "rotation": {"Hips": [[0, 0, 10, 0], [0.4, 5, 20, 0]],
        "Chest": [[0, 0, 30, 0], [0.6, 12, 0, 3]], "RightUpperArm": [[0, 40, 0, 0], [0.3, 45, 9, 0]]},
        "scale": {"Hips": [[0, 1, 1, 1], [0.5, 1.1, 0.9, 1]], "RightHand": [[0, 1, 1, 1], [0.2, 1.3, 1, 1]],
        "LeftFoot": [[0, 1, 1, 1], [0.8, 0.7, 1, 1.2]]})");
    Begin(R"([{"states": {"Walk": {"blend": {"x": "x", "clips": [["@sway", 0], ["@z8", 1], ["@z2", 2]]}}}},
              {"mask": ["Chest"], "states": {"Cast": {"clip": "@sway", "speed": 1.7}}}])");
    const Ref<SceneObject> whole = SpawnBody();
    // The hand stands first, before the chest and hips above it, so that reading it has to pose
    // its parents on the way.
    const char* bones[] = {"RightHand", "Head", "LeftFoot", "Hips", "Chest", "RightUpperArm", "LeftUpperLeg"};
    // Both bodies need the same inputs and the same step, so that the way of posing is the one
    // difference left.
    for (const Ref<Animator>& each : {animator, whole->FindComponent<Animator>()}) {
        each->SetFloat("x", 0.37f);
        each->SetLayerWeight(1, 0.6f);
    }
    world.Step(0.43f);
    // Each world read poses the bone and its parents one by one; stopping the other animator poses its whole skeleton.
    for (const char* bone : bones) Bone(bone).Position();
    whole->FindComponent<Animator>()->SetEnabled(false);
    for (const char* bone : bones) {
        const Transform& posed = *whole->Descendant(bone)->GetTransform();
        // Compared for equality, without a tolerance, because the rule is that both ways give
        // identical values.
        EXPECT_EQ(Bone(bone).LocalPosition(), posed.LocalPosition()) << bone;
        EXPECT_EQ(Bone(bone).LocalRotation(), posed.LocalRotation()) << bone;
        EXPECT_EQ(Bone(bone).LocalScale(), posed.LocalScale()) << bone;
    }
}

TEST_F(AnimatorTest, AHandReachesItsGoal) {
    Begin(R"([{"ikPass": true, "states": {"Stand": {}}}])");
    // The turn takes the resting hand from (0.2, 0.8, 0) to (0, 0.8, -0.2) and the shoulder to (0,
    // 1.4, -0.2), so goals are shown to be in world space.
    body->GetTransform()->SetEulerAngles({0, 90, 0});
    // The first goal is within the arm's length of 0.6 and is met. The second is far away, so the
    // arm stretches straight towards it and ends 0.6 from the shoulder. Weight 0.5 leaves the hand
    // midway between rest and goal, at (0.2, 1.1, -0.2), and weight 0 leaves it at rest.
    const struct {
        Vector3 goal;
        float weight;
        Vector3 hand;
    } cases[] = {{{0.3f, 1.5f, 0.1f}, 1, {0.3f, 1.5f, 0.1f}},
                 {{9, 1.4f, -0.2f}, 1, {0.6f, 1.4f, -0.2f}},
                 {{0.4f, 1.4f, -0.2f}, 0.5f, {0.2f, 1.1f, -0.2f}},
                 {{0.4f, 1.4f, -0.2f}, 0, {0, 0.8f, -0.2f}}};
    for (const auto& c : cases) {
        // Removes the previous case's handler, which would otherwise go on setting its own goal.
        animator->IkPass.Clear();
        animator->IkPass.Add([&] {
            // Inside the pass the goal reads as the animated hand, before any reaching. It must be
            // the same in each case and not the place reached in the one before.
            EXPECT_LT(Distance(animator->Ik().Position(IkGoal::RightHand), {0, 0.8f, -0.2f}), 1e-3);
            animator->Ik().SetPosition(IkGoal::RightHand, c.goal);
            animator->Ik().SetPositionWeight(IkGoal::RightHand, c.weight);
        });
        world.Step(0.1f);
        EXPECT_LT(Distance(Bone("RightHand").Position(), c.hand), 1e-3) << ToString(c.goal);
    }
}

TEST(ShippedSkeleton, EitherHandReachesAGoalInFrontOfTheChest) {
    TestWorld world;
    world.GetContent().AddText("graph", R"({"$type": "AnimationGraph", "layers": [{"ikPass": true, "states": {
        "Stand": {}}}]})");
    const Ref<SceneObject> mage =
        world.Spawn(R"({"base": "characters/models/fire", "components": {"Animator": {"graph": "@graph"}}})");
    const Ref<Animator> animator = mage->FindComponent<Animator>();
    // Read before the first step and used for both hands, so the second goal does not depend on
    // what the first reach did to the body.
    const Vector3 chest = mage->Descendant("Chest")->GetTransform()->Position();
    for (const auto& [goal, hand] :
         {std::pair(IkGoal::LeftHand, "LeftHand"), std::pair(IkGoal::RightHand, "RightHand")}) {
        SCOPED_TRACE(hand);
        const Vector3 target = chest + mage->GetTransform()->Forward() * 0.35f;
        animator->IkPass.Clear();
        animator->IkPass.Add([&] {
            animator->Ik().SetPosition(goal, target);
            animator->Ik().SetPositionWeight(goal, 1);
        });
        world.Step(0.1f);
        EXPECT_LT(Distance(mage->Descendant(hand)->GetTransform()->Position(), target), 0.01f);
    }
}

TEST_F(AnimatorTest, AFootMeetsASlopeKneeForwardAndTheGazeStopsAtItsClamp) {
    Begin(R"([{"ikPass": true, "states": {"Stand": {}}}])");
    animator->IkPass.Add([&] {
        IkRig& ik = animator->Ik();
        ik.SetPosition(IkGoal::LeftFoot, {0, 0.4f, 0});
        ik.SetRotation(IkGoal::LeftFoot, Euler(-30, 0, 0));
        ik.SetPositionWeight(IkGoal::LeftFoot, 1);
        ik.SetRotationWeight(IkGoal::LeftFoot, 1);
        // From the head at height 1.7 this point lies 135 degrees to the side, further than the
        // clamp of 0.5 allows.
        ik.SetLookPosition({5, 1.7f, -5});
        ik.SetLookWeights({.overall = 1, .body = 0.5f, .head = 1, .clamp = 0.5f});
    });
    world.Step(0.1f);
    // The hip is at height 1 and the goal at 0.4, so the leg spans 0.6 with two bones of 0.5. The
    // knee is halfway down at 0.7, and sqrt(0.25 - 0.09) = 0.4 in front.
    EXPECT_LT(Distance(Bone("LeftLowerLeg").Position(), {0, 0.7f, 0.4f}), 1e-3);
    // The goal's rotation is applied on top of the foot's own quarter turn in the rest pose and
    // does not replace it.
    EXPECT_LT(Angle(Bone("LeftFoot").Rotation(), Euler(-30, 0, 0) * Euler(0, 90, 0)), 0.1);
    // The gaze stops at 90 degrees; the body weight of 0.5 gives the chest half of that, and the
    // head makes up the rest.
    EXPECT_NEAR(Bone("Chest").EulerAngles().y, 45, 0.1);
    EXPECT_NEAR(Bone("Head").EulerAngles().y, 90, 0.1);
}

TEST_F(AnimatorTest, MistakesAreNamed) {
    // Pairs the states of a one-layer graph with the part of the message that must name the place
    // and the mistake.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"A": {"transitions": [{"to": "B"}]}})", "states.A.transitions[0]: the layer has no state 'B'"},
        {R"({"A": {"transitions": [{"to": "A", "when": "!gone"}]}})", "when: the graph has no parameter 'gone'"},
        {R"({"A": {"clip": "@backwards"}})", "rotation.Head[1]: times must rise"},
        {"{}", "a layer needs a state"}};
    Clip("backwards", R"("rotation": {"Head": [[1, 0], [0.5, 0]]})");
    for (const auto& [states, message] : cases) {
        // Hashing the states gives each case a content id of its own, so each load reads its own
        // text.
        const std::string id = std::to_string(StableHash(states));
        world.GetContent().AddText(id, R"({"$type": "AnimationGraph", "layers": [{"states": )" + std::string(states) +
                                           "}]}");
        EXPECT_THAT([&] { Load<AnimationGraph>(id); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
    }

    // A graph without layers is accepted, unlike a layer without states.
    Begin("[]");
    // The parameter exists as a Bool, so setting it as a Float counts as not finding it: the value
    // stays false. The same mistake made twice is logged once.
    animator->SetFloat("ready", 1);
    animator->SetFloat("ready", 1);
    EXPECT_FALSE(animator->GetBool("ready"));
    EXPECT_EQ(CountLogged("has no parameter 'ready'"), 1);
}

TEST(InterfaceAnimation, ClipsMoveResizeScaleAndFadeRects) {
    TestWorld world;
    world.GetContent().AddText("pop", R"({"$type": "MotionClip", "easing": "Linear",
        "anchoredPosition": {"Panel": [[0, 0, 0], [2, 40, -20]]}, "size": {"Panel": [[0, 1], [2, 2, 3]]},
        "scale": {"Badge": [[0, 1], [2, 0.5]]}, "alpha": {"Panel": [[0, 0], [2, 1]], "Badge": [[0, 1], [2, 0]]}})");
    world.GetContent().AddText("graph", R"({"$type": "AnimationGraph", "layers": [{"states": {
        "Pop": {"clip": "@pop"}}}]})");
    const Ref<SceneObject> screen = world.Spawn(R"({"components": {"Canvas": {}, "Animator": {"graph": "@graph"}},
        "children": {"Panel": {"components": {"UiRect": {"position": [10, 10], "size": [100, 50]}, "UiOpacity": {},
                                              "Image": {}},
                     "children": {"Badge": {"components": {"UiRect": {"size": 20}, "Image": {}}}}}}})");
    const Ref<SceneObject> panel = screen->Child("Panel"), badge = panel->Child("Badge");

    // Halfway through the two seconds the position has moved by (20, -10) from its own (10, 10),
    // and the size is multiplied by (1.5, 2), which turns 100 by 50 into 150 by 100.
    world.Step(1);
    const auto near = [](Vector2 value, Vector2 expected) { return Distance(value, expected) < 1e-3f; };
    EXPECT_TRUE(near(panel->FindComponent<UiRect>()->AnchoredPosition(), {30, 0}));
    EXPECT_TRUE(near(panel->FindComponent<UiRect>()->Size(), {150, 100}));
    EXPECT_NEAR(panel->FindComponent<UiOpacity>()->alpha, 0.5f, 1e-3);
    EXPECT_EQ(panel->FindComponent<Graphic>()->color.a, 1) << "the opacity fades it, not its colour";
    // The badge has no UiOpacity, so its alpha goes into the graphic's colour instead.
    EXPECT_NEAR(badge->FindComponent<Graphic>()->color.a, 0.5f, 1e-3);
    EXPECT_NEAR(badge->GetTransform()->LocalScale().y, 0.75f, 1e-3);
}

TEST(Keyframes, SmoothKeysNeverOvershootAndALoopHasNoSeam) {
    // The steep climb from 0 to 9 followed by a nearly flat stretch is where a smooth curve would
    // tend to swing past 10.
    Keyframes track{{{0.2f, Vector4(0)}, {0.25f, Vector4(9)}, {0.7f, Vector4(10)}}};
    track.Prepare(1);
    // Starting from the last sample before time 1 makes the first comparison in the loop the one
    // across the seam.
    float last = track.Evaluate(0.999f, Easing::Smooth).x;
    for (int i = 0; i < 1000; ++i) {
        const float value = track.Evaluate(i / 1000.f, Easing::Smooth).x;
        // The steepest part rises by 9 over 50 samples, 0.18 each on average, so a limit of 0.3
        // leaves room for easing but catches a jump.
        ASSERT_TRUE(value >= 0 && value <= 10.001f && std::abs(value - last) < 0.3f) << i << ": " << value;
        last = value;
    }
}

} // namespace
} // namespace Torvane
