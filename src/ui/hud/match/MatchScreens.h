#pragma once

#include "combat/impacts/Impact.h"
#include "ui/hud/modules/UIModule.h"

#include <vector>

namespace Torvane {

class Button;
class GameMode;
class Graphic;
class Health;
class Image;
class Label;
class LocalPlayerRespawner;
class PlayerController;
class SceneDynamicLoader;

// After the local player's death in a mode that brings him back: who killed him, the time until he returns, and
// then a button that brings him back at once.
class RespawnScreen : public UIModuleElement {
public:
    Ref<Label> respawnTimerText, killerLabel, killerName;
    Ref<Image> respawnTimerImage, bgImage, killerWeaponImage, bgWeaponImage;
    Ref<Button> respawnButton;
    Ref<PlayerController> playerController;
    Ref<LocalPlayerRespawner> localPlayerRespawner;
    float respawnTime = 10;
    float timePassed = 0;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI> playerUi) override;

private:
    void WhenDestroyed() override;
    void StartTimer(Ref<Health> target, ImpactSourceRef source);
    void OnLocalPlayerRespawned(Ref<Health> target, ImpactSourceRef source);
    void OnRespawnClicked();
    void OnGameEnded();
    void ShowGraphics(bool shown);
    void ShowButton(bool shown);
    Routine Countdown();

    RoutineHandle countdown;
    Ref<GameMode> respawningMode;
};

// While a map's sub-scenes load: how far it has got.
class LoadScreen : public Component {
public:
    Ref<Image> fillBar;
    Ref<Label> percentText;
    Ref<SceneDynamicLoader> sceneDynamicLoader;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void Update() override;
    void UpdateLoadScreen();
};

} // namespace Torvane
