/*
 * Photographs visual effects on a studio set and checks that they can be seen, by counting the
 * points that differ from a picture taken beforehand. Each test sets up the scene, lets it settle,
 * takes the first picture, adds what is to be shown, steps on and takes the second. Camera and
 * scenery must not change between the two, since ChangedPoints can't tell such a change from an
 * effect. The saved pictures are there to be looked at as well.
 */
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxManager.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// How many points of an upright panel, a tenth of a unit apart, look different in two pictures.
int ChangedPoints(const Screenshot& shown, const Screenshot& before, Vector3 foot, float halfWidth, float height) {
    int changed = 0;
    // Both edges are included, up to rounding: a half width of 0.5 and a height of 3.4 give about
    // 11 by 35 points, so a limit of 40 asks for roughly a tenth of them.
    for (float dx = -halfWidth; dx <= halfWidth; dx += 0.1f)
        for (float dy = 0; dy <= height; dy += 0.1f) {
            const Color a = shown.AtWorld(foot + Vector3(dx, dy, 0)), b = before.AtWorld(foot + Vector3(dx, dy, 0));
            // The comparison is made after the three differences are summed, and its result adds 0
            // or 1. Differences of 0.1, 0.04 and 0.02 make 0.16 and count.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
        }
    return changed;
}

// Each element's cast flash, impact and trail in a column, as they look a moment after they began.
TEST(EffectsTour, EachElementHasItsOwnColourAndShape) {
    TestGame game;
    OpenGraphics({1280, 560});
    Studio(game, {0, 2.2f, -10.5f}, {6, 0, 0}, 40);
    // The effects are spawned through this hub's manager. It is created before the empty picture,
    // so that whatever it brings along is in both.
    const Ref<BattleManager> hub = Instantiate(Load<BattleManager>("shell/battle_hub"));
    game.Step(0.1f, 0.05f);
    const Screenshot empty;

    const char* elements[] = {"frost", "fire", "earth", "lightning", "poison", "vampiric", "arcane"};
    std::vector<Vector3> places;
    std::vector<Ref<VfxEffect>> trails;
    for (int i = 0; i < 7; ++i) {
        // Seven columns, 1.8 apart, from -5.4 to 5.4 with the fourth in the middle.
        const float x = (float(i) - 3) * 1.8f;
        const auto spawn = [&](const char* kind, Vector3 at) {
            VfxPreset preset;
            // The name is put together from element and kind, as in vfx/frost/cast.
            preset.vfxPrefab = Load<VfxEffect>(std::string("vfx/") + elements[i] + "/" + kind);
            return hub->vfxManager->SpawnVfx(preset, at, {}, Vector3(1), nullptr, {});
        };
        spawn("cast", {x, 3.4f, 0});
        spawn("impact", {x, 0.6f, 0});
        trails.push_back(spawn("trail", {x - 0.6f, 2.2f, 0}));
        places.push_back({x, 0.6f, 0});
    }
    // A trail needs movement to draw, so it is carried along between frames: six moves of 0.2 take
    // it from 0.6 left of its column to 0.6 right of it. The picture then comes about 0.29 seconds
    // after the effects began.
    for (int step = 1; step <= 6; ++step) {
        for (const Ref<VfxEffect>& trail : trails)
            trail->GetTransform()->SetPosition(trail->GetTransform()->Position() + Vector3(0.2f, 0, 0));
        game.Step(0.04f, 0.04f);
    }
    game.Step(0.05f, 0.05f);
    const Screenshot shown;
    shown.Save("tour_effects");
    // One panel, from 0.6 to 4 above the ground, covers impact, trail and cast together, so the
    // count is for the column as a whole and not for each of the three.
    for (const Vector3& place : places)
        EXPECT_GT(ChangedPoints(shown, empty, place, 0.5f, 3.4f), 40) << ToString(place);
}

// What an effect shows on the one who carries it, seven mages a picture, where each sits on a body.
TEST(EffectsTour, EachStatusReadsAtAGlanceOnTheOneWhoCarriesIt) {
    // The height is measured from the mage's feet: 0 lies on the ground, 1 at the middle of the
    // body and about 2 over the head.
    struct Status {
        const char* name;
        float height;
    };
    // A row may hold at most seven entries, as entry i is put on mage i. The last has six and
    // leaves the seventh mage bare.
    const std::vector<std::vector<Status>> rows = {
        {{"stun", 1.95f},
         {"silence", 2.05f},
         {"chill", 0},
         {"ice_block", 1},
         {"root", 0},
         {"poison", 1},
         {"burning", 1}},
        {{"shield", 1},
         {"golden_shell", 1},
         {"immunity", 1},
         {"fire_shell", 1},
         {"reflection", 1},
         {"vulnerability", 1},
         {"stone_skin", 1}},
        {{"haste", 0}, {"heal_glow", 0}, {"dash", 1}, {"tornado", 0}, {"vampiric", 1}, {"enrage", 0}, {"bush", 1}},
        {{"knock", 0}, {"cleanse", 0.2f}, {"charge", 1}, {"vanish", 1}, {"heal_burst", 0}, {"xray", 1.8f}}};
    TestGame game;
    OpenGraphics({1280, 480});
    Studio(game, {0, 1.3f, -9.2f}, {4, 0, 0}, 34);
    const Ref<BattleManager> hub = Instantiate(Load<BattleManager>("shell/battle_hub"));
    std::vector<Ref<Skin>> mages;
    for (int i = 0; i < 7; ++i) {
        mages.push_back(game.Hub().gameData->skinLibrary->InstantiateSkin(nullptr, SkinType::WizardAltColor0));
        // At 1.5 apart, the panels of 1.4 checked below don't reach into each other, so one mage's
        // effect isn't counted for his neighbour.
        mages.back()->GetTransform()->SetPose({(float(i) - 3) * 1.5f, 0, 0}, Euler(0, 180, 0));
    }
    game.Step(0.5f, 0.05f);
    // Serves all the rows, which is why each must be cleared away before the next is shown.
    const Screenshot plain;
    for (size_t row = 0; row < rows.size(); ++row) {
        std::vector<Ref<VfxEffect>> shown;
        for (size_t i = 0; i < rows[row].size(); ++i) {
            VfxPreset preset;
            preset.vfxPrefab = Load<VfxEffect>(std::string("vfx/status/") + rows[row][i].name);
            const Vector3 at = mages[i]->GetTransform()->Position() + Vector3(0, rows[row][i].height, 0);
            shown.push_back(hub->vfxManager->SpawnVfx(preset, at, {}, Vector3(1), nullptr, {}));
        }
        // The lasting ones once they have built up; the last row holds the bursts of a moment.
        game.Step(row + 1 < rows.size() ? 1.f : 0.3f, 0.05f);
        const Screenshot picture;
        picture.Save("tour_status_" + std::to_string(row + 1));
        for (size_t i = 0; i < rows[row].size(); ++i)
            EXPECT_GT(ChangedPoints(picture, plain, mages[i]->GetTransform()->Position(), 0.7f, 2.4f), 20)
                << rows[row][i].name << " shows";
        // An effect may be over by now, so its reference is tested before it is told to end.
        for (const Ref<VfxEffect>& effect : shown)
            if (effect) effect->DestroyVfx();
        // Gives the removed effects time to go. What was left of them would count as a change in
        // the next row.
        game.Step(0.1f, 0.05f);
    }
}

// The heal point, the charge point and the ember pit side by side, as a player walking up to them sees them.
TEST(EffectsTour, ThePointsAndThePitReadFromAfar) {
    TestGame game;
    OpenGraphics({1280, 480});
    Studio(game, {0, 3.2f, -11}, {12, 0, 0}, 40);
    Instantiate(Load<BattleManager>("shell/battle_hub"));
    game.Step(0.3f, 0.05f);
    const Screenshot empty;
    const char* spots[] = {"effects/points/heal_point", "effects/points/charge_point", "effects/hit_boxes/ember_pit"};
    std::vector<Vector3> places;
    for (int i = 0; i < 3; ++i) {
        // The three stand at x = -4.5, 0 and 4.5, far enough apart for panels two units wide.
        places.push_back({(float(i) - 1) * 4.5f, 0, 0});
        const Ref<SceneObject> spot = Instantiate(Load<SceneObject>(spots[i]));
        spot->GetTransform()->SetPose(places.back(), Euler(0, 180, 0));
    }
    game.Step(1, 0.05f);
    const Screenshot shown;
    shown.Save("tour_points");
    for (const Vector3& place : places) EXPECT_GT(ChangedPoints(shown, empty, place, 1, 1.6f), 40) << ToString(place);
}

// A mage behind a wall as one who carries an x-ray sees it: a violet silhouette where the wall hides it.
TEST(EffectsTour, AnXRayShowsAPlayerThroughAWall) {
    TestGame game;
    OpenGraphics({960, 540});
    Studio(game, {-1, 1.6f, -7}, {6, 0, 0}, 40);
    // The wall at z = -2 stands between the camera at z = -7 and the mage at z = 0.
    game.Spawn(R"({"base": "props/wall", "position": [0, 0, -2]})");
    const Ref<Skin> mage = game.Hub().gameData->skinLibrary->InstantiateSkin(nullptr, SkinType::WizardAltColor0);
    mage->GetTransform()->SetPose({-1, 0, 0}, Euler(0, 180, 0));
    game.Step(0.5f, 0.05f);
    // The mage is already behind the wall here, so the added material is what makes the difference
    // in the second picture.
    const Screenshot hidden;
    const Ref<Material> xRay = Load<Material>("materials/x_ray");
    for (const Ref<SkinnedMeshRenderer>& renderer : mage->Host()->FindAllInChildren<SkinnedMeshRenderer>()) {
        std::vector<Ref<Material>> materials = renderer->Materials();
        // Added to the materials the renderer has, so the mage keeps his usual look and the
        // silhouette is drawn besides.
        materials.push_back(xRay);
        renderer->SetMaterials(materials);
    }
    game.Step(0.1f, 0.05f);
    const Screenshot seen;
    seen.Save("tour_x_ray");
    // The panel stands just before the wall, 4.4 from the camera, while the mage is 7 away. Seen
    // from the camera's height of 1.6, its span from 0.6 to 2.2 covers the mage from about 0 to
    // 2.5, his whole figure. More than 40 of some 119 points must change.
    EXPECT_GT(ChangedPoints(seen, hidden, {-1, 0.6f, -2.6f}, 0.3f, 1.6f), 40) << "the silhouette shows on the wall";
}

} // namespace
} // namespace Torvane
