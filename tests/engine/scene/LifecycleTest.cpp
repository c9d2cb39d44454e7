/*
 * Checks in which order the engine calls a component's hooks, what the hooks may do to their own
 * objects, and how time steps, scene loading and reparenting behave around them. Probes write each
 * hook they receive into a trace kept by the world; a test spawns them from JSON text, advances
 * the world and compares the trace. Taking the trace also empties it, so an expectation covers
 * just what happened since the last taking. A missing word therefore means that a hook was not
 * called.
 */
#include "engine/scene/Scene.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// What the probes have seen, as in "a.created a.enabled ".
struct Trace : WorldSystem {
    std::string text;
    static std::string Take() { return std::exchange(World::Get<Trace>().text, ""); }
};

// Not itself a component, so that searches can be tried by an interface that several component
// classes share.
struct IProbe {
    virtual ~IProbe() = default;
    virtual std::string Label() const = 0;
};

// Writes "label.hook" for every hook it implements, where the label is the object's name followed
// by the tag, as in "a2.update". The flags and handles make it destroy itself, rescue an object,
// leave or sleep in a hook, or touch another object from inside the hook concerned.
struct Probe : Component, IProbe {
    std::string tag;
    bool suicidal = false, leavesUpdate = false, sleepsInUpdate = false;
    Ref<SceneObject> rescued, touched;
    // Woken in this one's update.
    Ref<Probe> wakes;

    // Only these four can be given in the JSON of a test; the other members have to be set on the
    // live component.
    void Describe(Fields& f) override {
        f("tag", tag);
        f("suicidal", suicidal);
        f("rescued", rescued);
        f("leavesUpdate", leavesUpdate);
    }
    std::string Label() const override { return Name() + tag; }
    void Note(const char* hook) const { World::Get<Trace>().text += Label() + "." + hook + " "; }

    void WhenCreated() override {
        Note("created");
        if (suicidal) Host()->DestroyNow();
    }
    void WhenEnabled() override { Note("enabled"); }
    void WhenStarted() override { Note("started"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override {
        // Compared with an empty handle rather than tested for truth, since a handle to a
        // destroyed object is false as well and would be skipped. The use then fails before the
        // note, so "update" is missing from the trace.
        if (touched != Ref<SceneObject>()) touched->Name();
        Note("update");
        if (leavesUpdate) LeaveHook(FrameHook::Update);
        if (sleepsInUpdate) SleepInHook(FrameHook::Update);
        // The exchange clears the handle, so one setting wakes the sleeper once.
        if (const Ref<Probe> sleeper = std::exchange(wakes, nullptr)) sleeper->WakeInHook(FrameHook::Update);
    }
    void LateUpdate() override { Note("late"); }
    void WhenDisabled() override { Note("disabled"); }
    void WhenDestroyed() override {
        Note("destroyed");
        // Taken out of the tree while its parent is being destroyed, the rescued object no longer
        // goes down with it.
        if (rescued) rescued->SetParent(nullptr);
    }
};
REGISTER(Probe);

// Notes, in its creation hook, what it can see of its copy.
struct Witness : Component {
    Ref<SceneObject> other;
    std::string seen;

    void Describe(Fields& f) override { f("other", other); }
    void WhenCreated() override {
        // "filled" tells that the other component had its fields before this hook ran, and not
        // just that the object was there.
        const Ref<Witness> theirs = other ? other->FindComponent<Witness>() : nullptr;
        seen = fmt::format("{} {} {}", ToString(GetTransform()->Position()), other ? other->Name() : "none",
                           theirs && theirs->other ? "filled" : "empty");
    }
};
REGISTER(Witness);

// The lower order puts it before the plain probes in creation and in the frame hooks, even when it
// sits on a child of their object. Destruction still goes by the tree.
struct EarlyProbe : Probe {
    static constexpr int HookOrder = -1;
};
REGISTER(EarlyProbe);

} // namespace

TEST(Lifecycle, HooksFollowActivityAndHookOrder) {
    TestWorld world;
    const auto a = world.Spawn(R"({"name": "a", "components": {"Probe": {}}, "children": {
        "off": {"components": {"Probe": {"enabled": false}}},
        "asleep": {"active": false, "components": {"Probe": {}}},
        "early": {"components": {"EarlyProbe": {}}}}})");
    // Creation and enabling come in pairs, one component after another. A disabled component is
    // created but not enabled; one on an inactive object gets neither, and so no destruction hook
    // at the end either.
    EXPECT_EQ(Trace::Take(), "early.created early.enabled a.created a.enabled off.created ");
    world.Step(0.02f);
    EXPECT_EQ(Trace::Take(), "early.started a.started early.fixed a.fixed early.update a.update early.late a.late ");

    // Turned off by itself, the early child stays off when its parent comes back. The parent is
    // enabled again but not started again, and 0.001 seconds are too short for a fixed step.
    a->Child("early")->SetActive(false);
    a->SetActive(false);
    a->SetActive(true);
    world.Frame(0.001f);
    EXPECT_EQ(Trace::Take(), "early.disabled a.disabled a.enabled a.update a.late ");

    // Destroying only marks the object: it still has its update and late update in the next frame
    // and goes at the end of it. The second call adds nothing, as each hook appears once.
    a->Destroy();
    a->Destroy();
    EXPECT_TRUE(a);
    world.Frame(0.001f);
    EXPECT_FALSE(a);
    EXPECT_EQ(Trace::Take(), "a.update a.late a.disabled a.destroyed off.destroyed early.destroyed ");
}

TEST(Lifecycle, CreationHooksSeeTheWholeCopyFilledAndPlaced) {
    TestWorld world;
    const auto original = world.Template(R"({"components": {"Witness": {"other": "b"}}, "children": {
        "b": {"position": [0, 1, 0], "components": {"Witness": {"other": ".."}}}}})");
    const auto copy = Instantiate(original, {1, 2, 3}, Quaternion());
    // The child stands at (1, 2, 3) + (0, 1, 0) = (1, 3, 3). Both copies refer to each other and
    // not to the template, whose own hooks have not run.
    EXPECT_EQ(copy->FindComponent<Witness>()->seen, "(1.0, 2.0, 3.0) b filled");
    EXPECT_EQ(copy->Child("b")->FindComponent<Witness>()->seen, "(1.0, 3.0, 3.0) " + copy->Name() + " filled");
    EXPECT_EQ(original->FindComponent<Witness>()->seen, "");

    world.GetContent().AddText("scenes/Pair", R"({"children": {
        "one": {"components": {"Witness": {"other": "../two"}}}, "two": {"components": {"Witness": {"other": "../one"}}}}})");
    SceneDirector::Current().Load("Pair");
    world.Step(0.1f);
    // The first sibling refers to one that comes after it in the text, so the whole scene must be
    // built before any creation hook runs.
    EXPECT_EQ(SceneObject::Find("one")->FindComponent<Witness>()->seen, "(0.0, 0.0, 0.0) two filled");
}

TEST(Lifecycle, StartWaitsForTheFirstFrameInWhichTheComponentRuns) {
    TestWorld world;
    const auto a = world.Spawn(R"({"name": "a", "components": {"Probe": {"enabled": false}}})");
    const Ref<Probe> probe = a->FindComponent<Probe>();
    world.Step(0.1f);
    EXPECT_EQ(Trace::Take(), "a.created ");
    probe->SetEnabled(true);
    // Enabling calls its hook at once, while the start waits for the next frame. Turning the
    // component off and on later brings no second start.
    EXPECT_EQ(Trace::Take(), "a.enabled ");
    world.Frame(0.02f);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    world.Frame(0.02f);
    EXPECT_EQ(Trace::Take(), "a.started a.fixed a.update a.late a.disabled a.enabled a.fixed a.update a.late ");
}

TEST(Lifecycle, AComponentThatLeavesAHookKeepsItsOtherHooksAndItsClassKeepsThatOne) {
    TestWorld world;
    const auto a = world.Spawn(R"({"name": "a", "components": {"Probe": {"leavesUpdate": true}}, "children": {
        "b": {"components": {"Probe": {}}}}})");
    const Ref<Probe> probe = a->FindComponent<Probe>();
    world.Step(0.02f);
    // Drops the starting frame, in which the first probe had its one update and left the hook.
    Trace::Take();
    world.Frame(0.02f);
    // Being enabled again must not bring the component back into the hook it left. The child of
    // the same class keeps its updates throughout.
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    world.Frame(0.02f);
    EXPECT_EQ(Trace::Take(),
              "a.fixed b.fixed b.update a.late b.late a.disabled a.enabled a.fixed b.fixed b.update a.late "
              "b.late ");
}

// Asleep, a component keeps its place and its other hooks: woken by one before it, it runs in the same frame, and by
// one after it, in the next.
TEST(Lifecycle, ASleepingComponentIsPassedByInItsHookUntilWokenAndKeepsItsPlace) {
    TestWorld world;
    const auto top = world.Spawn(R"({"name": "a", "components": {"Probe": {}}, "children": {
        "b": {"components": {"Probe": {}}}, "c": {"components": {"Probe": {}}}}})");
    const Ref<Probe> a = top->FindComponent<Probe>(), b = top->Child("b")->FindComponent<Probe>(),
                     c = top->Child("c")->FindComponent<Probe>();
    world.Step(0.02f);
    // The flag stays set, so this probe goes back to sleep after each update it gets and needs
    // waking anew every time.
    b->sleepsInUpdate = true;
    const auto frame = [&](Ref<Probe> waker = nullptr) {
        if (waker) waker->wakes = b;
        Trace::Take();
        world.Frame(0.02f);
        return Trace::Take();
    };
    EXPECT_EQ(frame(), "a.fixed b.fixed c.fixed a.update b.update c.update a.late b.late c.late ");
    EXPECT_EQ(frame(), "a.fixed b.fixed c.fixed a.update c.update a.late b.late c.late ");
    EXPECT_EQ(frame(a), "a.fixed b.fixed c.fixed a.update b.update c.update a.late b.late c.late ");
    // The waker comes after the sleeper, whose turn in this frame has passed; its update shows in
    // the next frame, though nobody wakes it there.
    EXPECT_EQ(frame(c), "a.fixed b.fixed c.fixed a.update c.update a.late b.late c.late ");
    EXPECT_EQ(frame(), "a.fixed b.fixed c.fixed a.update b.update c.update a.late b.late c.late ");
}

TEST(Time, FixedStepsSeeTheirOwnStepAndTheScaleIsClamped) {
    struct Stepper : Component {
        std::vector<float> deltas, unscaled;
        bool stopsTime = false;
        void FixedUpdate() override {
            deltas.push_back(Time::Delta());
            unscaled.push_back(Time::UnscaledDelta());
            if (stopsTime) Time::SetScale(0);
        }
    };
    TestWorld world;
    const auto stepper = SceneObject::Create("stepper")->AddComponent<Stepper>();
    // 0.05 seconds hold two fixed steps of 0.02 and leave 0.01. The next frame's 0.01 fills that
    // up to a third step.
    world.Frame(0.05f);
    EXPECT_EQ(stepper->deltas, (std::vector<float>{0.02f, 0.02f}));
    // Inside a fixed step the delta is the step's own; afterwards it is the frame's again.
    EXPECT_FLOAT_EQ(Time::Delta(), 0.05f);
    world.Frame(0.01f);
    EXPECT_EQ(stepper->deltas.size(), 3u);

    Time::SetScale(500);
    EXPECT_EQ(Time::Scale(), 100);
    Time::SetScale(-1);
    EXPECT_EQ(Time::Scale(), 0);
    world.Frame(0.05f);
    EXPECT_EQ(Time::Delta(), 0);
    EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 0.05f);
    EXPECT_EQ(stepper->deltas.size(), 3u);

    // At half speed the frame of 0.1 seconds brings 0.05 of scaled time, enough for two steps. The
    // first lasts 0.02 / 0.5 = 0.04 unscaled and then stops time. The second still runs, and as a
    // scale of 0 cannot be divided by, it reports the plain 0.02.
    Time::SetScale(0.5f);
    stepper->stopsTime = true;
    world.Frame(0.1f);
    EXPECT_EQ(stepper->unscaled, (std::vector<float>{0.02f, 0.02f, 0.02f, 0.04f, 0.02f}));
}

TEST(Lifecycle, ADestroyHookCanRescueAChild) {
    TestWorld world;
    const auto parent = world.Spawn(R"({"position": [1, 2, 3], "components": {"Probe": {"rescued": "kept"}},
        "children": {"kept": {"components": {"Probe": {}}}, "lost": {}}})");
    const auto kept = parent->Child("kept"), lost = parent->Child("lost");
    // The delay is 1 second: after 0.98 the object is still there, and the last 0.02 brings it
    // down.
    parent->Destroy(1);
    world.Step(0.98f);
    EXPECT_TRUE(parent);
    world.Step(0.02f);
    EXPECT_FALSE(parent || lost);
    // The rescued child had no offset from its parent, so having kept its world position it stands
    // where the parent stood.
    EXPECT_EQ(kept->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(Trace::Take().find("kept.destroyed"), std::string::npos);
}

TEST(Lifecycle, DestructionInsideACreationHookGivesSiblingsNoHooks) {
    TestWorld world;
    // The object is gone before Spawn returns, which gives an empty handle. The second probe and
    // the child get neither creation nor destruction hooks, since their turn had not come.
    EXPECT_FALSE(world.Spawn(R"({"name": "a", "components": {"Probe": {"suicidal": true}, "Probe#2": {"tag": "2"}},
        "children": {"kid": {"components": {"Probe": {}}}}})"));
    world.Step(0.1f);
    EXPECT_EQ(Trace::Take(), "a.created a.destroyed ");
}

TEST(Lifecycle, TheUseOfADestroyedHandleEndsOnlyThatCall) {
    TestWorld world;
    const auto a = world.Spawn(R"({"name": "a", "components": {"Probe": {}, "Probe#2": {"tag": "2"}}})");
    (a->FindComponent<Probe>()->touched = SceneObject::Create("gone"))->DestroyNow();
    Trace::Take();
    ExpectError("Probe::Update on a failed: use of a destroyed SceneObject");
    world.Frame(0.001f);
    // Only the first probe's update is lost: the second probe on the same object runs, and the
    // first still gets its late update.
    EXPECT_EQ(Trace::Take(), "a.started a2.started a2.update a.late a2.late ");
}

TEST(Lifecycle, SearchesGoDepthFirstByInterface) {
    TestWorld world;
    const auto a = world.Spawn(R"({"name": "a", "components": {"Probe": {}}, "children": {
        "b": {"children": {"c": {"components": {"EarlyProbe": {}}}}},
        "d": {"active": false, "components": {"Probe": {}}}, "e": {}}})");
    a->Child("e")->AddComponent<Probe>();
    const auto labels = [&](Inactive inactive) {
        std::string text;
        for (const Ref<IProbe>& probe : a->FindAllInChildren<IProbe>(inactive)) text += probe->Label();
        return text;
    };
    // The whole branch under b is searched before its sibling d, so c comes second. The inactive d
    // is found only when asked for.
    EXPECT_EQ(labels(Inactive::Skip) + " " + labels(Inactive::Include), "ace acde");
    EXPECT_EQ(a->Child("b")->FindInParents<IProbe>()->Label(), "a");
    EXPECT_EQ(SceneObject::FindInScenes<EarlyProbe>()->Label(), "c");

    a->FindComponent<Probe>()->DestroyComponent();
    world.Step(0.02f);
    EXPECT_FALSE(a->FindComponent<IProbe>());
}

TEST(Lifecycle, ReparentingKeepsTheWorldPose) {
    TestWorld world;
    const auto arm = world.Spawn(R"({"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
    const auto lamp = world.Spawn(R"({"position": [5, 0, 0]})")->GetTransform();
    lamp->Host()->SetParent(arm);
    // The lamp is 4 units along the arm's forward axis, which a yaw of 90 degrees points along x.
    // The arm's scale of 2 halves that to a local (0, 0, 2).
    EXPECT_LT(Distance(lamp->LocalPosition(), {0, 0, 2}) + Distance(lamp->Forward(), {0, 0, 1}), 1e-4f);
    EXPECT_EQ(lamp->WorldScale(), Vector3(1));
    arm->GetTransform()->SetPosition({1, 7, 0});
    EXPECT_LT(Distance(lamp->Position(), {5, 7, 0}), 1e-4f);
}

TEST(Scenes, LoadInOrderBehindAHeldActivationAndKeepWhatIsKept) {
    TestWorld world;
    world.GetContent().AddText("scenes/One", R"({"children": {"one": {"components": {"Probe": {"enabled": false}}}}})");
    world.GetContent().AddText("scenes/Two", "{}");
    SceneDirector& scenes = SceneDirector::Current();
    const auto kept = SceneObject::Create("kept"), dropped = SceneObject::Create("dropped");
    kept->KeepAcrossScenes();
    std::string loaded;
    // Taking the trace inside the handler shows what ran before it: the scene's creation hooks
    // come ahead of the announcement.
    scenes.SceneLoaded.Add([&](Ref<Scene> scene, SceneMode) { loaded += Trace::Take() + scene->Name() + " "; });

    const auto one = scenes.Load("One"), missing = scenes.Load("None"), two = scenes.Load("Two", SceneMode::Additive);
    one->allowActivation = false;
    world.Step(1);
    // A held scene stops at 0.9 and holds back the loads behind it; the old objects stay until it
    // is let go.
    EXPECT_EQ(one->Progress(), 0.9f);
    EXPECT_TRUE(dropped && loaded.empty());

    ExpectError("there is no content \"scenes/None\"");
    one->allowActivation = true;
    world.Step(1);
    EXPECT_EQ(loaded, "one.created One Two ");
    // The missing scene fails without blocking the one after it. Two was loaded additively, so One
    // remains the active scene.
    EXPECT_TRUE(kept && !dropped && missing->HasFailed() && two->IsDone());
    EXPECT_EQ(scenes.ActiveScene()->Name(), "One");
    scenes.Unload("One");
    world.Step(0.02f);
    // The probe was never enabled, so no "disabled" comes before its destruction.
    EXPECT_EQ(Trace::Take(), "one.destroyed ");
}

} // namespace Torvane
