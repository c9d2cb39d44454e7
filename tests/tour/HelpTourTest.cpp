#include "actors/player/PlayerController.h"
#include "engine/input/Input.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "shell/modals/ModalManager.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/library/SpellLibrary.h"
#include "spells/weapons/SpellWeapon.h"
#include "support/HamletPair.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/choosers/WeaponUtilChooser.h"
#include "ui/hud/help/HelpScreen.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The local mage's help screen over the battle, and his choice of the utility weapon before the start.
TEST(HelpTour, TheHelpScreenTellsEachSpellAndTheUtilityIsChosenBeforeTheStart) {
    TestGame game;
    const HamletPair hamlet(game);
    ASSERT_TRUE(hamlet.ready);
    const Ref<PlayerController> mine = hamlet.mine;
    const Ref<PlayerSpellController> spells = mine->FindComponent<PlayerSpellController>();
    // A match whose tuning gives the players their weapons offers the utility too.
    spells->enableWeapon.value = true;
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    hud->FindComponent<PlayerUI>()->Init(mine);
    const std::pair<Shared<SpellSlot>, ImpactDataId> loadout[] = {
        {spells->autoAttackSpellSlot, ImpactDataId::StaticSpark},
        {spells->hunterSpellSlot, ImpactDataId::EmberTouch},
        {spells->ultimateSpellSlot, ImpactDataId::Inferno}};
    for (const auto& [slot, id] : loadout)
        slot->InsertSpell(SpellLibrary::SpawnSpell(mine->GetTransform(),
                                                   MakeShared<ImpactOwner>(mine->FindComponent<ActorEntity>()),
                                                   game.Hub().gameData->spellLibrary->FindSpellPrefab(id)));
    const Ref<PlayerManager> registry = BattleManager::instance->playerManager;
    registry->UnRegisterPlayer(mine->Actor());
    registry->RegisterLocalPlayer(mine);
    // The camera hangs from the mage's point, as in a match.
    game.Hub().cameraManager->SwitchCamera(mine->cameraSnapGroup->CurrentSnapPoint());
    game.Step(1);
    UiDriver ui;

    // The utility list offers what is not banned, and the choice fills the slot and is kept.
    ASSERT_TRUE(ui.Sees("Controls/UtilityChoice"));
    ui.Tap("Controls/UtilityChoice");
    ui.Frames(2);
    const std::vector<Ref<SpellWeaponUtil>> offered = SelectableUtilWeapons();
    const std::vector<Ref<SceneObject>> entries = hud->Child("Controls/UtilityChoice/List")->Children();
    ASSERT_EQ(entries.size(), offered.size());
    ShootAtEachRatio("tour_utility_chooser", [&] { ui.Frames(2); });
    ui.TapAt(UiRect::Of(entries.back())->ScreenRect().Center());
    ui.Frames(2);
    EXPECT_EQ(game.Hub().gameData->playerPreset.weaponUtil, offered.back()->type);
    EXPECT_EQ(spells->WeaponsUtil().at(0)->type, offered.back()->type);
    EXPECT_EQ(spells->utilSpellSlots.at(0)->spell->impactDataId, offered.back()->MainSpellId());
    EXPECT_TRUE(hud->Child("Controls/UtilityChoice/List")->Children().empty());

    // The help screen lists the spells, and tells the one under the pointer; the auto attack's comes first.
    ui.Tap("Controls/HelpButton");
    ui.Frames(2);
    const Ref<HelpScreen> help = hud->Child("Help")->FindComponent<HelpScreen>();
    ASSERT_TRUE(help->Toggled());
    EXPECT_EQ(hud->Child("Help/Window/Spells/List")->ChildCount(), 3u);
    const std::string& stats = hud->Child("Help/Window/Details/Stats")->FindComponent<Label>()->Text();
    EXPECT_EQ(stats.find("Cooldown:"), 0u) << stats;
    const std::vector<Ref<SceneObject>> shown = hud->Child("Help/Window/Spells/List")->Children();
    ui.Frames(1);
    Input::Inject(MouseMoveEvent{UiRect::Of(shown[1])->ScreenRect().Center(), {}});
    ui.Frames(2);
    EXPECT_EQ(ui.TextOf("Details/Description"), spells->hunterSpellSlot->spell->GetImpactData()->description);
    const std::string hunter = ui.TextOf("Details/Stats");
    Input::Inject(MouseMoveEvent{UiRect::Of(shown[2])->ScreenRect().Center(), {}});
    ui.Frames(2);
    EXPECT_NE(ui.TextOf("Details/Stats"), hunter);
    EXPECT_EQ(ui.TextOf("Details/Stats").find(hunter), std::string::npos) << ui.TextOf("Details/Stats");
    // A mode without a belt leaves out its heading.
    EXPECT_FALSE(hud->Child("Help/Window/Belt")->IsActiveSelf());
    // The spells of the match show on asking; outside a room there are none, and no empty wells stand for them.
    ui.Tap("Match/Show");
    ui.Frames(1);
    for (const Ref<SceneObject>& cell : hud->Child("Help/Window/Match/Grid")->Children())
        EXPECT_FALSE(cell->IsActiveSelf()) << cell->Name();
    ShootAtEachRatio("tour_help_screen", [&] { ui.Frames(2); });

    // The guide opens over it, and the help screen closes.
    ui.Tap("Buttons/Guide");
    ui.Frames(3);
    EXPECT_TRUE(hud->FindComponent<PlayerUI>()->menuManager->HelpMenuModal());
    ui.Tap("Body/Window/Close");
    ui.Frames(3);
    ui.Tap("Buttons/Close");
    ui.Frames(2);
    EXPECT_FALSE(help->Toggled());
    EXPECT_FALSE(ui.Sees("Help/Window"));
}

} // namespace
} // namespace Torvane
