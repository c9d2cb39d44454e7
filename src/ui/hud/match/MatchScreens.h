#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Color.h"
#include "ui/hud/modules/UIModule.h"
#include "vfx/filters/EnvironmentCameraFilterType.h"

#include <vector>

namespace Torvane {

class Button;
class EnvironmentCameraFilter;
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

// A row of the ping indicator: the colour below a round trip.
struct PingColorPair {
    int ping = 0;
    Color color = Colors::White;
    void Describe(Fields& f);
};

// A coloured mark of the connection's round trip.
class PingDisplay : public Component {
public:
    Ref<Image> pingImage;
    std::vector<PingColorPair> pingColorPairs;
    float updatedDelay = 1;
    float lastTime = -1000;

    void Describe(Fields& f) override;
    // The colour of the first row above the round trip in milliseconds.
    Color ColorFor(int ping) const;

private:
    void Update() override;
};

// The frame rate and the round trip as text.
class FPSDisplayUI : public Component {
public:
    Ref<Label> fpsText, pingText;
    float updatedDelay = 1;
    float lastTime = -1000;

    void Describe(Fields& f) override;

private:
    void Update() override;
};

// The client's and the network interface's versions.
class ClientVersionText : public Component {
private:
    void WhenStarted() override;
};

// Shows one full-screen environment veil at a time, chosen by its kind.
class EnvironmentCameraFilterController : public Component {
public:
    std::vector<Ref<EnvironmentCameraFilter>> environmentFilters;
    Ref<EnvironmentCameraFilter> currentFilter;

    void Describe(Fields& f) override;

    // A kind that no veil of the list has changes nothing.
    void SetEnvironmentFilter(EnvironmentCameraFilterType filterType);
    void ClearEnvironmentFilter();
};

} // namespace Torvane
