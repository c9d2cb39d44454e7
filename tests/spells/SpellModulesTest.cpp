/*
 * Builds small spells from JSON templates and checks their modules one at a time: direction
 * finders, aimers, marker controllers, camera zoom and projectile choice. The fixture owns a game
 * and a caster; Make hangs a spell on that caster and Run moves time on in fixed steps, so a test
 * sets up its scene, steps the game where time matters, and then queries the module directly. The
 * last test does without the fixture and drives a shield's fade in a game of its own.
 */
#include "actors/ActorEntity.h"
#include "actors/input/InputManager.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/render/components/Renderer.h"
#include "foundation/ids/CustomParameters.h"
#include "net/replication/objects/NetworkView.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "spells/aiming/AreaTargetAimers.h"
#include "spells/aiming/EnvironmentAimers.h"
#include "spells/casting/Spell.h"
#include "spells/direction/ProjectileSpawnDirectionFinder.h"
#include "spells/modules/SpawnModules.h"
#include "spells/projectors/ProjectorController.h"
#include "spells/projectors/SpellProjector.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

class SpellModules : public testing::Test {
protected:
    SpellModules() {
        AllowError("is not Initiated in network");
        InputManager::SwitchLayer(InputLayerId::Battle);
    }

    // A ready spell of the caster with these further components.
    Ref<Spell> Make(const std::string& components, const std::string& preparation = R"({"preparationDuration": 1})") {
        // The components text lands right after the Reload object, so it has to begin with a comma
        // and leave the closing braces to this function. The preparation text replaces the whole
        // Preparation object.
        const Ref<SceneObject> object = Instantiate(
            game.Template(R"({"name": "probe", "components": {"Spell": {}, "Readiness": {}, "Preparation": )" +
                          preparation + R"(, "Execution": {"executionDuration": 0.1}, "Reload": {"cooldown": 0.1})" +
                          components + "}}"),
            caster);
        const Ref<Spell> made = object->FindComponent<Spell>();
        made->Init(MakeShared<ImpactOwner>(caster->FindComponent<ActorEntity>()));
        // Longer than the 0.1 second cooldown, so that the spell can be cast as soon as it is
        // returned.
        Run(0.2f);
        return made;
    }
    void Run(float seconds) {
        // Repeated subtraction leaves a tiny remainder, and the threshold keeps that from costing
        // an extra step. A time that is no multiple of the step is rounded up: 0.05 runs three
        // steps.
        for (; seconds > 0.0001f; seconds -= 0.02f) game.Step(0.02f);
    }
    Ref<EffectReceiver> Dummy(Vector3 position) {
        const Ref<SceneObject> dummy = Instantiate(Load<SceneObject>("net/objects/dummy"), position, {});
        return dummy->FindComponent<EffectReceiver>();
    }

    // Declared before the caster, whose initialiser already spawns through it.
    TestGame game;
    Ref<SceneObject> caster = game.Spawn(R"({"components": {"ActorEntity": {}, "EffectReceiver": {}}})");
};

TEST_F(SpellModules, AFanFollowsItsPatternAcrossShotsAndSkipsWhatIsNoDirection) {
    // A part picks one of three directions: 1 is ten degrees left, 2 straight ahead, 3 ten degrees
    // right. The fourth shot of 1/2/3 starts over at -10, and 3/x/1 behaves as 3/1.
    const struct {
        std::string pattern;
        std::vector<float> yaws;
    } cases[] = {{"1/2/3", {-10, 0, 10, -10}}, {"2/2/1", {0, 0, 0}}, {"", {0, 0}}, {"3/x/1", {10, -10, 10}}};
    for (const auto& [pattern, yaws] : cases) {
        const Ref<Spell> spell =
            Make(R"(, "TriangleProjectileSpawnDirectionFinder": {"shootingPaternString": ")" + pattern + "\"}");
        const Ref<ProjectileSpawnDirectionFinder> finder =
            spell->FindComponent<TriangleProjectileSpawnDirectionFinder>();
        std::vector<float> fired;
        for (size_t shot = 0; shot < yaws.size(); ++shot) {
            // Each call moves on to the next part of the pattern, so it is made exactly once per
            // shot.
            const Vector3 direction = finder->CalculateProjectileDirection();
            // Rounded to whole degrees so that the lists can be compared exactly.
            fired.push_back(std::round(SignedAngle(Directions::Forward, direction, Directions::Up)));
        }
        EXPECT_EQ(fired, yaws) << pattern;
        // The bad part is reported once, although the third shot has gone round the pattern again.
        EXPECT_EQ(CountLogged("has a part \"x\" that is no direction"), pattern == "3/x/1" ? 1 : 0) << pattern;
    }
}

TEST_F(SpellModules, ARingOfFourStartsAtTheCastersRightAndGoesClockwise) {
    const Ref<Spell> spell = Make(R"(, "RadialPointsEnvironmentAimer": {"radius": 2, "pointsCount": 4})");
    // Turned after the spell is made, so the points must follow the caster's rotation at the time
    // of the query.
    caster->GetTransform()->SetRotation(Euler(0, 90, 0));
    const Vector3 centre = spell->CastPoint();
    std::vector<Vector3> offsets;
    for (const Vector3& point : spell->FindComponent<RadialPointsEnvironmentAimer>()->GetPoints())
        offsets.push_back(glm::round(point - centre));
    // Facing world right, the caster's right is world back.
    EXPECT_THAT(offsets,
                testing::ElementsAre(Vector3(0, 0, -2), Vector3(-2, 0, 0), Vector3(0, 0, 2), Vector3(2, 0, 0)));
}

TEST_F(SpellModules, AConeFindsTheFoesAheadNearestFirstAndOneBoxSpansItsWholeLength) {
    for (const int boxes : {5, 1}) {
        const Ref<Spell> spell = Make(R"(, "ConeAoeTargetAimer": {"range": 10, "width": 5, "startingWidth": 3,
                                      "boxsCount": )" +
                                      std::to_string(boxes) + "}");
        // The far dummy is made first, so a nearest-first result cannot come from the order of
        // creation. The one aside stands 6 off the axis, more than the cone's full width of 5.
        const Ref<EffectReceiver> far = Dummy({0, 0, 8}), near = Dummy({0, 0, 2});
        const Ref<EffectReceiver> behind = Dummy({0, 0, -3}), aside = Dummy({6, 0, 4});
        Run(0.05f);
        const std::vector<Ref<EffectReceiver>> found = spell->FindComponent<ConeAoeTargetAimer>()->GetTargets();
        // Within one box the overlap's own order holds.
        if (boxes > 1)
            EXPECT_THAT(found, testing::ElementsAre(near, far));
        else
            EXPECT_THAT(found, testing::UnorderedElementsAre(near, far));
        // The next round uses the same places and expects exactly two finds, so this round's
        // dummies have to go.
        for (const Ref<EffectReceiver>& dummy : {far, near, behind, aside}) dummy->Host()->DestroyNow();
    }
}

TEST_F(SpellModules, APreparationShowsOneMarkerWhichGoesWhenItEnds) {
    const Ref<Spell> spell = Make(R"(, "SphereAoeTargetAimer": {"aoeRadius": 3},
        "SphereAoeTargetProjectorController": {"spellProjectorPrefab": "@spells/projectors/circle"})");
    const Ref<ProjectorController> controller = spell->FindComponent<ProjectorController>();
    int spawned = 0, destroyed = 0;
    controller->OnProjectorSpawned.Add(controller, [&](Ref<SpellProjector>, Vector3, Quaternion) { ++spawned; });
    controller->OnProjectorDestroyed.Add(controller, [&] { ++destroyed; });

    spell->SendControlSignal(SpellControlSignal::KeyDown);
    ASSERT_TRUE(controller->spawnedSpellProjector);
    // Kept to the end of the test, where it must read as empty because the marker it refers to was
    // destroyed.
    const Ref<SpellProjector> first = controller->spawnedSpellProjector;
    // The marker takes its size from the aimer's aoeRadius of 3.
    EXPECT_EQ(controller->spawnedSpellProjector->projector->orthographicSize, 3);
    spell->CancelCasting(false);
    // Cancelling again with nothing being cast must not announce a second destruction.
    spell->CancelCasting(false);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(controller->spawnedSpellProjector);

    // No time passes since the cancel, so a cancelled preparation has to leave the spell ready at
    // once.
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    // Outlasts the 1 second preparation and the 0.1 second execution, so this time the marker goes
    // by the natural end of the cast.
    Run(1.2f);
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(first);
}

// A spell that zooms in as it is aimed zooms the camera of the player who casts it; a bot that casts it on the host
// leaves the host's camera as it is.
TEST_F(SpellModules, OnlyAPlayersOwnAimingZoomsTheCamera) {
    Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
    game.Step(0.02f);
    const Ref<Camera> camera = game.Hub().cameraManager->GetCamera();
    camera->fieldOfView = 60;
    // The bot goes first because it must find the camera still at 60; the player's round then
    // changes it.
    for (const bool bot : {true, false}) {
        // Replaces the fixture's caster, since Make attaches the spell to whatever that member
        // holds.
        caster = game.Spawn(R"({"components": {"NetworkView": {}, "ActorEntity": {}, "EffectReceiver": {}}})");
        // Marked as a bot before the spell is made and cast, so the mark is already there when the
        // zoom logic runs.
        if (bot)
            caster->FindComponent<NetworkView>()->SetCustomParameters({{ByteKey(ActorSpawnParameter::IsBot), true}});
        const Ref<Spell> spell = Make(R"(, "CameraZoomLogic": {"zoomFov": 40, "zoomSpeed": 8})",
                                      R"({"preparationDuration": 1, "executionLogic": [":CameraZoomLogic"]})");
        spell->SendControlSignal(SpellControlSignal::KeyDown);
        Run(0.5f);
        if (bot)
            EXPECT_EQ(camera->fieldOfView, 60);
        else
            EXPECT_LT(camera->fieldOfView, 50);
    }
}

TEST_F(SpellModules, ALineMarkerStretchesAheadOfItsOrigin) {
    const Ref<SpellProjector> line = Instantiate(Load<SpellProjector>("spells/projectors/line"));
    line->UpdateRadius(2);
    line->UpdateLength(10);
    EXPECT_FLOAT_EQ(line->projector->aspectRatio, 2.5f);
    EXPECT_EQ(line->projector->GetTransform()->LocalPosition(), Vector3(0, 5, 0));
}

TEST_F(SpellModules, AnArrayFiresItsTemplatesInTurnAndACritFollowsItsChance) {
    // The # suffixes keep the JSON keys apart where one component type occurs more than once.
    // Chances of 0 and 1 take the luck out of the outcome.
    const Ref<Spell> spell =
        Make(R"(, "ProjectilesArraySpawn": {"projectilePrefabList": ["@projectiles/templates/fireball",
        "@projectiles/templates/frost_shard", "@projectiles/templates/dark_orb"]},
        "CriticalProjectileSpawn#never": {"projectilePrefab": "@projectiles/templates/fireball",
                                          "critProjectilePrefab": "@projectiles/templates/dark_orb", "critChance": 0},
        "CriticalProjectileSpawn#always": {"projectilePrefab": "@projectiles/templates/fireball",
                                           "critProjectilePrefab": "@projectiles/templates/dark_orb", "critChance": 1},
        "ProjectilesArraySpawn#empty": {})");
    const Ref<ProjectilesArraySpawn> array = spell->FindComponent<ProjectilesArraySpawn>();
    std::vector<std::string> fired;
    for (int shot = 0; shot < 4; ++shot) fired.push_back(array->ProjectilePrefabToSpawn()->Host()->Name());
    EXPECT_THAT(fired, testing::ElementsAre("Fireball", "FrostShard", "DarkOrb", "Fireball"));
    // Components come back in the order of the template, so the first is the one that never crits;
    // the same order makes the empty array the last of its kind below.
    const std::vector<Ref<CriticalProjectileSpawn>> crits = spell->FindComponents<CriticalProjectileSpawn>();
    ASSERT_EQ(crits.size(), 2u);
    EXPECT_EQ(crits[0]->ProjectilePrefabToSpawn()->Host()->Name(), "Fireball");
    EXPECT_EQ(crits[1]->ProjectilePrefabToSpawn()->Host()->Name(), "DarkOrb");
    // Nothing to fire is no fault.
    EXPECT_FALSE(spell->FindComponents<ProjectilesArraySpawn>().back()->ProjectilePrefabToSpawn());
}

TEST_F(SpellModules, TheDraggedDistanceStaysWithinItsBoundsAndAFarForcedTargetMeetsTheRangesEnd) {
    const Ref<Spell> spell = Make(R"(, "AdjustableDistanceEnvironmentAimer": {"range": 10, "minimumDistance": 3})");
    // The box is 1 high and centred at -0.5, which puts its top at height 0.
    const Ref<SceneObject> ground = game.Spawn(
        R"({"layer": "Terrain", "position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [100, 1, 100]}}})");
    const Ref<AdjustableDistanceEnvironmentAimer> aimer = spell->FindComponent<AdjustableDistanceEnvironmentAimer>();
    // The share is taken of the whole range and then held between the bounds: 0 gives 0, raised to
    // 3; 0.5 gives 5; 2 would give 20 and is cut to 10.
    for (const auto& [percent, distance] : std::vector<std::pair<float, float>>{{0, 3}, {0.5f, 5}, {2, 10}}) {
        aimer->SetDistance01(percent);
        EXPECT_FLOAT_EQ(aimer->currentDistance, distance) << percent;
    }
    // The target is 30 away and 1 above the ground; the point must stop at 10 in its direction and
    // lie on the ground, not at the target's height.
    aimer->SetForceTarget(Dummy({0, 1, 30}));
    Run(0.05f);
    const Vector3 point = aimer->GetPoint();
    EXPECT_NEAR(point.z, 10, 0.01f);
    EXPECT_NEAR(point.y, 0, 0.01f);
    ground->DestroyNow();
}

// The aegis dome stands while its life lasts and thins away to nothing in its last moments.
TEST(ArcShield, TheDomeFadesOutAsItsLifeEnds) {
    TestGame game;
    const Ref<SceneObject> shield = Instantiate(Load<SceneObject>("spawnables/arc_shield"));
    const Ref<SpawnableObject> spawnable = shield->FindComponent<SpawnableObject>();
    const Ref<Renderer> dome = shield->Child("Dome")->FindComponent<Renderer>();
    ASSERT_TRUE(dome);
    // Set before Spawned is called by hand, so that the life counts down from 1 second. At half a
    // second left the dome is still opaque; the fade fits into what remains.
    spawnable->lifeTimeLeft = 1;
    spawnable->Spawned(spawnable);
    game.Step(0.5f);
    EXPECT_FLOAT_EQ(dome->tint.a, 1) << "it stands until its fade";
    game.Step(0.5f);
    EXPECT_LT(dome->tint.a, 0.05f) << "it has faded";
}

} // namespace
} // namespace Torvane
