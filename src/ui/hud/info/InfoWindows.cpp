/*
 * Fills and places the pop-up windows that describe spells, items and passive items.
 * InfoWindowManager::SpawnFilled makes a window, lets the matching InfoWindow::Init write its
 * texts, then places it beside the observed element and tracks it. DestroyInfoWindow raises
 * OnDestroy, by which the manager drops the window from its list. IInfoWindowObservable closes the
 * one window that it holds through that same call.
 */
#include "ui/hud/info/InfoWindows.h"

#include "combat/impacts/Impact.h"
#include "engine/render/Screen.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "foundation/DebugUtils.h"
#include "items/ItemRarity.h"
#include "items/library/ItemLibrary.h"
#include "items/passive/PassiveItem.h"
#include "items/world/ItemKinds.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"
#include "spells/stats/SpellStatsInfo.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/stats/StatsInfo.h"

namespace Torvane {

REGISTER(InfoWindow);
REGISTER(InfoWindowManager);

void InfoWindow::Describe(Fields& f) {
    f("image", image);
    f("nameText", nameText);
    f("descriptionText", descriptionText);
    f("statsText", statsText);
    f("spellTypeText", spellTypeText);
    f("rarityText", rarityText);
    f("rectTransform", rectTransform);
    f("statsBg", statsBg);
    f("nameBg", nameBg);
    f("infoWindowBg", infoWindowBg);
}

// Levels from 0 up to Legendary have names; one outside that range is shown as its number, so -1
// reads "-1".
std::string InfoWindow::RarityName(int level) {
    if (level >= 0 && level <= int(ItemRarity::Legendary)) return std::string(EnumName(ItemRarity(level)));
    return std::to_string(level);
}

void InfoWindow::Init(Ref<Spell> spell) {
    if (spell) Init(spell, spell->Level());
}

// Without impact data the picture and texts stay as they were, while the numbers and the rarity
// are still written. FitStatsPanel comes last because it measures the finished stats text.
void InfoWindow::Init(Ref<Spell> spell, int spellLevel) {
    if (!spell) return;
    if (const Shared<ImpactData> data = spell->GetImpactData()) {
        if (image) image->sprite = data->icon;
        if (nameText) nameText->SetText(data->name);
        if (descriptionText) descriptionText->SetText(data->description);
        if (spellTypeText) spellTypeText->SetText(data->spellTypeDescription);
    }
    if (statsText)
        if (const Shared<StatsInfo> description = SpellStatsInfo::DescribeSpell(spell, spellLevel))
            statsText->SetText(description->ParseStats(spellLevel));
    SetRarity(spellLevel);
    FitStatsPanel();
}

void InfoWindow::SetRarity(int level) {
    if (!rarityText) return;
    const Ref<SpellLibrary> library = GameData::Current() ? GameData::Current()->spellLibrary : nullptr;
    // Without a game data object or a spell library the name is shown in white.
    const Color color = library ? library->LevelToColor(level) : Colors::White;
    rarityText->SetText(DebugUtils::AddColorTag(RarityName(level), color));
}

void InfoWindow::Init(Ref<NetworkBehaviourItem> item) {
    if (!item) return;
    SetRarity(int(item->rarity));
    // A spell item is described wholly as its spell, at the level that the item carries; the
    // rarity is then written again from that level.
    if (const Ref<SpellItem> spellItem = item.As<SpellItem>()) return Init(spellItem->spell, spellItem->spellLevel);
    if (!item.As<ConsumableItem>()) return;
    const Shared<ItemMetadata> metadata = item->Metadata();
    const auto describe = [&] {
        if (!metadata) return;
        if (image) image->sprite = metadata->sprite;
        if (nameText) nameText->SetText(metadata->name);
        if (descriptionText) descriptionText->SetText(metadata->description);
    };
    // Fills the window for consumables that carry no spell, which return below and keep the plain
    // "Consumable" as their stats.
    describe();
    if (statsText) statsText->SetText("Consumable");
    const Ref<Scroll> scroll = item.As<Scroll>();
    if (!scroll || !scroll->spellToUse) return;
    Init(scroll->spellToUse, 0);
    // Init for the spell has just put the spell's picture, name and description in the window, so
    // the item's own are written back over them.
    describe();
    if (spellTypeText) spellTypeText->SetText("");
    const Shared<StatsInfo> description = SpellStatsInfo::DescribeSpell(scroll->spellToUse, 0);
    description->AddInfo("Max stacks count", float(item->stackSize.value), 0, 0, 0);
    const float cooldown = scroll->cooldown.value;
    // A cooldown of 0.1 or less counts as none: 0.05 adds no line, 0.5 does.
    if (cooldown > 0.1f) description->AddInfo("Cooldown", cooldown, 0, 0, -1);
    // Replaces the stats that Init wrote, now with the stack and cooldown lines, so the panel has
    // to be fitted a second time.
    if (statsText) statsText->SetText(description->ParseStats(0));
    FitStatsPanel();
}

void InfoWindow::Init(Ref<PassiveItem> item) {
    if (!item) return;
    const int level = item->Level();
    if (image) image->sprite = item->icon;
    if (const Shared<ImpactData> data = item->GetImpactData()) {
        if (nameText) nameText->SetText(data->name);
        if (descriptionText) descriptionText->SetText(data->description);
        if (spellTypeText) spellTypeText->SetText(data->spellTypeDescription);
    }
    SetRarity(level);
    StatsInfo description;
    // The numbers come from the item's effects at its level, not from SpellStatsInfo as they do
    // for spells.
    description.Init(item->effects, level);
    if (statsText) statsText->SetText(description.ParseStats());
    FitStatsPanel();
}

// The numbers' panel takes the height that its text wants, upwards from its place over the window's bottom edge, and
// the window grows or shrinks by as much, so that the description above keeps its room however many numbers a spell
// has.
void InfoWindow::FitStatsPanel() {
    if (!statsBg || !statsText) return;
    const float preferred = statsText->PreferredSize().y;
    // Works by difference and can be repeated: a text wanting 120 in a panel of 80 gives 40, and a
    // window of 300 becomes 340. A second call with the same text gives 0.
    const float d = preferred - statsBg->Height();
    statsBg->SetHeight(preferred);
    if (rectTransform) rectTransform->SetHeight(rectTransform->Height() + d);
}

// Listeners are told before the host goes, so that they still receive a window they can
// unsubscribe from.
void InfoWindow::DestroyInfoWindow() {
    OnDestroy(this);
    if (Host()) Host()->Destroy();
}

// Finds the manager by walking up from the element to its PlayerUI; an element outside one gets
// null.
Ref<InfoWindowManager> HudInfoWindows(const Ref<UiRect>& element) {
    const Ref<PlayerUI> root = element ? element->Host()->FindInParents<PlayerUI>() : nullptr;
    return root ? root->infoWindowManager : nullptr;
}

void IInfoWindowObservable::CloseInfoWindow() {
    const Ref<InfoWindow> window = GetInfoWindow();
    // Cleared before the window is destroyed, so that a listener asking for it meanwhile finds
    // none and a repeated close does nothing.
    SetInfoWindow(nullptr);
    if (window) window->DestroyInfoWindow();
}

void InfoWindowManager::Describe(Fields& f) {
    f("offset", offset);
    f("infoWindow", infoWindow);
}

// Takes the window's centre, not its corner. Touching the edge still counts as inside: a 100 by 60
// window centred at (50, 30) fits.
bool InfoWindowManager::CheckIfInsideScreen(Vector3 centre, Vector2 size) {
    const Vector2 half = size / 2.f;
    return centre.x - half.x >= 0 && centre.y - half.y >= 0 && centre.x + half.x <= float(Screen::Width()) &&
           centre.y + half.y <= float(Screen::Height());
}

// Tries above left, above right and below left, and falls back to below right without a test. For
// an element at (50, 500), a size of 200 by 100 and an offset of 10, above left is centred at
// (-50, 560) and sticks out, while above right at (150, 560) fits a 1920 by 1080 screen.
Vector3 InfoWindowManager::PositionWindow(Vector3 element, Vector2 size, float offset) {
    const Vector3 up(0, size.y / 2 + offset, 0), right(size.x / 2, 0, 0);
    for (const Vector3& place : {element + up - right, element + up + right, element - up - right})
        if (CheckIfInsideScreen(place, size)) return place;
    return element - up + right;
}

Ref<InfoWindow> InfoWindowManager::Spawn(Ref<UiRect> observableObject) {
    if (!infoWindow || !observableObject) return nullptr;
    return Instantiate(infoWindow, Host());
}

// Once filled, when its size is known.
void InfoWindowManager::Place(const Ref<InfoWindow>& window, const Ref<UiRect>& observableObject) const {
    // In pixels of this screen.
    const Vector2 size = UiRect::Of(window->Host())->ScreenRect().Size();
    window->GetTransform()->SetPosition(PositionWindow(observableObject->GetTransform()->Position(), size, offset));
}

void InfoWindowManager::Track(Ref<InfoWindow> window) {
    window->OnDestroy.Add(this, &InfoWindowManager::OnWindowDestroy);
    infoWindows.push_back(window);
}

Ref<InfoWindow> InfoWindowManager::SpawnInfoWindow(Ref<UiRect> observableObject, Ref<Spell> spell) {
    return SpawnInfoWindow(observableObject, spell, spell ? spell->Level() : 0);
}

template <class Shown>
Ref<InfoWindow> InfoWindowManager::SpawnFilled(Ref<UiRect> observableObject, const Shown& shown) {
    const Ref<InfoWindow> window = Spawn(observableObject);
    if (!window) return nullptr;
    // Filling must come before Place, since FitStatsPanel changes the height by which the place is
    // chosen.
    shown(*window);
    Place(window, observableObject);
    Track(window);
    return window;
}

Ref<InfoWindow> InfoWindowManager::SpawnInfoWindow(Ref<UiRect> observableObject, Ref<Spell> spell, int spellLevel) {
    return SpawnFilled(observableObject, [&](InfoWindow& window) { window.Init(spell, spellLevel); });
}

Ref<InfoWindow> InfoWindowManager::SpawnInfoWindow(Ref<UiRect> observableObject, Ref<NetworkBehaviourItem> item) {
    return SpawnFilled(observableObject, [&](InfoWindow& window) { window.Init(item); });
}

Ref<InfoWindow> InfoWindowManager::SpawnInfoWindow(Ref<UiRect> observableObject, Ref<PassiveItem> item) {
    return SpawnFilled(observableObject, [&](InfoWindow& window) { window.Init(item); });
}

void InfoWindowManager::OnWindowDestroy(Ref<InfoWindow> window) {
    if (window) window->OnDestroy.RemoveAll(this);
    std::erase(infoWindows, window);
}

void InfoWindowManager::DestroyAllWindows() {
    // Destroys the hosts directly and doesn't raise OnDestroy: OnWindowDestroy would erase from
    // infoWindows while this loop walks it.
    for (const Ref<InfoWindow>& window : infoWindows)
        if (window) window->Host()->Destroy();
    infoWindows = {};
}

} // namespace Torvane
