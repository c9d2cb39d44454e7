#pragma once

#include "engine/maths/Color.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class AllStacksReload;
class AudioFxManager;
class ButtonOnHold;
class Charge;
class Clips;
class Joystick;
class Image;
class Spell;
class SpellSlotView;

// Whether the attack behind the fire button can fire, as the colours that the button shows touched and released.
class SpellBgColorView : public Component {
public:
    Ref<Image> bgImage;
    // The slot whose spell it follows, whichever comes and goes.
    Ref<SpellSlotView> spellSlotView;

    void Describe(Fields& f) override;

    Color ColorOnTouch() const { return colorOnTouch; }
    Color ColorOnUnTouch() const { return colorOnUnTouch; }
    void ConnectToSpell(Ref<Spell> newSpell);
    void Disconnect();
    void SetTouchColor();
    void SetUntouchColor();
    void SetColor(Color newColor);
    void CheckIfChargeAvailable(SpellTaskEvent task);
    void CheckIfCooldownAvailable(SpellTaskEvent task);
    void CheckClipsAmount();
    void OnAmmoEnded();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void FollowSlot(Ref<Spell> slotSpell);

    Color colorOnTouch = Colors::Green, colorOnUnTouch = Colors::White;
    Ref<Spell> spell;
    Ref<Charge> charge;
    Ref<AllStacksReload> reload;
    Ref<Clips> clips;
    Ref<Component> heardExecution;
};

// Paints the fire button by its two attacks' colours while held and when let go.
class FireButtonView : public Component {
public:
    Ref<ButtonOnHold> fireButtonOnHold;
    Ref<SpellBgColorView> autoAttackSpellBgColorView, semiAttackSpellBgColorView;
    Ref<Image> bgImage;

    void Describe(Fields& f) override;
    Color CurrentColor() const { return color; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void Apply(Color newColor);

    Color color = Colors::White;
};

// A zone beside the stick that a dragging thumb can slide into. While the stick is held it brightens as the stick's
// `parent` part comes near.
class DashJoystickDetector : public UiElement, public HoverHandler {
public:
    Event<> PointerEnter;
    Ref<Joystick> joystick;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(Ref<UiRect> newParent);
    // Brighter the nearer it comes to its parent.
    void UpdateObject();
    void OnPointerEnter(const PointerEvent&) override { OnEnter(); }
    void OnEnter();

private:
    void WhenCreated() override;
    void Update() override;
    float DistanceToParent() const;

    float distanceToParent = 0, currentDistanceToParent = 0;
    Ref<UiRect> rectTransform, parent;
    Ref<Image> image;
    bool followed = false;
};

// The click sounds, for buttons to call.
class ClickFxUtil : public Component {
public:
    void DescribeOperations(Operations& op) override;

    void PlayMainClick();
    void PlaySecondaryClick();
    void PlayExitClick();

private:
    void WhenCreated() override;

    Ref<AudioFxManager> audioFxManager;
};

} // namespace Torvane
