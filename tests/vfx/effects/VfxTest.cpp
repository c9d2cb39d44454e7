/*
 * Checks how requests for visual effects are built, sent and played. The first tests turn a preset
 * and a caller's pose into VfxInitiationData, write it as a tagged list and read it back, with no
 * manager involved. The Effects tests instantiate the battle hub and follow effects through
 * VfxManager: a spawn takes a pooled instance and registers it under an id, and its end frees
 * both. Instances are reused, so several checks ask what may survive from one use to the next. The
 * last tests register a local player, because some effect components behave differently on him.
 */
#include "actors/player/PlayerController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "match/players/PlayerManager.h"
#include "net/transport/protocol/ProtocolError.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "shell/pools/ObjectsPoolManager.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxInitiationData.h"
#include "vfx/effects/VfxManager.h"
#include "visuals/actors/MeshController.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using enum VfxParameterType;

// An object that offers its own transform for every snap point, as an actor without a skin does.
struct Anchor : ISnapable {
    // Created when an Anchor is built, so the tests declare their TestWorld first and it outlives
    // the anchor.
    Ref<SceneObject> object = SceneObject::Create("Anchor");
    int netId = 17;

    Ref<Transform> GetSpanPointTransform(SnapPointType) override { return object->GetTransform(); }
    int SnapableNetId() const override { return netId; }
};

// Pins the layout of the list: parameter keys and values, parent id, snap point, flags, position,
// rotation, scale. Null stands for a default. For scale the default is one, so Vector3(1) is left
// out, while the flags are written even when they are 0.
TEST(VfxWireForm, LeavesOutWhatIsDefault) {
    VfxPreset preset;
    const auto data = VfxInitiationData::CreateConfiguration(preset, {}, {}, Vector3(1), nullptr, {});
    EXPECT_EQ(data.ToNetData().ToString(), "[[[], []], null, null, 0b, null, null, null]");
}

// Below a parent the data holds the preset's offsets alone, so the caller's position (4, 4, 4) and
// scale of one do not appear. The scale sent is the preset's untouched offset, zero, which is not
// the default and has to be written out. The flags value 7 is the three booleans packed as bits.
TEST(VfxWireForm, CarriesTheParentPoseAndFlags) {
    TestWorld world;
    Anchor anchor;
    VfxPreset preset;
    preset.isNetwork = preset.setParent = preset.isDependentLifetime = true;
    preset.parentSnapPoint = SnapPointType::Head;
    preset.positionOffset = {0, 1, 0};
    const auto data = VfxInitiationData::CreateConfiguration(preset, {4, 4, 4}, {}, Vector3(1), &anchor, {});
    EXPECT_EQ(data.ToNetData().ToString(), "[[[], []], 17, 5b, 7b, [0f, 1f, 0f], null, [0f, 0f, 0f]]");

    const VfxInitiationData read = VfxInitiationData::FromNetData(data.ToNetData());
    EXPECT_TRUE(read.isNetwork && read.setParent && read.isDependentLifetime);
    EXPECT_EQ(read.parentNetId, 17);
    EXPECT_EQ(read.parentSnapPoint, SnapPointType::Head);
    EXPECT_EQ(read.position, Vector3(0, 1, 0));
    // Zero must come back as zero and not as the default of one that a null would give.
    EXPECT_EQ(read.scale, Vector3(0));
}

// A component very close to its default counts as the default: 0.005 comes back as exactly zero.
// Just above a hundredth the value is sent, and 0.011 comes back unrounded.
TEST(VfxWireForm, SnapsNearDefaultsAndKeepsWhatTheyAreNot) {
    VfxInitiationData data;
    data.scale = Vector3(1);
    data.position = {0.005f, 0, 0};
    EXPECT_EQ(VfxInitiationData::FromNetData(data.ToNetData()).position, Vector3(0));
    data.position = {0.011f, 0, 0};
    EXPECT_EQ(VfxInitiationData::FromNetData(data.ToNetData()).position, Vector3(0.011f, 0, 0));
}

TEST(VfxWireForm, AddsTheRotationOffsetToTheCallersAngles) {
    VfxPreset preset;
    preset.rotationOffset = {0, 45, 0};
    const auto data = VfxInitiationData::CreateConfiguration(preset, {}, Euler(0, 90, 0), Vector3(1), nullptr, {});
    EXPECT_NEAR(data.rotation.y, 135, 1e-3);
}

// Beside a parent, and not below it, each of position, rotation and scale starts from the snap point or from the
// caller as the preset says, and the offsets are added to either.
TEST(VfxWireForm, BesideAParentEachPartOfThePoseStartsWhereThePresetSays) {
    TestWorld world;
    Anchor anchor;
    const Ref<Transform> point = anchor.object->GetTransform();
    // Position, turn and scale all differ from what the caller passes below, so a part taken from
    // the wrong source shows in the result.
    point->SetPosition({1, 2, 3});
    point->SetRotation(Euler(0, 90, 0));
    point->SetLocalScale(Vector3(2));
    // The offset as the snap point turns and stretches it, without moving it.
    const Vector3 turnedOffset = point->Right() * 2.f;

    struct Case {
        bool position, rotation, scale;
        Vector3 wantPosition, wantRotation, wantScale;
    };
    // From the caller: x is 5 + 1 = 6, yaw 30 + 45 = 75, scale 3 + 1 = 4. From the snap point: yaw
    // 90 + 45 = 135 and scale 2 + 1 = 3. A position from the point adds the offset turned and
    // doubled with it, whereas the caller's position adds the offset as it stands.
    const Case cases[] = {
        {false, false, false, {6, 0, 5}, {0, 75, 0}, Vector3(4)},
        {true, false, false, Vector3(1, 2, 3) + turnedOffset, {0, 75, 0}, Vector3(4)},
        {false, true, false, {6, 0, 5}, {0, 135, 0}, Vector3(4)},
        {false, false, true, {6, 0, 5}, {0, 75, 0}, Vector3(3)},
    };
    for (const Case& c : cases) {
        VfxPreset preset;
        preset.useParentPosition = c.position;
        preset.useParentRotation = c.rotation;
        preset.useParentScale = c.scale;
        preset.positionOffset = {1, 0, 0};
        preset.rotationOffset = {0, 45, 0};
        preset.scaleOffset = Vector3(1);
        const auto data =
            VfxInitiationData::CreateConfiguration(preset, {5, 0, 5}, Euler(0, 30, 0), Vector3(3), &anchor, {});
        const std::string which = fmt::format("position {} rotation {} scale {}", c.position, c.rotation, c.scale);
        EXPECT_FALSE(data.setParent) << which;
        // The parent's id is recorded even though the effect is not attached to it.
        EXPECT_EQ(data.parentNetId, 17) << which;
        EXPECT_LT(Distance(data.position, c.wantPosition), 1e-4f) << which;
        EXPECT_LT(Distance(data.rotation, c.wantRotation), 1e-3f) << which;
        EXPECT_LT(Distance(data.scale, c.wantScale), 1e-4f) << which;
    }
}

// The preset's parametersToRead filters what the caller passes. Radius is dropped because the mask
// does not name it, the first Lifetime of 2.5 is kept, and the later 9 is ignored with an error.
// Key 1 and value 2.5 then travel at the same index of two parallel lists.
TEST(VfxWireForm, KeepsOnlyTheParametersThePresetReadsAndTheFirstOfEach) {
    VfxPreset preset;
    preset.parametersToRead = Lifetime;
    const VfxParameter given[] = {VfxParameter::Lifetime(2.5f), VfxParameter::Radius(3), VfxParameter::Lifetime(9)};
    ExpectError("Duplicate parameter of type Lifetime founded! Ignore dublicate!");
    const auto data = VfxInitiationData::CreateConfiguration(preset, {}, {}, Vector3(1), nullptr, given);
    EXPECT_EQ(data.ToNetData().ToString(), "[[[1b], [2.5f]], null, null, 0b, null, null, null]");
    EXPECT_EQ(VfxInitiationData::FromNetData(data.ToNetData()).GetInitiationFloat(Lifetime), 2.5f);
}

// Malformed input of any shape listed here must surface as a ProtocolError, whether a single
// element is wrong or the payload is not a list at all.
TEST(VfxWireForm, RefusesWhatIsNotItsForm) {
    const TaggedValue good = VfxInitiationData().ToNetData();
    const TaggedList& items = good.As<TaggedList>();
    // Copies the valid list and swaps one element, so the rest of the payload cannot be the cause
    // of the exception. Index 0 holds the parameters, 2 the snap point, 3 the flags and 4 the
    // position.
    const auto with = [&](size_t index, TaggedValue value) {
        TaggedList changed = items;
        changed[index] = value;
        return TaggedValue(changed);
    };
    const TaggedValue bad[] = {
        TaggedList(items.begin(), items.begin() + 3),                 // three elements
        with(0, TaggedList{TaggedList{uint8_t(1)}, TaggedList{}}),    // a key without a value
        with(0, TaggedList{TaggedList{uint8_t(4)}, TaggedList{1.f}}), // no such parameter
        with(0, TaggedList{TaggedList{uint8_t(1)}, TaggedList{"x"}}), // not a number
        with(2, uint8_t(40)),                                         // no such snap point
        with(3, "flags"),
        with(4, TaggedList{1.f, 2.f}),
        "text",
    };
    for (const TaggedValue& payload : bad)
        EXPECT_THROW(VfxInitiationData::FromNetData(payload), NetworkBase::ProtocolError) << payload.ToString();
}

class Effects : public testing::Test {
protected:
    // Runs after the members below were built in their declaration order: the game, then the hub
    // instantiated in it, then the manager read from the hub. The step precedes the test bodies,
    // which count on filled pools.
    Effects() { game.Step(0.02f); }

    // The mask lets both Lifetime and Radius through. Without it a parameter given to SpawnVfx
    // would be filtered out before it reached the effect.
    VfxPreset Preset(const std::string& effect) {
        VfxPreset preset;
        preset.vfxPrefab = Load<VfxEffect>(effect);
        preset.parametersToRead = VfxParameterType(int(Lifetime) | int(Radius));
        return preset;
    }
    // Counts the pooled instances of a name that are switched off, which tells one waiting in its
    // pool from one in use. The name is compared first, so a child with another name is not asked
    // for a VfxEffect it may lack.
    int Idle(const std::string& name) const {
        int idle = 0;
        for (const Ref<SceneObject>& child : SceneObject::Find("PoolableObjectsParent")->Children())
            idle += child->Name() == name && !child->FindComponent<VfxEffect>()->IsEnabled();
        return idle;
    }

    TestGame game;
    Ref<BattleManager> hub = Instantiate(Load<BattleManager>("shell/battle_hub"));
    Ref<VfxManager> manager = hub->vfxManager;
};

TEST_F(Effects, ALifetimeParameterEndsTheEffectAndStaysWithTheInstance) {
    const VfxParameter lifetime[] = {VfxParameter::Lifetime(3)};
    const Ref<VfxEffect> effect =
        manager->SpawnVfx(Preset("vfx/frost/trail"), {1, 2, 3}, {}, Vector3(1), nullptr, lifetime);
    ASSERT_TRUE(effect);
    EXPECT_EQ(manager->Find(effect->instanceId), effect);
    EXPECT_EQ(Idle("FrostTrail"), 4);
    // 2.9 seconds fall just short of the lifetime of 3, and the next 0.2 pass it. That ends the
    // effect, drops its id and brings the idle count from four back to five.
    game.Step(2.9f);
    EXPECT_TRUE(effect->IsEnabled());
    game.Step(0.2f);
    EXPECT_FALSE(effect->IsEnabled());
    EXPECT_FALSE(manager->Find(effect->instanceId));
    EXPECT_EQ(Idle("FrostTrail"), 5);

    // The pool hands out the oldest first; the fifth spawn reaches this instance again.
    Ref<VfxEffect> again;
    for (int i = 0; i < 5; ++i) again = manager->SpawnVfx(Preset("vfx/frost/trail"), {}, {}, Vector3(1), nullptr, {});
    ASSERT_EQ(again, effect);
    // No lifetime was passed to this spawn, so its end within 3.1 seconds shows that the 3 from
    // the first use is still in force on the instance.
    game.Step(3.1f);
    EXPECT_FALSE(effect->IsEnabled());
}

// A destroy for an id that is not registered is remembered as missed. The spawn that follows under
// that id returns null, takes nothing from the pool and uses up the mark, so one early destroy
// cancels one spawn.
TEST_F(Effects, ADestroyThatOvertakesItsSpawnSkipsIt) {
    manager->RpcDestroyVfx(42);
    EXPECT_TRUE(manager->IsMissed(42));
    const Ref<VfxEffect> prefab = Load<VfxEffect>("vfx/fire/impact");
    EXPECT_FALSE(manager->HandleSpawnVfx(prefab, 42, VfxInitiationData()));
    EXPECT_EQ(CountLogged("Vfx [instantiationId: 42] already has been destroyed in past! Ignore spawn Vfx "
                          "[FireImpact, lib id [112]!"),
              1);
    EXPECT_FALSE(manager->IsMissed(42));
    EXPECT_EQ(Idle("FireImpact"), 5);
}

// While the first effect holds id 7, a second spawn under it logs an error and returns null, so
// the result of a spawn has to be checked before use.
TEST_F(Effects, AnIdInUseIsRefused) {
    const Ref<VfxEffect> prefab = Load<VfxEffect>("vfx/fire/impact");
    ASSERT_TRUE(manager->HandleSpawnVfx(prefab, 7, VfxInitiationData()));
    ExpectError("[VfxManager] instantiationId [7] is already used!");
    EXPECT_FALSE(manager->HandleSpawnVfx(prefab, 7, VfxInitiationData()));
}

// A lifetime of zero ends the effect during its own initialisation, before SpawnVfx returns. The
// caller then gets null, the instance is idle again, and listeners hear neither a spawn nor a
// destruction.
TEST_F(Effects, OneThatEndsWhileItIsMadeIsNeitherRegisteredNorMissed) {
    const VfxParameter none[] = {VfxParameter::Lifetime(0)};
    int spawned = 0, destroyed = 0;
    manager->VfxSpawned.Add(manager, [&](Ref<VfxEffect>) { ++spawned; });
    manager->VfxDestroyed.Add(manager, [&](Ref<VfxEffect>) { ++destroyed; });
    EXPECT_FALSE(manager->SpawnVfx(Preset("vfx/poison/cast"), {}, {}, Vector3(1), nullptr, none));
    EXPECT_EQ(Idle("PoisonCast"), 5);
    // Neither counter can fall below zero, so a sum of zero proves that both events stayed silent.
    EXPECT_EQ(spawned + destroyed, 0);
}

// The first instance goes back to the pool with a scale of 3. Five more spawns go once round the
// pool, so one of them receives that instance, and it must show the new scale of 1 and not the
// leftover.
TEST_F(Effects, AParentlessSpawnTakesTheScaleItIsGiven) {
    const Ref<VfxEffect> first = manager->SpawnVfx(Preset("vfx/earth/impact"), {}, {}, Vector3(3), nullptr, {});
    EXPECT_EQ(first->GetTransform()->LocalScale(), Vector3(3));
    manager->DestroyVfx(first);
    for (int i = 0; i < 5; ++i) {
        const Ref<VfxEffect> next = manager->SpawnVfx(Preset("vfx/earth/impact"), {}, {}, Vector3(1), nullptr, {});
        EXPECT_EQ(next->GetTransform()->LocalScale(), Vector3(1));
    }
}

// Destroying the holder takes the effect along without the manager being told. Four pooled
// instances are left, so five further spawns succeed only if the pool replaces the lost one.
TEST_F(Effects, AnEffectThatDiedWithWhatHeldItIsForgotten) {
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    const Ref<VfxEffect> effect = manager->SpawnVfx(Preset("vfx/arcane/trail"), {}, {}, Vector3(1), nullptr, {});
    // Read now, because the effect is gone by the time its id is looked up.
    const int id = effect->instanceId;
    effect->Host()->SetParent(holder);
    holder->Destroy();
    game.Step(0.02f);
    EXPECT_FALSE(manager->Find(id));
    // The id no longer leads to a live effect, so this destroy is treated like one that came
    // before its spawn and is marked as missed.
    manager->HandleDestroyVfx(id);
    EXPECT_TRUE(manager->IsMissed(id));
    // The pool makes a new one for the one that went.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(manager->SpawnVfx(Preset("vfx/arcane/trail"), {}, {}, Vector3(1), nullptr, {}));
}

// Pools are found by the template's name, and this template was made in the test and has none. The
// spawn logs the missing name and returns null; it does not fall back to instantiating the
// template.
TEST_F(Effects, ATemplateWithoutAPoolSpawnsNothing) {
    const Ref<VfxEffect> loose = game.Template(R"({"name": "Loose", "components": {"VfxEffect": {"libraryId": 5}}})")
                                     ->FindComponent<VfxEffect>();
    VfxPreset preset;
    preset.vfxPrefab = loose;
    ExpectError("No object with such name Loose");
    EXPECT_FALSE(manager->SpawnVfx(preset, {}, {}, Vector3(1), nullptr, {}));
}

// Without a Radius the authored scale (1, 2, 1) stays. With a Radius of 4, x and z become 4 while
// y keeps its 2, because the template switches on x and z alone.
TEST_F(Effects, ARadiusSizesTheChosenAxes) {
    const Ref<VfxEffect> plain = game.Spawn(R"({"scale": [1, 2, 1], "components": {"VfxEffect": {},
        "VfxEffectRadiusApply": {"vfxEffect": ".", "applyToX": true, "applyToZ": true}}})")
                                     ->FindComponent<VfxEffect>();
    VfxInitiationData data;
    plain->Init(1, data);
    EXPECT_EQ(plain->GetTransform()->LocalScale(), Vector3(1, 2, 1));
    // Written straight into the data, so no preset's mask has a say here.
    data.parameters[Radius] = 4.f;
    plain->Init(2, data);
    EXPECT_EQ(plain->GetTransform()->LocalScale(), Vector3(4, 2, 4));
}

// The template's range of 0.5 to 1 is multiplied by the effect's lifetime: by 2 it gives 1 to 2,
// by 3 it gives 1.5 to 3. Multiplying the already scaled range would give 3 to 6 on the second
// use, so the calculation has to start from the template's values.
TEST_F(Effects, ParticlesLiveTheTemplatesLifetimeTimesTheEffectsAtEachUse) {
    const Ref<VfxEffect> effect = game.Spawn(R"({"components": {"VfxEffectSyncParticle": {"lifetime": 2,
        "particleSystem": "."}, "ParticleEmitter": {"lifetime": [0.5, 1]}}})")
                                      ->FindComponent<VfxEffect>();
    // A reference, so it shows the emitter's current range after each Init without being fetched
    // again.
    const RandomRange& lives = effect->FindComponent<ParticleEmitter>()->settings.lifetime;
    effect->Init(1, VfxInitiationData());
    EXPECT_EQ(std::pair(lives.min, lives.max), std::pair(1.f, 2.f));
    VfxInitiationData longer;
    longer.parameters[Lifetime] = 3.f;
    effect->Init(2, longer);
    EXPECT_EQ(std::pair(lives.min, lives.max), std::pair(1.5f, 3.f));
    effect->Init(3, VfxInitiationData());
    EXPECT_EQ(std::pair(lives.min, lives.max), std::pair(1.5f, 3.f)) << "the instance keeps its lifetime of 3";
}

TEST_F(Effects, ASlotTracksItsOwnUsesOfPooledInstances) {
    VfxSlot slot;
    slot.vfxPresets = {Preset("vfx/lightning/cast"), Preset("vfx/lightning/impact"), Preset("vfx/lightning/trail")};
    // Of the three presets the trail's alone ties its lifetime to the slot, so the update to 0.5
    // and the later destroy concern it and leave the cast and the impact as they are.
    slot.vfxPresets[2].isDependentLifetime = true;
    slot.Trigger({}, {}, Vector3(1));
    // A copy, so spawned[2] still names the trail's instance after the slot has let go of it.
    const std::vector<Ref<VfxEffect>> spawned = slot.SpawnedVfxes();
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[0]->Name(), "LightningCast");
    EXPECT_EQ(spawned[2]->Name(), "LightningTrail");

    slot.UpdateDependentLifetimeEffects(0.5f);
    EXPECT_EQ(spawned[2]->LifetimeLeft(), 0.5f);
    EXPECT_NE(spawned[1]->LifetimeLeft(), 0.5f);

    // The trail ends and its instance serves another effect, which the slot must leave alone.
    manager->DestroyVfx(spawned[2]);
    Ref<VfxEffect> other;
    // Ends once the pool has come round to the instance that was just returned.
    while (other != spawned[2])
        other = manager->SpawnVfx(Preset("vfx/lightning/trail"), {}, {}, Vector3(1), nullptr, {});
    // Marked as dependent too, the reused instance looks just like the slot's former trail. The
    // slot has to tell its own use of an instance from a later one, or it would end an effect that
    // it did not spawn.
    other->SetDependentLifetime(true);
    slot.DestroyDependentLifetimeEffects();
    EXPECT_TRUE(other->IsEnabled());
    EXPECT_EQ(slot.SpawnedVfxes().size(), 2u);
}

// Finding each template under its own libraryId also rules out two templates with the same id,
// since the lookup returns one of them. An unknown id logs an error and yields null.
TEST_F(Effects, TheLibraryKnowsEveryTemplateByItsIdAndEachIsPooled) {
    const Ref<VfxLibrary> library = manager->GetVfxLibrary();
    // An empty library would let the loop below pass without checking anything.
    ASSERT_FALSE(library->vfxPrefabs.empty());
    for (const Ref<VfxEffect>& prefab : library->vfxPrefabs) {
        EXPECT_EQ(library->FindVfxPrefab(prefab->libraryId), prefab);
        EXPECT_EQ(Idle(prefab->Name()), 5) << prefab->Name();
    }
    ExpectError("Not found vfx prefab libraryId [999]");
    EXPECT_FALSE(library->FindVfxPrefab(999));
}

// The spark does not emit when created, plays by 0.1 seconds and has deactivated its object by
// 0.5. Activating it again repeats the delay and the play, so it can be reused without further
// setup.
TEST_F(Effects, AHitSparkPlaysAfterItsDelayAndSwitchesItselfOff) {
    const Ref<SceneObject> spark = Instantiate(Load<SceneObject>("vfx/common/hit"));
    const Ref<ParticleEmitter> particles = spark->FindComponent<ParticleEmitter>();
    EXPECT_FALSE(particles->IsEmitting());
    game.Step(0.1f);
    EXPECT_TRUE(particles->IsPlaying());
    game.Step(0.4f);
    EXPECT_FALSE(spark->IsActiveSelf());
    spark->SetActive(true);
    game.Step(0.1f);
    EXPECT_TRUE(particles->IsPlaying());
}

} // namespace
} // namespace Torvane

namespace Torvane {
namespace {

// A match with a local player, whose net id the effects compare with their parent's.
class LocalPlayerEffects : public testing::Test {
protected:
    LocalPlayerEffects() {
        game.Step(0.02f);
        local =
            game.Spawn(R"({"components": {"NetworkView": {"netId": 55}, "ActorEntity": {}, "PlayerController": {}}})")
                ->FindComponent<PlayerController>();
        hub->playerManager->RegisterLocalPlayer(local);
    }

    // One object carries the effect and the components that react to it, and "." points each of
    // them at that same object.
    Ref<VfxEffect> Effect() {
        return game
            .Spawn(R"({"components": {"VfxEffect": {"lifetime": 5}, "VfxEffectIgnoreLocalClient": {"vfxEffect": "."},
            "VfxIsAllyColor": {"vfxEffect": ".", "particleSystem": "."}, "ParticleEmitter": {}}})")
            ->FindComponent<VfxEffect>();
    }

    TestGame game;
    // The shipped hub with a PlayerManager added to the same object and wired to the
    // BattleManager, so that a local player can be registered.
    Ref<BattleManager> hub = game.Spawn(R"({"base": "shell/battle_hub", "components": {"PlayerManager": {},
        "BattleManager": {"playerManager": "."}}})")
                                 ->FindComponent<BattleManager>();
    Ref<PlayerController> local;
};

// Parent 55 is the local player, so the first effect loses its network flag and its lifetime of 5
// drops to 0. Parent 77 is not the local player, so the second keeps both. Neither parent counts
// as an ally, and both effects take the enemy colour.
TEST_F(LocalPlayerEffects, OnTheLocalPlayerAnEffectIsLocalAndShortAndNeverAnAlly) {
    const Ref<VfxEffect> own = Effect(), other = Effect();
    VfxInitiationData onLocal(true, {}), elsewhere(true, {});
    onLocal.parentNetId = 55;
    elsewhere.parentNetId = 77;
    own->Init(1, onLocal);
    other->Init(2, elsewhere);
    EXPECT_FALSE(own->isNetwork);
    EXPECT_EQ(own->LifetimeLeft(), 0);
    EXPECT_TRUE(other->isNetwork);
    EXPECT_GT(other->LifetimeLeft(), 4.9f);
    const Color enemy = *ParseColor("#e2280b");
    EXPECT_EQ(own->FindComponent<ParticleEmitter>()->settings.color, enemy) << "a player is not his own ally";
    EXPECT_EQ(other->FindComponent<ParticleEmitter>()->settings.color, enemy);
}

TEST_F(LocalPlayerEffects, ATransparencyHidesThePlayerWhileItLives) {
    // The player is assembled by hand with what the veil has to hide: a skinned body, a shadow and
    // a name canvas.
    const Ref<MeshController> mesh = local->Host()->AddComponent<MeshController>();
    local->meshController = mesh;
    const Ref<SceneObject> blob = SceneObject::Create("Blob", local->Host());
    mesh->shadow = local->Host()->AddComponent<ShadowController>(
        [&](ShadowController& s) { s.shadow = blob->AddComponent<ParticleEmitter>(); });
    const Ref<Skin> skin = game.Hub().gameData->skinLibrary->InstantiateSkin(local->Host(), SkinType::PoisonMage);
    // Has to come before MeshRenderers() is read, because the renderers belong to the skin and
    // at(0) throws on an empty list.
    mesh->InitSkin(*skin);
    local->worldCanvas = SceneObject::Create("Name", local->Host());
    const Ref<SkinnedMeshRenderer> body = mesh->MeshRenderers().at(0);
    const Ref<Material> own = body->GetMaterial();

    const Ref<TransparencyVfxEffect> veil =
        game.Spawn(R"({"components": {"TransparencyVfxEffect": {"invisibleMaterials": "@materials/blended"}}})")
            ->FindComponent<TransparencyVfxEffect>();
    // Nothing in the veil's template or its data names the player, so it is set below him before
    // Init runs.
    veil->Host()->SetParent(local->Host());
    veil->Init(3, VfxInitiationData());
    EXPECT_EQ(body->GetMaterial(), Load<Material>("materials/blended"));
    // All three must be off, since one of them still showing would make the condition true.
    EXPECT_FALSE(local->isVisible || local->worldCanvas->IsActiveSelf() || mesh->shadow->IsShadowShown());
    veil->HandleDestroyVfx();
    EXPECT_EQ(body->GetMaterial(), own);
    EXPECT_TRUE(local->isVisible && local->worldCanvas->IsActiveSelf() && mesh->shadow->IsShadowShown());
}

} // namespace
} // namespace Torvane
