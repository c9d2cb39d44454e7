#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Health;
struct HealthBar;
class Image;
class Label;

// Which bar of a health a widget follows.
NAMED_ENUM(HealthBarType, uint8_t, Base, Extra);

// A bar that follows one bar of a health: the main fill falls after a short wait, and a trailing fill after a longer
// one.
class HpBarUi : public Component {
public:
    HealthBarType type = HealthBarType::Base;
    // May be set directly until the bar has connected; later changes go through `ConnectToHealth`.
    Ref<Health> health;
    Ref<Image> hpBarImage, hpBarWhite;
    float hpMainDelay = 0.15f, hpMainDecelaration = 0.8f;
    float hpWhiteDelay = 0.5f, hpWhiteDeceleration = 0.9f;
    float hpEpsilon = 0.01f;

    void Describe(Fields& f) override;

    void ConnectToHealth(Ref<Health> newHealth);
    void DisconnectToHealth();
    const HealthBar* GetHealthBar() const { return Followed(); }

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDestroyed() override;
    Routine WaitHealth();
    // The main fill, and the trailing one: each falls the same way, with its own wait and pace.
    Routine ShowMainHp();
    Routine ShowWhiteHp();
    Routine Fall(Ref<Image> fill, float delay, float deceleration);
    void ShowHpStatus(float oldPoints, float newPoints);
    void MaxHealthPoinsOverrided(float oldMax, float newMax) { ShowHpStatus(oldMax, newMax); }
    void Leave();
    HealthBar* Resolve() const;
    // The followed bar, while the health that holds it lives.
    HealthBar* Followed() const { return barHealth ? healthBar : nullptr; }

    Ref<Health> barHealth;
    HealthBar* healthBar = nullptr;
};

// The local player's points, as "38 / 100".
class HpLabelUi : public Component {
public:
    HealthBarType type = HealthBarType::Base;

    void Describe(Fields& f) override;

    // The ceiling of the points, and the whole part of the maximum; the points never read above the maximum.
    static std::string Format(float points, float maximum);
    void UpdateHealthBarLabel();

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<class PlayerController> player);

    Ref<Label> hpLabel;
    Ref<Health> health;
    HealthBar* healthBar = nullptr;
    bool waiting = false;
};

} // namespace Torvane
