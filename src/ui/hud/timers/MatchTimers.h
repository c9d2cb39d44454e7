#pragma once

#include "actors/ActorEntity.h"
#include "engine/core/DateTime.h"
#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "ui/hud/modules/UIModule.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvane {

class Graphic;
class Health;
class HealthBar;
class IRespawner;
class Image;
class ImpactSource;
class Label;
class PlayerController;
class Squad;
class SquadMember;
class UiRect;
class WaveLocalPlayerRespawner;

// Over a downed squad mate: an icon whose glow shrinks as the downed bar drains, shown while the mate is down.
class PreDeathIcon : public ActorComponent {
public:
    Ref<PlayerController> playerController;
    Ref<UiRect> glow;
    std::vector<Ref<Image>> imageComponents;
    // Seconds that the icon still shows. Below zero it shows for as long as the mate is down.
    float LifeTimeLeft = -1;

    void Describe(Fields& f) override;
    void OnValidate() override;

    void Activate(Ref<Health> health, std::shared_ptr<ImpactSource> impactSource);
    void Deactivate();
    void Deactivate(Ref<Health> health);
    void Deactivate(Ref<Squad> squad, Ref<SquadMember> member);
    bool IsActive() const { return isActive; }
    bool IsShown() const;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> local);
    void DisplayIcon(bool state);

    Vector2 glowOriginSize;
    bool isActive = false, connected = false;
};

// The local player's own downed bar, with its points.
class PreDeathTimerUi : public Component {
public:
    Event<Ref<PreDeathTimerUi>> TimerTriggered, TimerDestroyed;
    Ref<UiRect> glow, lineRectTransform;
    Ref<Label> lineText;

    void Describe(Fields& f) override;

    void Init(Ref<Health> health);
    void DestroyTimer();
    void DestroyTimer(Ref<Health> health);

private:
    void WhenDestroyed() override;
    void HealthChanged(float previous, float current);
    void UpdateText();
    void UpdateSize();

    Ref<Health> targetHealth;
    Vector2 glowOriginSize;
    float lineMaxValue = 0;
};

// Makes a downed bar each time the local player is downed.
class PreDeathView : public Component {
public:
    Ref<PreDeathTimerUi> preDeathTimerUiPref;

    void Describe(Fields& f) override;
    void CreatePreDeathTimer(Ref<Health> health, std::shared_ptr<ImpactSource> impactSource);
    void RemoveTimer(Ref<PreDeathTimerUi> timer);
    const std::vector<Ref<PreDeathTimerUi>>& Timers() const { return currentTimers; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> local);

    Ref<PlayerController> localPlayer;
    std::vector<Ref<PreDeathTimerUi>> currentTimers;
};

// Who killed the local player, and when it comes back.
class RespawnTimeUi : public Component {
public:
    Ref<Label> respawnText;
    Ref<Image> respawnBackground;

    void Describe(Fields& f) override;
    void UpdateText(float seconds);

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnGameModeInstantiated();
    void OnLocalPlayerSpawned(Ref<PlayerController> local);
    void LinkToRespawner(Ref<IRespawner> respawner);
    void LinkToPlayer(Ref<PlayerController> player);
    void OnDeath(Ref<Health> health, std::shared_ptr<ImpactSource> source);
    void OnResuction(Ref<Health> health, std::shared_ptr<ImpactSource> source);
    void Show(bool state);

    Ref<PlayerController> linkedPlayer;
    Ref<IRespawner> linkedRespawner;
    std::string killerNickname;
    Color enemyNickColor;
};

// The time to the next wave of respawns.
class RespawnWaveUi : public Component {
public:
    Ref<Label> timeText;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnGameStarted();
    void OnTimeLeftChanged(float seconds);

    Ref<WaveLocalPlayerRespawner> playerRespawner;
};

// The count to the match's start, each second growing in, then the call to fight.
class GameStartTimer : public Component {
public:
    float fightDisplayTime = 3, timerScalingTime = 0.6f, timerMaxScale = 1.3f;
    Ref<Label> prepareText, timerText, timerLabel, fightText, fightMessage;
    std::vector<Ref<Graphic>> disableGraphicOnStart;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnReady(DateTime startTime);
    Routine Timer();
    Routine Scaler(float duration);

    int timeLeft = 0;
    int64_t gameStartTime = 0;
    float originFontSize = 0;
};

// The pre-start window with the count to the match's start.
class PreGameStartingWindow : public Component {
public:
    Ref<Component> playerUi;
    // Shown to the room's master client alone.
    Ref<Label> time;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
};

// The screen that a mode shows before its start.
class PreStartScreen : public UIModuleElement {
public:
    Ref<Component> landingMapUi;
    Ref<Label> startingText;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI>) override {}
};

} // namespace Torvane
