/*
 * Tests three pieces of HUD feedback: the status icon that picks one effect out of several, the
 * line of short messages, and the windows that describe an item or spell. The first two are built
 * from small JSON scenes in a bare TestWorld and driven by direct calls and steps. The windows are
 * tested first as plain geometry and then with the shipped HUD and a real spell.
 */
#include "combat/effects/EffectBase.h"
#include "engine/render/Screen.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "spells/casting/Spell.h"
#include "support/TestGame.h"
#include "support/TestWorld.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/feedback/StatusBar.h"
#include "ui/hud/info/InfoMessageManager.h"
#include "ui/hud/info/InfoWindows.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A minimal effect that can be spawned, with no stats to describe. Registration makes its name
// usable in the JSON that Effect spawns.
class StatusIconProbe : public EffectBase {
public:
    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }
};
REGISTER(StatusIconProbe);

struct StatusIcon : testing::Test {
    Ref<EffectBase> Effect(int priority) {
        const Ref<EffectBase> effect =
            world.Spawn(R"({"components": {"StatusIconProbe": {}}})")->FindComponent<EffectBase>();
        effect->indicationPriority = priority;
        return effect;
    }

    TestWorld world;
    // The world is declared above the icon because members are initialised in that order, and this
    // initialiser already spawns into it.
    Ref<StatusIco> icon = world
                              .Spawn(R"({"components": {"UiRect": {}, "Canvas": {},
        "StatusIco": {"ico": "Icon", "value": "Time", "targetGraphics": ["Icon"]}},
      "children": {"Icon": {"components": {"UiRect": {}, "Image": {}}},
                   "Time": {"components": {"UiRect": {}, "Image": {}}}}})")
                              ->FindComponent<StatusIco>();
};

TEST_F(StatusIcon, TheStrongestOfferWinsAndOnATieTheLatest) {
    const Ref<EffectBase> hidden = Effect(-1), first = Effect(2), tied = Effect(2), weaker = Effect(1);
    icon->Init(hidden);
    EXPECT_FALSE(icon->IsShown());
    // A priority of 2 is shown, an equal one replaces it, and the 1 that follows is turned away.
    // The earlier offer of -1 was not shown even with nothing to compete against.
    icon->Init(first);
    icon->Init(tied);
    icon->Init(weaker);
    EXPECT_EQ(icon->ShownEffect(), tied);
    EXPECT_TRUE(icon->IsShown());
    // The first one's end no longer concerns the icon; the shown one's, with no player known, hides it.
    first->Destroyed(first);
    EXPECT_EQ(icon->ShownEffect(), tied);
    tied->Destroyed(tied);
    EXPECT_FALSE(icon->IsShown());
    EXPECT_EQ(icon->ShownEffect(), nullptr);
}

TEST(InfoLine, TheNewestMessageHoldsForItsTimeThenFadesAway) {
    TestWorld world;
    const Ref<InfoMessageManager> line =
        world
            .Spawn(R"({"components": {"UiRect": {}, "Canvas": {}, "Label": {"enabled": false},
            "InfoMessageManager": {"infoMessageText": "."}}})")
            ->FindComponent<InfoMessageManager>();
    const Ref<Label> text = line->FindComponent<Label>();
    line->ShowInfoMessage("Airdrop Started To Fall", Colors::Red);
    world.Step(1);
    line->ShowInfoMessage("Inventory is full");
    // This is 2.4 seconds after the second message but 3.4 after the first. The second call names
    // no colour, and the line keeps the red of the first because it had not faded in between.
    world.Step(2.4f);
    EXPECT_TRUE(text->IsEnabled());
    EXPECT_EQ(text->Text(), "Inventory is full");
    EXPECT_EQ(text->color, Colors::Red);
    // A hundred frames of fading, and the line is white again for the next.
    world.Step(3);
    EXPECT_FALSE(text->IsEnabled());
    EXPECT_EQ(text->color, Colors::White);
}

} // namespace
} // namespace Torvane

namespace Torvane {
namespace {

TEST(InfoWindows, AWindowGoesAboveAndLeftOfItsElementAndElsewhereWhenThatLeavesTheScreen) {
    TestWorld world;
    Screen::SetResolution(1280, 720, false);
    const Vector2 size(400, 300);
    const struct {
        Vector3 element, centre;
    } cases[] = {
        {{640, 200, 0}, {440, 390, 0}},   // above and to the left
        {{100, 200, 0}, {300, 390, 0}},   // too near the left edge: to the right
        {{640, 600, 0}, {440, 410, 0}},   // near the top: below
        {{1200, 600, 0}, {1000, 410, 0}}, // near the top right corner: below and to the left
        {{100, 600, 0}, {300, 410, 0}},   // nowhere whole: below and to the right
    };
    for (const auto& [element, centre] : cases)
        EXPECT_EQ(InfoWindowManager::PositionWindow(element, size, 40), centre) << element.x << ", " << element.y;
    EXPECT_EQ(InfoWindow::RarityName(2), "Epic");
    // A rarity without a name falls back to its number.
    EXPECT_EQ(InfoWindow::RarityName(7), "7");
}

} // namespace
} // namespace Torvane

namespace Torvane {
namespace {

TEST(InfoWindows, ASpellsWindowShowsItsNameAndRarityBesideTheElementAndTellsItsManagerWhenItGoes) {
    TestGame game;
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    const Ref<Spell> spell = Instantiate(Load<Spell>("spells/templates/mend"));
    game.Step(0.1f);
    const Ref<InfoWindowManager> windows = hud->FindComponent<PlayerUI>()->infoWindowManager;
    const Ref<InfoWindow> window = windows->SpawnInfoWindow(UiRect::Of(hud->Child("Controls/Fire")), spell, 2);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->nameText->Text().empty());
    // The angle brackets show that the name stands inside a markup tag, so the search takes in the
    // characters around it.
    EXPECT_NE(window->rarityText->Text().find(">Epic<"), std::string::npos) << window->rarityText->Text();
    EXPECT_TRUE(InfoWindowManager::CheckIfInsideScreen(window->GetTransform()->Position(),
                                                       UiRect::Of(window->Host())->ScreenRect().Size()));
    window->DestroyInfoWindow();
    // No step comes before this check, so the window must leave its manager's list during the call
    // itself.
    EXPECT_TRUE(windows->InfoWindows().empty());
}

} // namespace
} // namespace Torvane
