#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class Label;
class PlayerController;
class Squad;
class SquadMember;

// Shows the name of the player above whom it floats, in the ally's colour or the enemy's as the local player sees
// him, recoloured whenever somebody joins or leaves a squad.
class PlayerNameColor : public Component {
public:
    Ref<Label> nameText;
    RemoteSettableString allyColorHex{"ally_color_hex", "#76A266"};
    RemoteSettableString enemyColorHex{"enemy_color_hex", "#AB575B"};

    void Describe(Fields& f) override;
    void DetermineColor();

    Color AllyColor() const { return allyColor; }
    Color EnemyColor() const { return enemyColor; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void OnSquadsChanged(Ref<Squad>, Ref<SquadMember>) { DetermineColor(); }

    Color allyColor, enemyColor;
    Ref<PlayerController> localPlayer, currentPlayer;
};

// Shows a name plate only while the local player stands near it, looking once a second.
class PlayerNameDistanceChecker : public Component, public IUpdateable {
public:
    RemoteSettableFloat enableDistance{"enable_distance", 10};
    Ref<Label> nameText;
    float checkInterval = 1;

    void Describe(Fields& f) override;
    void UpdateComponent() override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    bool IsDrivenHere() const override;

private:
    void WhenStarted() override;

    float lastTime = 0;
};

} // namespace Torvane
