#pragma once

#include "engine/core/Shared.h"
#include "engine/maths/Color.h"
#include "engine/scene/LayerMask.h"
#include "ui/hud/indicators/Indicators.h"
#include "visuals/skins/SnapPointType.h"

#include <vector>

namespace Torvane {

class ActorEntity;
class ConsoleAimHelper;
class HpBarUi;
class PlayerController;
class PlayerManager;
class PlayerSpellController;
class Skin;
class Squad;
class SquadMember;

// Announces every other player to the indicator drawing, and hides their name plates, which the indicators replace.
class PlayerIndicator : public Component {
public:
    static inline Event<Ref<BaseController>, Ref<IndicatorFollowing>> TargetTracked;
    Ref<IndicatorFollowing> indicatorPref;

    void Describe(Fields& f) override;

    virtual void ConnectToPlayer(Ref<PlayerController> localPlayer);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void Connect(Ref<BaseController> player);

    Ref<PlayerManager> playerManager;
};

// The mark of a player whose ultimate is charged.
class PlayerUltimateIndicator : public Component {
public:
    Ref<Image> ultimateIndicator;
    std::string inputType;

    void Describe(Fields& f) override;

    void ConnectToPlayer(Ref<PlayerSpellController> controller);
    void Show();
    void Hide();
    void Activate();
    void Deactivate();

private:
    void WhenDestroyed() override;

    Ref<PlayerSpellController> spellController;
};

// Another player's mark: name and health bar in ally or enemy colours, shown while the player lives, is visible and
// is not hidden from the camera behind scenery.
class PlayerIndicatorFollowing : public IndicatorFollowing {
public:
    Color allyColorName = Colors::Green, enemyColorName = Colors::Red;
    Ref<HpBarUi> hpBarMain;
    Color allyColorBaseHp = Colors::Green, allyColorDamageHp = Colors::White;
    Color enemyColorBaseHp = Colors::Red, enemyColorDamageHp = Colors::White;
    Ref<Transform> indicatorParent;
    // What hides the target from the camera.
    LayerMask layerMask;
    SnapPointType targetSnapPoint = SnapPointType::Center;
    Ref<PlayerUltimateIndicator> ultimateIndicator;
    Color ColorUltimateIndicator = Colors::Yellow;
    std::vector<Ref<Image>> imagesArray;
    std::vector<Ref<Label>> textsArray;

    void Describe(Fields& f) override;

    void SetTarget(Ref<ActorComponent> newTarget) override;
    void DetermineColor();
    void ConnectToHealth(Ref<Health> health, Shared<ImpactSource> source = nullptr);
    void DisconnectToHealth(Ref<Health> health = nullptr, Shared<ImpactSource> source = nullptr);
    void SetTargetSnapPointTransform(Ref<Skin> skin);
    void DestroyIndicator(Ref<ActorEntity> actor);
    void Enable();
    void Disable();
    bool CheckInSight() const;
    bool IsIndicatorEnabled() const { return isEnabled; }

protected:
    void WhenCreated() override;
    void Update() override;
    void WhenDestroyed() override;

private:
    void OnSquadChanged(Ref<Squad>, Ref<SquadMember>) { DetermineColor(); }

    bool isEnabled = false, isConnected = false;
    Ref<PlayerController> localPlayer;
    Ref<ConsoleAimHelper> consoleAimHelper;
    Ref<Health> targetHealth;
    Ref<BaseController> targetController;
    Ref<Transform> targetSnapPointTransform;
};

} // namespace Torvane
