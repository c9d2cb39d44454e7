/*
 * Fills the help screen from the player's slots and the preset grid from the spell library. Each
 * switch of HelpScreen sets its host's visibility, clears both lists and makes one entry per
 * usable slot. An entry keeps its slot and a reference to the common detail panel, and hands the
 * slot over when the pointer enters it. The panel's two LoadInfo methods then read the name,
 * picture and text from whatever the slot holds at that moment. AbilityPresetUIInfo works apart
 * from this and fills its cells once, at its start.
 */
#include "ui/hud/help/HelpScreen.h"

#include "actors/player/PlayerController.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Fields.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Label.h"
#include "foundation/helpers/Collections.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/world/NetworkBehaviourItem.h"
#include "shell/data/GameData.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "spells/quickslots/QuickSlotController.h"
#include "spells/stats/SpellStatsInfo.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/stats/StatsInfo.h"

namespace Torvane {

REGISTER(HelpScreenInfo);
REGISTER(HelpScreenSpell);
REGISTER(HelpScreenConsumable);
REGISTER(HelpScreen);
REGISTER(AbilityPresetUIInfo);
REGISTER(InvertedMask);

void HelpScreenInfo::Describe(Fields& f) {
    f("nameText", nameText);
    f("statText", statText);
    f("descriptionText", descriptionText);
    f("icon", icon);
}

// The cooldown comes first, at every level with the spell's own in colour, and then the spell's numbers.
void HelpScreenInfo::LoadInfo(const SpellSlot& spellSlot) {
    const Ref<Spell> spell = spellSlot.spell;
    if (!spell) return;
    const Shared<ImpactData> data = spell->GetImpactData();
    if (icon && data) icon->sprite = data->icon;
    // The spell's own name as the player knows it; its object's name is only the template's.
    if (nameText) nameText->SetText(data && !data->name.empty() ? data->name : spell->Host()->Name());
    // A spell without data empties the description, so the words of the entry shown before do not
    // remain.
    if (descriptionText) descriptionText->SetText(data ? data->description : "");
    if (!statText) return;
    const int level = spell->Level();
    const Ref<SpellStatsInfo> stats = spell->GetSpellStatsInfo();
    const Shared<StatsInfo> described = stats ? stats->GetStatsDescription(level) : nullptr;
    std::string text;
    // A statistic is listed once: when the spell's own numbers have the cooldown, it is theirs that shows.
    const Ref<Reload> reload = spell->GetReload();
    if (reload && !(described && described->addedInfo.contains("Cooldown"))) {
        StatsInfo cooldown;
        cooldown.spell = spell;
        cooldown.spellLevel = level;
        // The line is formed from the base value, the growth per level and the number of levels,
        // which falls back to 3 when the spell has no data.
        text = cooldown.FormatWithColor(StatsInfo::FormInfo("Cooldown", reload->cooldown.baseValue,
                                                            reload->cooldown.valuePerLevel,
                                                            data ? int(data->maxLevel) : 3)) +
               "\n";
    }
    if (described) text += described->ParseStats(level);
    // A spell with neither a reload nor described numbers leaves the text empty, which clears the
    // previous spell's statistics.
    statText->SetText(text);
}

void HelpScreenInfo::LoadInfo(QuickSlot& quickSlot) {
    const Ref<ConsumableItem> item = quickSlot.GetConsumableItem();
    const Shared<ItemMetadata> data = item ? item->Metadata() : nullptr;
    if (data) {
        if (nameText) nameText->SetText(data->name);
        if (descriptionText) descriptionText->SetText(data->description);
        if (icon) icon->sprite = data->sprite;
    }
    // The panel serves spells too, so their statistics must be cleared or they would stand under
    // the item.
    if (statText) statText->SetText("");
}

void HelpScreenSpell::Describe(Fields& f) { f("icon", icon); }

// The slot must exist and hold a spell, as both are used unchecked; UpdateContainers skips the
// slots that do not. The parameter has been moved from after the first line, so the member is read
// instead.
void HelpScreenSpell::Init(Shared<SpellSlot> slot, Ref<HelpScreenInfo> info) {
    connectedSpellSlot = std::move(slot);
    helpScreenInfo = info;
    if (const Shared<ImpactData> data = connectedSpellSlot->spell->GetImpactData(); data && icon)
        icon->sprite = data->icon;
}

void HelpScreenSpell::OnPointerEnter(const PointerEvent&) {
    // The entry passes its slot and not a spell, so a spell changed since the list was built is
    // described as it is now.
    if (helpScreenInfo && connectedSpellSlot) helpScreenInfo->LoadInfo(*connectedSpellSlot);
}

void HelpScreenConsumable::Describe(Fields& f) { f("icon", icon); }

// The slot itself must not be null, but its item may be, in which case the entry keeps the
// template's icon.
void HelpScreenConsumable::Init(Shared<QuickSlot> slot, Ref<HelpScreenInfo> info) {
    connectedQuickSlot = std::move(slot);
    helpScreenInfo = info;
    const Ref<ConsumableItem> item = connectedQuickSlot->GetConsumableItem();
    if (const Shared<ItemMetadata> data = item ? item->Metadata() : nullptr; data && icon) icon->sprite = data->sprite;
}

void HelpScreenConsumable::OnPointerEnter(const PointerEvent&) {
    if (helpScreenInfo && connectedQuickSlot) helpScreenInfo->LoadInfo(*connectedQuickSlot);
}

void HelpScreen::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("helpScreenInfo", helpScreenInfo);
    f("spellContainer", spellContainer);
    f("consumableContainer", consumableContainer);
    f("helpScreenSpell", helpScreenSpell);
    f("helpScreenConsumable", helpScreenConsumable);
    f("toggled", toggled);
}

void HelpScreen::DescribeOperations(Operations& op) {
    // SwitchHelpScreen is overloaded, so the cast chooses which one each name calls: the first
    // flips the state, the second sets it.
    op("SwitchHelpScreen", static_cast<void (HelpScreen::*)()>(&HelpScreen::SwitchHelpScreen));
    op("ShowHelpScreen", static_cast<void (HelpScreen::*)(bool)>(&HelpScreen::SwitchHelpScreen));
}

void HelpScreen::SwitchHelpScreen() { SwitchHelpScreen(!toggled); }

void HelpScreen::SwitchHelpScreen(bool value) {
    toggled = value;
    Host()->SetActive(toggled);
    UpdateContainers();
}

// Old entries are destroyed before the player is looked up, so a screen without a player ends up
// with empty lists rather than outdated ones.
void HelpScreen::UpdateContainers() {
    for (const Ref<SceneObject>& parent : {consumableContainer, spellContainer})
        if (parent)
            for (const Ref<SceneObject>& child : parent->Children()) child->Destroy();
    // Without a player there is nothing to list.
    const Ref<PlayerController> player = playerUi ? playerUi->playerController : nullptr;
    if (!player) return;
    if (const Ref<SpellController> spells = player->spellController; spells && helpScreenSpell)
        for (const Shared<SpellSlot>& slot : spells->spellSlots) {
            if (!slot || !slot->HasSpell()) continue;
            // Slots of other types stay out of the list even when they hold a spell.
            if (slot->type != SpellSlotType::Normal && slot->type != SpellSlotType::AutoAttack) continue;
            const Ref<HelpScreenSpell> entry = Instantiate(helpScreenSpell, spellContainer);
            // The copy is switched on explicitly, so the template itself can be kept inactive.
            entry->Host()->SetActive(true);
            entry->Init(slot, helpScreenInfo);
            // The auto attack fills the detail panel straight away, so there is something to read
            // before the pointer touches an entry.
            if (slot->type == SpellSlotType::AutoAttack && helpScreenInfo) helpScreenInfo->LoadInfo(*slot);
        }
    bool anyConsumable = false;
    if (const Ref<QuickSlotController> belt = player->quickSlotController; belt && helpScreenConsumable)
        for (const Shared<QuickSlot>& slot : belt->quickSlots) {
            // Only a slot that passes this test counts as a consumable, so a belt made up of empty
            // slots is treated like no belt.
            if (!slot || slot->IsEmpty()) continue;
            const Ref<HelpScreenConsumable> entry = Instantiate(helpScreenConsumable, consumableContainer);
            entry->Host()->SetActive(true);
            entry->Init(slot, helpScreenInfo);
            anyConsumable = true;
        }
    // An empty belt, as in the modes without one, leaves out its heading too.
    if (consumableContainer && consumableContainer->Parent()) consumableContainer->Parent()->SetActive(anyConsumable);
}

void AbilityPresetUIInfo::Describe(Fields& f) { f("iconParent", iconParent); }

// The room's preset, which every peer of the match shares. A spell beyond the grid's cells, or one that the library
// lacks, shows nothing; nor does a cell that no spell fills, so that the grid holds no empty wells.
void AbilityPresetUIInfo::WhenStarted() {
    if (!iconParent) return;
    const Ref<GameData> data = GameData::Current();
    const Ref<SpellLibrary> library = data ? data->spellLibrary : nullptr;
    const std::vector<Ref<SceneObject>> cells = iconParent->Children();
    // All cells start as unfilled, so without a library or a valid preset the loop at the end
    // hides every one.
    std::vector<bool> filled(cells.size());
    // Outside a room there is no preset to show.
    if (library && HasIndex(library->abilityPresets, SpellLibrary::CurrentRoomPresetIndex())) {
        const std::vector<ImpactDataId> ids = library->GetCurrentPresetSpells();
        // The spell and its cell share an index. Ten spells over 24 cells leave the last 14
        // hidden, and if the fourth spell is not found, the fourth cell stays a gap instead of the
        // later ones moving up.
        for (size_t i = 0; i < ids.size() && i < MaxIcons && i < cells.size(); ++i) {
            const Ref<Spell> spell = library->FindSpellPrefab(ids[i]);
            const Shared<ImpactData> impact = spell ? spell->GetImpactData() : nullptr;
            if (const Ref<Image> image = cells[i]->FindComponent<Image>(); image && impact) {
                image->sprite = impact->icon;
                filled[i] = true;
            }
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetActive(filled[i]);
    // The grid starts closed. The cells keep their own states, so activating the parent later
    // reveals just the filled ones.
    iconParent->SetActive(false);
}

} // namespace Torvane
