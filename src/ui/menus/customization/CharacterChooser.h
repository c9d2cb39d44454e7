#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

#include <cstdint>
#include <vector>

namespace Torvane {

class Character;
class CharacterChooser;
class Image;
class Label;
class TabController;
class Texture;
struct ImpactData;

// The pop-up of the chosen spell: its name and what it does.
class LobbySpellPopup : public Component {
public:
    void Describe(Fields& f) override;
    void SetSpell(const ImpactData& spell);

private:
    Ref<Label> spellNameText, spellDescriptionText;
};

// One of the chosen character's spells. Touching it shows the spell in the pop-up.
class LobbySpellView : public Component, public PressHandler {
public:
    void Describe(Fields& f) override;
    void OnPointerDown(const PointerEvent&) override;

    void Init(Ref<CharacterChooser> chooser);
    void Select();
    void Deselect();
    void SetSpellSprite(Ref<Texture> sprite);
    void SetSpell(Shared<ImpactData> spell);
    void SetDamageText(const std::string& text);
    const Shared<ImpactData>& SpellData() const { return spellData; }

private:
    void WhenStarted() override;

    Ref<Image> spellImage, spellBorderImage;
    Ref<Label> spellDamageText;
    Ref<LobbySpellPopup> lobbySpellPopup;
    Ref<Texture> regularSprite, pressedSprite;
    Shared<ImpactData> spellData;
    Ref<CharacterChooser> chooser;
};

// One character of the row: its portrait in a frame that lights up while it is chosen.
class CharacterButton : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(Ref<CharacterChooser> chooser, Ref<Character> character);
    void OnClick();
    void Select();
    void Deselect();
    Ref<Character> GetCharacter() const { return character; }

private:
    Ref<Image> avatarImage, borderImage;
    Ref<Texture> regularSprite, selectedSprite;
    Ref<Character> character;
    Ref<CharacterChooser> chooser;
};

// The chosen character's name and story.
class CharacterDescriptionController : public Component {
public:
    void Describe(Fields& f) override;
    void SetCharacter(const Character& character);

private:
    Ref<Label> characterNameText, characterBiographyText;
};

// The row of characters. The choice is stored in the player's preset, and the screen follows it: the portrait, the
// name and story, the health at the player's level and the character's spells.
class CharacterChooser : public Component {
public:
    Event<Ref<Character>> OnCharacterChanged;

    void Describe(Fields& f) override;

    void SetCharacter(Ref<CharacterButton> button, Ref<Character> character);
    void SelectSpell(Ref<LobbySpellView> view);
    Ref<Character> CurrentCharacter() const { return currentCharacter; }
    const std::vector<Ref<CharacterButton>>& Buttons() const { return characterButtons; }

private:
    void WhenStarted() override;
    void ShowSpells();
    void ShowHealth();

    Ref<CharacterButton> characterButton;
    Ref<SceneObject> buttonsContainer;
    std::vector<Ref<LobbySpellView>> spellImages;
    Ref<Label> healthValueText;
    Ref<CharacterDescriptionController> characterDescription;
    std::vector<Ref<CharacterButton>> characterButtons;
    Ref<CharacterButton> selectedButton;
    Ref<LobbySpellView> selectedSpell;
    Ref<Character> currentCharacter;
    uint8_t currentLevel = 0;
};

// The big portrait of the chosen character.
class CharacterAvatarController : public Component {
public:
    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnCharacterChanged(Ref<Character> character);

    Ref<Image> targetImage;
    Ref<CharacterChooser> characterChooser;
};

// The customisation tab's own buttons.
class CustomizationUi : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void BackButtonClick();

private:
    Ref<TabController> tabController;
};

} // namespace Torvane
