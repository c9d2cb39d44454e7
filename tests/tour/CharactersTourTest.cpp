/*
 * Stands mages in a row on a studio set, photographs them and checks the pictures by pixel colour.
 * The fixture's constructor opens the graphics and spawns the set and a camera that stays put, so
 * one world point falls on the same pixel in each picture of a test. Place puts the figures down,
 * and FigureColour compares a picture taken with them to one taken before, which is why the empty
 * set has to be photographed first. The second test compares materials instead of pixels.
 */
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/OutlineEffect.h"
#include "shell/data/GameData.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "vfx/outline/Outline.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// FigureColour samples 0.45 to either side of a figure, so at this distance a strip of 0.45 stays
// free between neighbouring samples. A smaller value than 0.9 would mix two mages' colours.
constexpr float Spacing = 1.35f;

// The eight mages in a row on the lawn, facing the camera, as a player would compare them.
class CharacterLineup : public testing::Test {
protected:
    CharacterLineup() {
        OpenGraphics({1280, 480});
        game.Spawn(R"({"base": "environment/studio"})");
        camera = game.Spawn(R"({"position": [0, 1.25, -8.6], "rotation": [4, 0, 0],
            "components": {"Camera": {"fieldOfView": 34, "farClip": 200}, "OutlineEffect": {}}})")
                     ->FindComponent<Camera>();
    }

    std::vector<Ref<Skin>> Place(const std::vector<SkinType>& types) {
        std::vector<Ref<Skin>> placed;
        // Centres the row on x = 0: eight figures start at -1.35 * 7 / 2 = -4.725 and end at
        // 4.725.
        const float first = -Spacing * float(types.size() - 1) / 2;
        for (size_t i = 0; i < types.size(); ++i) {
            const Ref<Skin> skin = game.Hub().gameData->skinLibrary->InstantiateSkin(nullptr, types[i]);
            // The camera stands at negative z and looks towards positive z, so the half turn shows
            // faces and not backs.
            skin->GetTransform()->SetPose({first + Spacing * float(i), 0, 0}, Euler(0, 180, 0));
            placed.push_back(skin);
        }
        return placed;
    }

    // The mean colour of the pixels of a column of the picture that differ from the backdrop behind the row.
    static Color FigureColour(const Screenshot& with, const Screenshot& without, Vector3 feet) {
        // The sampled box is 0.9 wide and runs from 0.1 to 2.1 above the feet. It is projected
        // with the camera's present pose, which must be the one both pictures were taken with.
        const Vector3 bottom = Camera::Main()->WorldToScreenPoint(feet + Vector3(-0.45f, 0.1f, 0));
        const Vector3 top = Camera::Main()->WorldToScreenPoint(feet + Vector3(0.45f, 2.1f, 0));
        Color sum(0, 0, 0, 0);
        int count = 0;
        for (float x = bottom.x; x <= top.x; x += 2)
            for (float y = bottom.y; y <= top.y; y += 2) {
                const Color pixel = with.At({x, y});
                const Color behind = without.At({x, y});
                if (std::abs(Brightness(pixel) - Brightness(behind)) + std::abs(pixel.b - behind.b) < 0.06f) continue;
                sum = sum + pixel;
                ++count;
            }
        // Alpha carries the number of differing samples, not an opacity, and the caller tests it.
        // With no such sample the zero colour is returned instead of dividing by zero.
        return count ? Color(sum.r / count, sum.g / count, sum.b / count, float(count)) : Color(0, 0, 0, 0);
    }

    TestGame game;
    Ref<Camera> camera;
};

TEST_F(CharacterLineup, EachOfTheEightIsToldApartAtAGlance) {
    game.Step(0.5f, 0.05f);
    const Screenshot empty;
    const std::vector<Ref<Skin>> mages =
        Place({SkinType::WizardAltColor0, SkinType::FrostMage, SkinType::FireMage, SkinType::EarthMage,
               SkinType::LightningMage, SkinType::PoisonMage, SkinType::ModularDude0, SkinType::ModularOld0});
    const Ref<Outline> outline = mages[2]->Host()->AddComponent<Outline>();
    game.Step(0.5f, 0.05f);
    // The outline is switched on after the component has had some frames, and needs the further
    // step below to be in the picture.
    outline->SetOutline(true);
    game.Step(0.1f, 0.05f);
    const Screenshot lineup;
    lineup.Save("tour_characters");

    std::vector<Color> colours;
    for (const Ref<Skin>& mage : mages) {
        colours.push_back(FigureColour(lineup, empty, mage->GetTransform()->Position()));
        // Samples lie two pixels apart both ways, so 300 of them stand for about 1200 pixels of
        // figure.
        EXPECT_GT(colours.back().a, 300) << EnumName(mage->type) << " stands out from the lawn";
    }
    for (size_t a = 0; a < colours.size(); ++a)
        for (size_t b = a + 1; b < colours.size(); ++b) {
            // The three channel differences are added up: 0.02, 0.03 and 0.02 make 0.07 and pass.
            // Starting b at a + 1 takes each of the 28 pairs once.
            const float apart = std::abs(colours[a].r - colours[b].r) + std::abs(colours[a].g - colours[b].g) +
                                std::abs(colours[a].b - colours[b].b);
            EXPECT_GT(apart, 0.06f) << EnumName(mages[a]->type) << " and " << EnumName(mages[b]->type);
        }

    const Color gold = camera->Host()->FindComponent<OutlineEffect>()->lineColors[0];
    const Vector3 fire = mages[2]->GetTransform()->Position();
    int lined = 0;
    // Looks for gold in two strips beside the body, 0.35 to 0.55 from its middle, where the
    // outline runs. Of some 36 rows of six points, seven hits are enough.
    for (float y = 0.2f; y < 2; y += 0.05f)
        for (float x : {-0.55f, -0.45f, -0.35f, 0.35f, 0.45f, 0.55f})
            lined += LooksLike(gold, 0.15f).Matches(lineup.AtWorld(fire + Vector3(x, y, 0)));
    EXPECT_GT(lined, 6) << "the fire mage is outlined";
}

TEST_F(CharacterLineup, VariantsOfOneModelDifferOnlyByTheirDye) {
    const std::vector<Ref<Skin>> wizards = Place(
        {SkinType::WizardAltColor0, SkinType::WizardAltColor1, SkinType::WizardAltColor2, SkinType::ModularYoung3});
    game.Step(0.5f, 0.05f);
    Screenshot().Save("tour_wizard_variants");
    // The first wizard's material is the measure for the row, so a variant that was given a
    // material of its own for its colour would fail here.
    const Ref<SkinnedMeshRenderer> first = wizards[0]->meshSkinContainer->SkinMeshRenderers().at(0);
    for (const Ref<Skin>& wizard : wizards)
        EXPECT_EQ(wizard->meshSkinContainer->SkinMeshRenderers().at(0)->GetMaterial(), first->GetMaterial());
}

} // namespace
} // namespace Torvane
