/*
 * Builds a row of character buttons from the library and keeps the rest of the screen in step with
 * the chosen one. A click goes from the button to CharacterChooser::SetCharacter, which moves the
 * highlight, stores the id in the player's preset, fills the spell views, health and biography,
 * and then raises OnCharacterChanged for listeners such as the big portrait. Spell views work
 * alike: a touch goes to the chooser, which deselects the old view before it selects the new one.
 * At the start the stored character takes the same path.
 */
#include "ui/menus/customization/CharacterChooser.h"

#include "actors/characters/Character.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Fields.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "shell/data/GameData.h"
#include "ui/menus/tabs/TabController.h"

#include <cmath>
#include <fmt/core.h>

namespace Torvane {

REGISTER(LobbySpellPopup);
REGISTER(LobbySpellView);
REGISTER(CharacterButton);
REGISTER(CharacterDescriptionController);
REGISTER(CharacterChooser);
REGISTER(CharacterAvatarController);
REGISTER(CustomizationUi);

void LobbySpellPopup::Describe(Fields& f) {
    f("spellNameText", spellNameText);
    f("spellDescriptionText", spellDescriptionText);
}

void LobbySpellPopup::SetSpell(const ImpactData& spell) {
    if (spellNameText) spellNameText->SetText(spell.name);
    if (spellDescriptionText) spellDescriptionText->SetText(spell.description);
}

void LobbySpellView::Describe(Fields& f) {
    f("spellImage", spellImage);
    f("spellBorderImage", spellBorderImage);
    f("spellDamageText", spellDamageText);
    f("lobbySpellPopup", lobbySpellPopup);
    f("regularSprite", regularSprite);
    f("pressedSprite", pressedSprite);
}

void LobbySpellView::WhenStarted() {
    if (spellBorderImage) spellBorderImage->sprite = regularSprite;
}

void LobbySpellView::OnPointerDown(const PointerEvent&) {
    // Goes through the chooser, which knows the view to deselect. Until ShowSpells has given this
    // view a spell there is no chooser, and touches do nothing.
    if (chooser) chooser->SelectSpell(this);
}

void LobbySpellView::Init(Ref<CharacterChooser> owner) { chooser = owner; }

void LobbySpellView::Select() {
    // Without a spell the pop-up keeps its earlier text, yet the frame still changes.
    if (lobbySpellPopup && spellData) lobbySpellPopup->SetSpell(*spellData);
    if (spellBorderImage) spellBorderImage->sprite = pressedSprite;
}

void LobbySpellView::Deselect() {
    if (spellBorderImage) spellBorderImage->sprite = regularSprite;
}

void LobbySpellView::SetSpellSprite(Ref<Texture> sprite) {
    if (spellImage) spellImage->sprite = sprite;
}

void LobbySpellView::SetSpell(Shared<ImpactData> spell) { spellData = std::move(spell); }

void LobbySpellView::SetDamageText(const std::string& text) {
    if (spellDamageText) spellDamageText->SetText(text);
}

void CharacterButton::Describe(Fields& f) {
    f("avatarImage", avatarImage);
    f("borderImage", borderImage);
    f("regularSprite", regularSprite);
    f("selectedSprite", selectedSprite);
}

void CharacterButton::DescribeOperations(Operations& op) { op("OnClick", &CharacterButton::OnClick); }

void CharacterButton::Init(Ref<CharacterChooser> owner, Ref<Character> shown) {
    chooser = owner;
    character = shown;
    if (avatarImage && character) avatarImage->sprite = character->characterSprite;
    if (borderImage) borderImage->sprite = regularSprite;
}

void CharacterButton::OnClick() {
    // The button passes itself along so that the chooser can move the highlight; a null character
    // is ignored there.
    if (chooser) chooser->SetCharacter(this, character);
}

void CharacterButton::Select() {
    if (borderImage) borderImage->sprite = selectedSprite;
}

void CharacterButton::Deselect() {
    if (borderImage) borderImage->sprite = regularSprite;
}

void CharacterDescriptionController::Describe(Fields& f) {
    f("characterNameText", characterNameText);
    f("characterBiographyText", characterBiographyText);
}

void CharacterDescriptionController::SetCharacter(const Character& character) {
    if (characterNameText) characterNameText->SetText(character.GetName());
    if (characterBiographyText) characterBiographyText->SetText(character.Biography());
}

void CharacterChooser::Describe(Fields& f) {
    f("onCharacterChanged", OnCharacterChanged);
    f("characterButton", characterButton);
    f("buttonsContainer", buttonsContainer);
    f("spellImages", spellImages);
    f("healthValueText", healthValueText);
    f("characterDescription", characterDescription);
}

void CharacterChooser::WhenStarted() {
    const Ref<GameData> data = GameData::Current();
    if (!data || !data->charactersLibrary || !characterButton) return;
    // Needed before the loop, since SetCharacter may run inside it and ShowHealth reads the level.
    currentLevel = data->playerPreset.playerLevel;
    // The template is hidden first; each copy is switched on after Init, once it has its portrait
    // and frame.
    characterButton->Host()->SetActive(false);
    for (const Ref<Character>& character : data->charactersLibrary->characters) {
        if (!character) continue;
        const Ref<CharacterButton> button = Instantiate(characterButton, buttonsContainer);
        button->Init(this, character);
        button->Host()->SetActive(true);
        characterButtons.push_back(button);
        // Restores the stored choice. If no character has that id, nothing is selected and no
        // event is raised until a click.
        if (character->characterId == data->playerPreset.characterId) SetCharacter(button, character);
    }
}

void CharacterChooser::SetCharacter(Ref<CharacterButton> button, Ref<Character> character) {
    if (!character) return;
    // The old button is released first, so a second click on the chosen one ends with its selected
    // frame; the other way round it would end unlit.
    if (selectedButton) selectedButton->Deselect();
    selectedButton = button;
    if (selectedButton) selectedButton->Select();
    if (const Ref<GameData> data = GameData::Current()) data->playerPreset.SetCharacterId(character->characterId);
    // ShowSpells and ShowHealth use this without a null check, so it must be set before they run.
    currentCharacter = character;
    ShowSpells();
    ShowHealth();
    if (characterDescription) characterDescription->SetCharacter(*character);
    // Raised last, so listeners find the preset and CurrentCharacter already changed.
    OnCharacterChanged(character);
}

void CharacterChooser::SelectSpell(Ref<LobbySpellView> view) {
    if (selectedSpell) selectedSpell->Deselect();
    selectedSpell = view;
    if (selectedSpell) selectedSpell->Select();
}

// A spell id that no record has is left out, and a view without a spell keeps what it showed.
void CharacterChooser::ShowSpells() {
    std::vector<Shared<ImpactData>> spells = currentCharacter->GetSpellsImpactData();
    // Closing the gaps lets the spells fill the views from the front: for A, null, B the first
    // view gets A and the second B. Spells beyond the number of views are not shown.
    std::erase(spells, nullptr);
    for (size_t i = 0; i < spellImages.size() && i < spells.size(); ++i) {
        const Ref<LobbySpellView>& view = spellImages[i];
        if (!view) continue;
        view->Init(this);
        view->SetSpellSprite(spells[i]->icon);
        view->SetSpell(spells[i]);
    }
    // Comes after the loop, because Select hands the view's spell to the pop-up and would
    // otherwise show the previous character's.
    if (!spellImages.empty()) SelectSpell(spellImages.front());
}

void CharacterChooser::ShowHealth() {
    if (!healthValueText) return;
    // The health of a level is worked out on a copy, so that the library's template keeps its own level.
    const Ref<Character> copy = Instantiate(currentCharacter);
    copy->SetLevel(currentLevel);
    const float health = copy->GetHealth();
    copy->Host()->Destroy();
    // Rounds to the nearest whole number, halves away from zero: 1249.5 shows as 1250.
    healthValueText->SetText(fmt::format("{0}", int64_t(std::lround(health))));
}

void CharacterAvatarController::Describe(Fields& f) {
    f("targetImage", targetImage);
    f("characterChooser", characterChooser);
}

void CharacterAvatarController::WhenStarted() {
    if (characterChooser)
        characterChooser->OnCharacterChanged.Add(this, &CharacterAvatarController::OnCharacterChanged);
}

void CharacterAvatarController::WhenDestroyed() {
    // The chooser's event would otherwise keep calling a portrait that is gone.
    if (characterChooser) characterChooser->OnCharacterChanged.RemoveAll(this);
}

void CharacterAvatarController::OnCharacterChanged(Ref<Character> character) {
    if (targetImage && character) targetImage->sprite = character->characterSprite;
}

void CustomizationUi::Describe(Fields& f) { f("tabController", tabController); }

void CustomizationUi::DescribeOperations(Operations& op) { op("BackButtonClick", &CustomizationUi::BackButtonClick); }

void CustomizationUi::BackButtonClick() {
    if (tabController) tabController->SwitchTab(TabType::MainMenu);
}

} // namespace Torvane
