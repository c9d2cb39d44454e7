/*
 * Fills a scrolling list with skins or finishing moves and lets the player pick one, and offers a
 * similar choice for the utility weapon. Showing a list empties the old one, copies a template for
 * each library entry and subscribes SelectItem to it. A picked item first writes its type to the
 * player's preset, then raises OnSelect, through which the panel deselects the previous item, and
 * last paints itself green. The weapon chooser stands apart: it keeps its own list of weapons and
 * picks by position in it.
 */
#include "ui/menus/customization/ItemsPanel.h"

#include "combat/fatality/Fatality.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "shell/data/GameData.h"
#include "spells/weapons/SpellWeapon.h"
#include "ui/hud/choosers/WeaponUtilChooser.h"
#include "ui/menus/customization/SkinPreview.h"
#include "visuals/skins/Skin.h"

#include <fmt/core.h>

namespace Torvane {

REGISTER(ShopItem);
REGISTER(ShopItemSkin);
REGISTER(ShopItemFatality);
REGISTER(ItemsPanel);
REGISTER(WeaponUtilChooserMainMenu);

void ShopItem::Describe(Fields& f) {
    f("onSelect", OnSelect);
    f("onDeselect", OnDeselect);
    f("bgImage", bgImage);
    f("itemImage", itemImage);
    f("priceText", priceText);
}

void ShopItem::DescribeOperations(Operations& op) {
    op("Select", &ShopItem::Select);
    op("Deselect", &ShopItem::Deselect);
}

void ShopItem::Init(Ref<Texture> sprite, int itemPrice, Ref<ItemsPanel> panel, int type) {
    if (itemImage) itemImage->sprite = sprite;
    Init(itemPrice, panel, type);
}

void ShopItem::Init(int itemPrice, Ref<ItemsPanel> panel, int type) {
    price = itemPrice;
    itemsPanel = panel;
    itemPanelType = type;
    if (priceText) priceText->SetText(fmt::format("{0}", price));
}

void ShopItem::Select() {
    // The event comes before the colour because SelectItem, listening, deselects the previous
    // item, which may be this one. On a second click the plate turns white and then green; in the
    // reverse order it would stay white.
    OnSelect(this);
    if (bgImage) bgImage->color = ColorFromBytes(0, 255, 55, 255);
}

void ShopItem::Deselect() {
    OnDeselect(this);
    if (bgImage) bgImage->color = Color(1, 1, 1, 1);
}

void ShopItemSkin::Init(Ref<Skin> shown, Ref<Texture> sprite, int itemPrice, Ref<ItemsPanel> panel, int type) {
    skin = shown;
    // Looked up once, at Init. It may be null, and Select then stores the skin without showing it.
    skinPreview = SceneObject::FindInScenes<SkinPreview>();
    ShopItem::Init(sprite, itemPrice, panel, type);
}

void ShopItemSkin::Select() {
    if (skin) {
        if (const Ref<GameData> data = GameData::Current()) data->playerPreset.skin = skin->type;
        if (skinPreview) skinPreview->ChangeModel(skin);
    }
    ShopItem::Select();
}

void ShopItemFatality::Select() {
    // An item without a finishing move still takes the highlight but leaves the preset alone.
    if (fatality)
        if (const Ref<GameData> data = GameData::Current()) data->playerPreset.fatalityType = fatality->type;
    ShopItem::Select();
}

void ItemsPanel::Describe(Fields& f) {
    f("scrollViewContent", scrollViewContent);
    f("shopItemSkin", shopItemSkin);
    f("shopItemFatality", shopItemFatality);
    f("testSprite", testSprite);
}

void ItemsPanel::DescribeOperations(Operations& op) {
    op("SwitchTo", &ItemsPanel::SwitchTo);
    op("ShowBodyPanel", &ItemsPanel::ShowBodyPanel);
    op("ShowFatalityPanel", &ItemsPanel::ShowFatalityPanel);
    op("ShowSpawnPanel", &ItemsPanel::ShowSpawnPanel);
    op("ShowBackPanel", &ItemsPanel::ShowBackPanel);
    op("ClearContent", &ItemsPanel::ClearContent);
}

void ItemsPanel::WhenStarted() { ShowFatalityPanel(); }

void ItemsPanel::SwitchTo(int type) {
    switch (ItemPanelType(type)) {
    case ItemPanelType::Body: return ShowBodyPanel();
    case ItemPanelType::Fatality: return ShowFatalityPanel();
    case ItemPanelType::Spawn: return ShowSpawnPanel();
    case ItemPanelType::Back: return ShowBackPanel();
    // Hand, like a number outside the enum, leaves the present list as it is.
    case ItemPanelType::Hand: return;
    }
}

void ItemsPanel::ClearContent() {
    if (!scrollViewContent) return;
    // A copy of the list, so the loop does not depend on what Destroy does to the parent's own.
    const std::vector<Ref<SceneObject>> children = scrollViewContent->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Destroy();
}

void ItemsPanel::ShowBodyPanel() {
    ClearContent();
    // Set even if the checks below return early, in which case the panel stays empty.
    currentItemPanel = ItemPanelType::Body;
    const Ref<GameData> data = GameData::Current();
    if (!data || !data->skinLibrary || !shopItemSkin) return;
    for (const Ref<Skin>& skin : data->skinLibrary->skins) {
        if (!skin) continue;
        const Ref<ShopItemSkin> item = Instantiate(shopItemSkin, scrollViewContent);
        item->Host()->SetActive(true);
        // A skin without a picture of its own gets testSprite.
        item->Init(skin, skin->displayImage ? skin->displayImage : testSprite, SkinDisplayPrice, this,
                   int(ItemPanelType::Body));
        item->OnSelect.Add(this, &ItemsPanel::SelectItem);
    }
}

void ItemsPanel::ShowFatalityPanel() {
    ClearContent();
    currentItemPanel = ItemPanelType::Fatality;
    const Ref<GameData> data = GameData::Current();
    if (!data || !data->fatalityLibrary || !shopItemFatality) return;
    for (const Ref<Fatality>& fatality : data->fatalityLibrary->fatalityList) {
        if (!fatality) continue;
        const Ref<ShopItemFatality> item = Instantiate(shopItemFatality, scrollViewContent);
        item->Host()->SetActive(true);
        // Select reads this field, so it is filled in here, apart from Init, which
        // ShopItemFatality inherits unchanged.
        item->fatality = fatality;
        item->Init(fatality->fatalityIco, FatalityDisplayPrice, this, int(ItemPanelType::Fatality));
        item->OnSelect.Add(this, &ItemsPanel::SelectItem);
    }
}

void ItemsPanel::ShowSpawnPanel() {
    ClearContent();
    currentItemPanel = ItemPanelType::Spawn;
}

void ItemsPanel::ShowBackPanel() {
    ClearContent();
    currentItemPanel = ItemPanelType::Back;
}

void ItemsPanel::SelectItem(Ref<ShopItem> item) {
    if (selectedShopItem) selectedShopItem->Deselect();
    selectedShopItem = item;
}

namespace {

Shared<ImpactData> MainSpellOf(const Ref<SpellWeaponUtil>& weapon) {
    return weapon ? weapon->MainSpellImpactData() : nullptr;
}

} // namespace

// The main button shows the stored weapon, or else the first that may be chosen; the stored choice stays as it is.
void WeaponUtilChooserMainMenu::WhenStarted() {
    // Choose takes positions in this list, so Show must offer the icons of this same list in the
    // same order.
    weapons = SelectableUtilWeapons();
    if (const Shared<ImpactData> spell = MainSpellOf(PresetOrFirstUtilWeapon(weapons)))
        ShowChoice(spell->icon, spell->name);
}

// These empty overrides take the place of the base class's versions; the choice here uses no
// player object.
void WeaponUtilChooserMainMenu::WhenDestroyed() {}
void WeaponUtilChooserMainMenu::Init(Ref<PlayerController>) {}

void WeaponUtilChooserMainMenu::Show() { ListChoices(UtilWeaponIcons(weapons)); }

void WeaponUtilChooserMainMenu::Choose(int id) {
    // With three weapons only ids 0 to 2 pass. For others neither the button nor the preset
    // changes, and Hide is not called.
    if (id < 0 || size_t(id) >= weapons.size()) return;
    const Ref<SpellWeaponUtil>& weapon = weapons[size_t(id)];
    // A weapon without a main spell is still stored below; the button just keeps what it showed.
    if (const Shared<ImpactData> spell = MainSpellOf(weapon)) ShowChoice(spell->icon, spell->name);
    if (const Ref<GameData> data = GameData::Current()) data->playerPreset.SetWeapon(weapon->type);
    Hide();
}

} // namespace Torvane
