#pragma once

#include "engine/scene/Component.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class Image;
class Label;
class PlayerUI;
class Spell;
class SpellController;
class Texture;

// The bar that fills while a spell prepares, a consumable is used or an interaction runs.
class CastBar : public Component {
public:
    // How long the bar stays after it is stopped, and the shortest cast that shows it.
    static constexpr float DelayedCastBarProgressRendering = 0.2f;
    static constexpr float ConstMinCastTimeForDisplay = 0.1f;

    Ref<PlayerUI> playerUi;
    Ref<Image> fillBar, bgImage;
    Ref<Label> infoText;

    void Describe(Fields& f) override;

    // The icon and the info text are taken for the callers' sake, and not shown.
    void StartCasting(float castTime, Ref<Texture> icon, bool enableInfoText);
    void StopCasting();
    virtual void SetActive(bool state);
    virtual void Init();
    void StartSpellCasting(Ref<Spell> spell, SpellEvent spellEvent);
    bool IsShown() const;
    float Fill() const;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    virtual void CleanUp();

private:
    Routine Filling();
    Routine HideLater();

    float castingTime = 0, fillingAmount = 0;
    RoutineHandle delayedHide;
    Ref<SpellController> spellController;
};

// The bar on the touch cancel button: it follows no events of its own, and shows its text with it.
class CancelButtonController : public CastBar {
public:
    Ref<Label> text;
    Ref<Component> button;

    void Describe(Fields& f) override;
    void Init() override {}
    void SetActive(bool flag) override;

protected:
    void CleanUp() override {}
};

} // namespace Torvane
