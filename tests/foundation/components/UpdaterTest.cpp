/*
 * Checks which components an updater drives and which a pooled object switches on and off. Both
 * gather their targets once, at the start, and leave out objects that were inactive then. The
 * driven component writes its tag to a shared log, so the order of a whole frame can be compared
 * as one string.
 */
#include "foundation/components/ComponentsUpdater.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/components/PoolableObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Logs each update, with switches for the two questions the updater asks. The log is static and
// outlives a test, so a test that reads it clears it first.
struct Driven : Component, IUpdateable, ILateUpdateable {
    std::string tag;
    bool active = true, drivenHere = true;

    void Describe(Fields& f) override {
        f("tag", tag);
        f("drivenHere", drivenHere);
    }
    bool IsComponentActive() const override { return active; }
    // A false answer holds back only the normal update; the late update still runs.
    bool IsDrivenHere() const override { return drivenHere; }
    void UpdateComponent() override { Log() += tag; }
    void LateUpdateComponent() override { Log() += "late" + tag + " "; }

    static std::string& Log() {
        static std::string log;
        return log;
    }
};
REGISTER(Driven);

struct Pooled : PoolableObject {};
REGISTER(Pooled);

} // namespace

TEST(ComponentsUpdater, DrivesWhatItFoundAtItsStartDepthFirstAndSkipsTheInactive) {
    TestWorld world;
    Driven::Log().clear();
    const auto root = world.Spawn(R"({"components": {"Driven": {"tag": "a"}, "ComponentsUpdater": {}}, "children": {
        "b": {"components": {"Driven": {"tag": "b"}}, "children": {"c": {"components": {"Driven": {"tag": "c"}}}}},
        "asleep": {"active": false, "components": {"Driven": {"tag": "z"}}},
        "d": {"components": {"Driven": {"tag": "d"}}},
        "elsewhere": {"components": {"Driven": {"tag": "x", "drivenHere": false}}}}})");
    // All normal updates come before the first late one, and parents come before their children.
    world.Frame(0.01f);
    EXPECT_EQ(Driven::Log(), "abcdlatea lateb latec lated latex ") << "one not driven here still has its late update";

    Driven::Log().clear();
    // Switching b off skips that component alone; its child c goes on. The object woken afterwards
    // and the component added to d stay out, as neither was found at the start.
    root->Child("b")->FindComponent<Driven>()->active = false;
    root->Child("asleep")->SetActive(true);
    root->Child("d")->AddComponent<Driven>([](Driven& late) { late.tag = "e"; });
    world.Frame(0.01f);
    EXPECT_EQ(Driven::Log(), "acdlatea latec lated latex ");

    Driven::Log().clear();
    root->Child("b")->FindComponent<Driven>()->active = true;
    // The destroyed d still takes part in the next frame and is missing from the one after, hence
    // two frames.
    root->Child("d")->Destroy();
    world.Frame(0.01f);
    world.Frame(0.01f);
    EXPECT_EQ(Driven::Log(), "abcdlatea lateb latec lated latex abclatea lateb latec latex ");
}

TEST(PoolableObject, DisableAndEnableSwitchEveryPartItFoundAtCreation) {
    TestWorld world;
    const auto pooled = world.Spawn(R"({"components": {"Pooled": {}, "SphereCollider": {}}, "children": {
        "part": {"components": {"Driven": {"enabled": false}}},
        "asleep": {"active": false, "components": {"Driven": {}}}}})");
    const Ref<Pooled> pool = pooled->FindComponent<Pooled>();
    // Index 1 is the collider, as components keep the order of the JSON.
    const Ref<Component> part = pooled->Child("part")->FindComponent<Driven>(),
                         asleep = pooled->Child("asleep")->FindComponent<Driven>(), collider = pooled->ComponentAt(1);
    pool->Disable();
    EXPECT_FALSE(pool->IsEnabled() || part->IsEnabled() || collider->IsEnabled());
    // This object was inactive when the pool gathered its parts, so neither Disable nor Enable
    // touches it.
    EXPECT_TRUE(asleep->IsEnabled());
    asleep->SetEnabled(false);
    // Enable turns every gathered part on, even the one spawned disabled; it does not restore
    // earlier states.
    pool->Enable();
    EXPECT_TRUE(pool->IsEnabled() && part->IsEnabled() && collider->IsEnabled());
    EXPECT_FALSE(asleep->IsEnabled());
}

} // namespace Torvane
