/*
 * Opens the shipped customisation tab and follows a choice through it: the chooser tells of the
 * mage, the player's preset takes his id and skin, and the preview on the pod, the labels and the
 * spell popup show him. The item list dresses the same preview. The last test builds its own small
 * menu instead and checks how a pod is shown, hidden and moved as the tabs change.
 */
#include "actors/characters/Character.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "shell/data/GameData.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "ui/menus/customization/CharacterChooser.h"
#include "ui/menus/customization/ItemsPanel.h"
#include "ui/menus/customization/SkinPreview.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped customisation tab on its own, for a player whose stored mage is the one given.
struct Customization : testing::Test {
    // The order matters. The preset is written before the tab exists, so the chooser finds the
    // stored mage, and the listener is added before the first step, because the stored mage is
    // told of during that step.
    void Open(CharacterId stored) {
        game.Hub().gameData->playerPreset.characterId = stored;
        tab = Instantiate(Load<SceneObject>("ui/menus/customization"));
        chooser = tab->Child("Hero/Roster")->FindComponent<CharacterChooser>();
        preview = tab->FindComponent<SkinPreview>();
        chooser->OnCharacterChanged.Add([this](Ref<Character> character) { changes.push_back(character); });
        game.Step(0.1f);
    }
    std::string TextOf(const std::string& path) const { return tab->Child(path)->FindComponent<Label>()->Text(); }
    const std::vector<Ref<Skin>>& Skins() const { return game.Hub().gameData->skinLibrary->skins; }

    TestGame game;
    Ref<SceneObject> tab;
    Ref<CharacterChooser> chooser;
    Ref<SkinPreview> preview;
    // Holds the mages told of by the chooser in order, repeats included.
    std::vector<Ref<Character>> changes;
};

TEST_F(Customization, AStoredMageThatNoneIsChoosesNothingUntilOneIsClicked) {
    // No mage has the id 200, so nothing is told and both the chooser and the preview stay empty.
    Open(CharacterId(200));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(chooser->CurrentCharacter());
    EXPECT_FALSE(preview->CurrentSkinObject());
    const Ref<CharacterButton> button = chooser->Buttons().at(2);
    button->OnClick();
    // A second click on the same mage is told again, which is why two changes are counted.
    button->OnClick();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], button->GetCharacter());
    EXPECT_EQ(game.Hub().gameData->playerPreset.characterId, button->GetCharacter()->characterId);
    // The first spell is the one told of.
    const Shared<ImpactData> first = tab->Child("Hero/Spells/First")->FindComponent<LobbySpellView>()->SpellData();
    ASSERT_TRUE(first);
    EXPECT_EQ(TextOf("Hero/Popup/Name"), first->name);
    EXPECT_EQ(TextOf("Hero/About/Name"), button->GetCharacter()->GetName());
}

TEST_F(Customization, TheStoredMageStandsOnThePodInHisSkinAndThePagesWrapRound) {
    Open(CharacterId::Fire);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(preview->CurrentModel()->type, changes[0]->skinToSpawn);
    EXPECT_EQ(game.Hub().gameData->playerPreset.skin, changes[0]->skinToSpawn);
    // The label shows the health at level 0, rounded to the nearest whole number and not cut.
    EXPECT_EQ(TextOf("Hero/Health/Value"), std::to_string(int(std::lround(changes[0]->health.GetLeveledValue(0)))));
    // A mage whose skin no skin has wears the first.
    const Ref<Character> odd = Instantiate(changes[0]);
    // Set on a copy, so the loaded mage keeps his own skin. No skin in the library has the type
    // 250, so the preview falls back to index 0.
    odd->skinToSpawn = SkinType(250);
    chooser->SetCharacter(nullptr, odd);
    EXPECT_EQ(preview->CurrentSkinIndex(), 0);
    // One step back from index 0 lands on the last skin, and one step forward from there returns
    // to the first.
    preview->PrevModel();
    EXPECT_EQ(preview->CurrentSkinIndex(), int(Skins().size()) - 1);
    EXPECT_EQ(preview->CurrentModel(), Skins().back());
    preview->NextModel();
    EXPECT_EQ(preview->CurrentModel(), Skins().front());
}

TEST_F(Customization, AChosenItemStaysGreenUntilAnotherIsChosen) {
    Open(CharacterId::Frost);
    const Ref<ItemsPanel> panel = tab->Child("Loadout")->FindComponent<ItemsPanel>();
    EXPECT_EQ(panel->CurrentItemPanel(), ItemPanelType::Fatality);
    // The loadout opens on the fatalities, so the skins have to be asked for before their items
    // can be counted.
    panel->ShowBodyPanel();
    game.Step(0.1f);
    const std::vector<Ref<SceneObject>> items = tab->Child("Loadout/List/View/Content")->Children();
    // There is one item for each skin, in the library's order, which is why item 3 below puts on
    // skin 3.
    ASSERT_EQ(items.size(), Skins().size());
    const auto item = [&](size_t i) { return items[i]->FindComponent<ShopItem>(); };
    const auto plate = [&](size_t i) { return items[i]->FindComponent<Image>()->color; };
    const Color green = ColorFromBytes(0, 255, 55, 255);
    item(1)->Select();
    // Choosing the chosen item again must leave it chosen and not turn it off.
    item(1)->Select();
    EXPECT_EQ(plate(1), green);
    EXPECT_EQ(panel->SelectedShopItem(), item(1));
    item(3)->Select();
    // Only one plate is green at a time: the item chosen before goes back to white.
    EXPECT_EQ(plate(1), Color(1, 1, 1, 1));
    EXPECT_EQ(plate(3), green);
    EXPECT_EQ(preview->CurrentModel(), Skins()[3]);
    EXPECT_EQ(TextOf("Loadout/List/View/Content/" + items[3]->Name() + "/Price/Text"), "150");
}

// The pod on each tab: where it has an entry, shown or hidden and moved there; elsewhere hidden.
TEST(SkinPod, FollowsTheTabsAndRefusesARepeatedEntry) {
    TestGame game;
    // Announced before the spawn, because the repeated entry is met as the pod starts. The first
    // MainMenu entry is the one that counts, so the pod is visible below although the second would
    // hide it.
    ExpectError("Tab type MainMenu is already exist in current visibility params!");
    const Ref<SceneObject> menu = game.Spawn(R"({"children": {
        "Pod": {"position": [5, 2, 5], "components": {"SkinPodSwitcher": {"tabController": "../Menu", "visibilityParams": [
            {"tabType": "MainMenu", "isVisible": true, "xzOffset": [-1, 3]},
            {"tabType": "MainMenu", "isVisible": false},
            {"tabType": "Settings", "isVisible": false}]}}},
        "Menu": {"components": {"UiRect": {}, "Canvas": {}, "TabController": {"tabs": ["Main", "Settings", "Rooms"]}},
          "children": {
            "Main": {"components": {"UiRect": {}, "Canvas": {}, "Tab": {"type": "MainMenu"}}},
            "Settings": {"components": {"UiRect": {}, "Canvas": {}, "Tab": {"type": "Settings"}}},
            "Rooms": {"components": {"UiRect": {}, "Canvas": {}, "Tab": {"type": "SessionSearch"}}}}}}})");
    const Ref<SceneObject> pod = menu->Child("Pod");
    const Ref<TabController> tabs = menu->Child("Menu")->FindComponent<TabController>();
    EXPECT_TRUE(pod->IsActiveSelf());
    // The entry's two numbers become x and z themselves and the height stays: (5, 2, 5) with [-1,
    // 3] gives (-1, 2, 3). Added to the old place they would have given 4 and 8.
    EXPECT_EQ(pod->GetTransform()->Position(), Vector3(-1, 2, 3));
    tabs->SwitchTab(TabType::Settings);
    EXPECT_FALSE(pod->IsActiveSelf());
    tabs->SwitchTab(TabType::MainMenu);
    EXPECT_TRUE(pod->IsActiveSelf());
    // The pod was shown again just before, so its hiding here comes from this tab, which has no
    // entry, and is not left over from Settings.
    tabs->SwitchTab(TabType::SessionSearch);
    EXPECT_FALSE(pod->IsActiveSelf());
}

} // namespace
} // namespace Torvane
