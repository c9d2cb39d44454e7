#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "spells/casting/SpellEnums.h"

#include <vector>

namespace Torvane {

class AllStacksReload;
class ChannelingExecution;
class Charge;
class Clips;
class Graphic;
class Image;
class Label;
class Reload;
class Spell;
class SpellController;
class SpellSlotView;
class Texture;
struct SpellSlot;

// The border of a slot, dimmed while any of the views around it asks.
class SpellBorderController : public Component {
public:
    Ref<Image> targerImage;
    Color regularColor = Colors::White, disabledColor{0.45f, 0.45f, 0.5f, 1};

    void Describe(Fields& f) override;
    void Enable(const void* sender, bool enable);
    bool IsDisabled() const { return !disablers.empty(); }

private:
    std::vector<const void*> disablers;
};

// The overlay that fills, or empties, while the slot's spell reloads.
class SpellCooldownView : public Component {
public:
    Ref<Image> cooldown;
    Ref<SpellBorderController> borderImage;
    bool isFullOnReady = false;
    Color cooldownColor{0, 0, 0, 0.6f}, fullColor = Colors::Clear;

    void Describe(Fields& f) override;

    virtual void ConnectToSpell(Ref<Spell> spell, Ref<SpellSlotView> view);
    virtual void Disconnect();
    virtual void StartCooldown();
    virtual void ResetCooldown();
    virtual void OnSpellReloadEvent(SpellTaskEvent reloadTaskState);

protected:
    virtual Routine CooldownTimer();
    void WhenCreated() override;
    void WhenEnabled() override;
    float Fill() const;
    void SetFill(float fill);
    Ref<Spell> SlotSpell() const;

    Ref<SpellSlotView> spellSlotView;
    Shared<SpellSlot> spellSlot;
    // The reload whose events this view hears.
    Ref<Reload> heardReload;
    bool scheduleCooldown = false;
};

// The overlay of a magazine spell: it shows the share of stacks left, and turns red while the fire is held during
// the refill.
class SpellClipsCooldownView : public SpellCooldownView {
public:
    void ConnectToSpell(Ref<Spell> spell, Ref<SpellSlotView> view) override;
    void Disconnect() override;
    void StartCooldown() override;
    void ResetCooldown() override;
    void OnSpellReloadEvent(SpellTaskEvent reloadTaskState) override;

protected:
    Routine CooldownTimer() override;

private:
    void SwitchColor(SpellSlot& slot);
    void ResetColor(SpellSlot& slot);
    void SetIconColor(Color color);
    float StackShare() const;
    Routine ShowStacksNextFrame();

    Ref<AllStacksReload> reload;
    Ref<Clips> clips;
    Color startingImageColor = Colors::White;
    Ref<SpellController> spellController;
};

// The two images of a charge meter.
class ChargeViewCell : public Component {
public:
    Ref<Image> bgImage, mainImage;

    void Describe(Fields& f) override;
};

// The progress towards the spell's next shot; the icon is dimmed while not a shot is charged.
class SpellChargeView : public Component {
public:
    Ref<ChargeViewCell> chargeCell;
    Ref<SpellBorderController> borderImage;
    Color regularColor = Colors::White, chargedColor = Colors::Green;

    void Describe(Fields& f) override;

    // None leaves the meter hidden.
    void ConnectToSpell(Ref<Charge> newCharge, Ref<SpellSlotView> view);
    void Disconnect();
    void OnChargeChanged();
    bool HasCharge() const { return bool(charge); }
    Ref<Charge> GetCharge() const { return charge; }

private:
    Ref<SpellSlotView> spellSlotView;
    Ref<Charge> charge;
};

// Dims the slot once the spell's spare magazines are spent.
class SpellClipsView : public Component {
public:
    Ref<SpellSlotView> spellSlotView;
    Ref<SpellBorderController> spellBorderController;
    bool useAllStacksReload = false;

    void Describe(Fields& f) override;

    void ConnectToSpell(Ref<Clips> newClips);
    void Disconnect();
    void ChangeClipsCount();

private:
    void Dim(bool dimmed);

    Ref<Clips> clips;
    Ref<AllStacksReload> reload;
};

// The share of the spell's stacks that are ready, and the one on its way.
class SpellStacksView : public Component {
public:
    Ref<Image> stacksImage, reloadImage, borderImage;
    Ref<SpellBorderController> spellBorderImage;
    // The frame for each greatest stack count.
    std::vector<Ref<Texture>> stacksBorders;

    void Describe(Fields& f) override;

    void ConnectToSpell(Ref<Spell> newSpell, Ref<SpellSlotView> view);
    void Disconnect();
    void UpdateStackCountInfo();

private:
    void Update() override;
    void OnReloadEvent(SpellTaskEvent) { UpdateStackCountInfo(); }

    Ref<Spell> spell;
    Ref<Reload> heardReload;
    Ref<SpellSlotView> spellSlotView;
    int shownStacks = -1;
};

// The pulses left of a channelled spell.
class SpellBurstView : public Component {
public:
    Ref<Label> ammoText;
    int currentAmmoCount = 0, maxAmmoCount = 0;

    void Describe(Fields& f) override;

    void ConnectToSpell(Ref<Spell> spell, Ref<SpellSlotView> view);
    void UpdateAmmoCount();
    void OnSpellReload(SpellTaskEvent spellTaskEvent);

private:
    void WhenDestroyed() override;
    void Leave();
    void Show();

    Ref<ChannelingExecution> channelingExecution;
    Ref<Reload> heardReload;
};

// Tints a slot's frame by the level of the spell in it.
class SpellSlotController : public Component {
public:
    Ref<Graphic> targetGraphic;
    Ref<SpellSlotView> targetSpellSlotView;
    Color regularColor = Colors::White, commonColor = Colors::Green, rareColor = Colors::Cyan,
          epicColor = Colors::Magenta, legendaryColor{1, 0.92156863f, 0.015686275f, 1};
    float fadeDuration = 0.2f;

    void Describe(Fields& f) override;
    void UpdateSpellSlotHandler(Ref<Spell> spell);
    Color RarityColor() const { return rarityColor; }

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    Color rarityColor = Colors::White;
};

} // namespace Torvane
