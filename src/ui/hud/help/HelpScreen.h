#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/graphics/Image.h"
#include "ui/hud/modules/UIModule.h"

namespace Torvane {

class Label;
class PlayerUI;
struct QuickSlot;
struct SpellSlot;

// The help screen's detail panel: the picture, name, numbers and description of a spell or a belt item.
class HelpScreenInfo : public Component {
public:
    void Describe(Fields& f) override;
    void LoadInfo(const SpellSlot& spellSlot);
    void LoadInfo(QuickSlot& quickSlot);

private:
    Ref<Label> nameText, statText, descriptionText;
    Ref<Image> icon;
};

// A spell of the help screen's list; the pointer over it shows the spell in the detail panel.
class HelpScreenSpell : public Component, public HoverHandler {
public:
    void Describe(Fields& f) override;
    void Init(Shared<SpellSlot> slot, Ref<HelpScreenInfo> info);
    void OnPointerEnter(const PointerEvent&) override;

private:
    Ref<Image> icon;
    Shared<SpellSlot> connectedSpellSlot;
    Ref<HelpScreenInfo> helpScreenInfo;
};

// A belt item of the help screen's list.
class HelpScreenConsumable : public Component, public HoverHandler {
public:
    void Describe(Fields& f) override;
    void Init(Shared<QuickSlot> slot, Ref<HelpScreenInfo> info);
    void OnPointerEnter(const PointerEvent&) override;

private:
    Ref<Image> icon;
    Shared<QuickSlot> connectedQuickSlot;
    Ref<HelpScreenInfo> helpScreenInfo;
};

// The player's spells and belt items with what each of them does. Every switch builds the lists anew.
class HelpScreen : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SwitchHelpScreen();
    void SwitchHelpScreen(bool value);
    bool Toggled() const { return toggled; }

private:
    void UpdateContainers();

    Ref<PlayerUI> playerUi;
    Ref<HelpScreenInfo> helpScreenInfo;
    Ref<SceneObject> spellContainer, consumableContainer;
    Ref<HelpScreenSpell> helpScreenSpell;
    Ref<HelpScreenConsumable> helpScreenConsumable;
    bool toggled = false;
};

// The spells of the match's ability preset, as a grid of icons.
class AbilityPresetUIInfo : public UIModuleElement {
public:
    static constexpr size_t MaxIcons = 60;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI>) override {}

private:
    void WhenStarted() override;

    Ref<SceneObject> iconParent;
};

// An image that shows only where the mask above it does not.
class InvertedMask : public Image {
public:
    InvertedMask() { outsideMask = true; }
};

} // namespace Torvane
