#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

#include <vector>

namespace Torvane {

class Button;
class Image;
class Label;
class PlayerAutoRotateAndShoot;
class PlayerController;
class PlayerUI;
class Spell;
class SpellDraggable;
class SpellWeapon;
class Texture;

// A pop-up choice of the basic attack before the match starts: a main button that shows the current one, and a list
// of the others that it opens. This one crafts an auto attack into its slot, where weapons are switched off.
class AutoAttackChooser : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<Button> mainButton;
    Ref<Label> mainButtonText;
    // The entry that the list is made of, hidden but while entries are made.
    Ref<Button> autoAttackButton;
    Ref<SceneObject> content;
    bool destroyOnGameStart = true;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    virtual void Init(Ref<PlayerController> localPlayer);
    void Toggle();
    virtual void Show();
    void Hide();
    virtual void Choose(int id);
    void DestroyOnSessionStart();
    bool IsOpened() const { return isOpened; }
    const std::vector<Ref<Spell>>& AutoAttacks() const { return autoAttacks; }

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    // An entry shows its picture on its "Icon" child, over its own face.
    static Ref<Image> IconOf(const Ref<SceneObject>& entry);
    // The main button's icon and name.
    void ShowChoice(Ref<Texture> icon, const std::string& name);
    // Opens the list: one entry a choice, with its picture, whose click chooses it by its place.
    void ListChoices(const std::vector<Ref<Texture>>& icons);
    Ref<PlayerController> Player() const;
    void StopWaitingForPlayer();
    void WaitForGameStart();

    bool isOpened = false;
    Ref<Button> btn;
    std::vector<Ref<Spell>> autoAttacks;

private:
    Subscription waitingForPlayer = Subscription::None, waitingForStart = Subscription::None;
};

// One weapon of the weapon chooser's list: the icon of its spell and its rounds and clips.
class WeaponChooserButton : public UiElement, public PressHandler, public HoverHandler {
public:
    Event<> OnPointerUpEvent;
    Ref<Button> button;
    Ref<Image> mainImage, autoAttackImage, semiAttackImage;
    Ref<Label> autoAttackClips, semiAttackClips;

    void Describe(Fields& f) override;

    void LoadWeapon(Ref<SpellWeapon> spellWeapon);
    void OnPointerUp(const PointerEvent&) override { OnPointerUpEvent(); }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
};

// Swaps the whole weapon. It opens when the finger comes down on it, and chooses the entry that the finger is lifted
// over.
class WeaponChooser : public AutoAttackChooser, public PressHandler {
public:
    Ref<WeaponChooserButton> weaponChooserButton;

    void Describe(Fields& f) override;

    void Init(Ref<PlayerController> localPlayer) override;
    void Show() override;
    void Choose(int id) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    const std::vector<Ref<SpellWeapon>>& Weapons() const { return weapons; }

private:
    std::vector<Ref<SpellWeapon>> weapons;
    Ref<WeaponChooserButton> currentButton;
};

// Presses the auto attack while its button comes near the fire marker, and follows the touch on it.
class AutoAttackTouchController : public Component, public PressHandler {
public:
    Ref<SpellDraggable> autoAttackSpellDraggable;
    Ref<UiRect> fireImage;
    float tapDurationTime = 0.1f;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void FireDetectionLogic();
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool IsPressed() const { return pressed; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    Routine EndTap();

    bool pressed = false, isActive = false, isTap = false;
    float distance = 0;
    Ref<PlayerAutoRotateAndShoot> playerAutoShoot;
    Subscription waitingForPlayer = Subscription::None;
};

} // namespace Torvane
