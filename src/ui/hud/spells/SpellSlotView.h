#pragma once

#include "actors/input/InputLayer.h"
#include "combat/impacts/Impact.h"
#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class FloatingElement;
class Health;
class Image;
class Label;
class PlayerUI;
class Spell;
class SpellBurstView;
class SpellChargeView;
class SpellClipsView;
class SpellCooldownView;
class SpellDraggable;
class SpellSlotDropTarget;
class SpellStacksView;
class Texture;
struct SpellSlot;
enum class SpellSlotEvent : int;

// The icon of one spell button. It follows the slot of its input and connects the views around the icon to the spell
// that the slot holds; the icon is dimmed while any of them asks.
class SpellSlotView : public Component {
public:
    Event<Ref<Spell>> OnSpellLoaded;
    // With the spell when the icon shows it, with none when it is reset.
    Event<Ref<Spell>> OnSpellUpdate;
    Ref<PlayerUI> playerUi;
    Ref<Image> image;
    InputType inputType = InputType::CastSpell1;
    Shared<SpellSlot> spellSlot;
    Ref<SpellSlotDropTarget> spellSlotDropTarget;
    Ref<SpellDraggable> spellDraggable;
    Ref<FloatingElement> floatingElement;
    Ref<SpellChargeView> spellChargeView;
    Ref<SpellClipsView> spellClipsView;
    Ref<SpellCooldownView> spellCooldownView;
    Ref<SpellBurstView> spellBurstView;
    Ref<SpellStacksView> spellStacksView;
    Color regularSpellColor = Colors::White, disabledSpellColor{0.45f, 0.45f, 0.5f, 1};

    void Describe(Fields& f) override;

    // None hides the button for the whole match.
    void ConnectToSpellSlot(Shared<SpellSlot> slot);
    void LoadSpell();
    void OnSpellSlotEvent(SpellSlot& slot, SpellSlotEvent slotEvent);
    void UpdateImage();
    void ResetImage();
    // Each sender dims the icon in its own name: it shows regular only while nobody asks.
    void EnableSpellImage(const void* sender, bool enable);
    void ResetSpellSlots(Ref<Health>, ImpactSourceRef);
    bool IsSpellImageDisabled() const { return !spellImageDisablers.empty(); }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void ToggleVisuals(bool flag);

    Color startingColor = Colors::White;
    Ref<Texture> startingSprite;
    std::vector<const void*> spellImageDisablers;
    Ref<Health> health;
};

// A spell's or a consumable's remaining cooldown for a moment, when it was asked for too early.
class SpellCooldownInfo : public Component {
public:
    Ref<Label> text;
    Ref<Image> spellIco;
    float showingTime = 1.5f;
    Color startingColor = Colors::White;

    void Describe(Fields& f) override;

    void Enable(SpellSlot& slot);
    // Nothing for an auto attack.
    void Enable(Ref<Spell> spell);
    void Enable(Ref<Texture> icon, float timeLeft);

private:
    void Show(Ref<Texture> icon);
    Routine ShowSpell(Ref<Spell> spell);
    Routine ShowItem(float timeLeft);
    Routine FadeOut();

    float timePassed = 0;
    RoutineHandle popup;
};

} // namespace Torvane
