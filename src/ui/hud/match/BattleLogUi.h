#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class Health;
class Image;
class Label;
class PlayerController;
class Texture;

// One line of the kill feed: the killer, the icon of what killed, the victim.
class KillMessage : public Component {
public:
    Ref<Image> impactIcon;
    Ref<Label> impactSourceText, impactTargetText;
    RemoteSettableFloat messageLifeTime{"message_life_time", 10};
    // What is left of the shown line's life; it counts down only while above 0.
    float lifeTime = 0;
    Event<> LifeTimePasssed;

    void Describe(Fields& f) override;

    Ref<Image> ImpactIcon() const { return impactIcon; }
    Ref<Label> ImpactSourceText() const { return impactSourceText; }
    Ref<Label> ImpactTargetText() const { return impactTargetText; }

    void Dispay(bool state);
    // Takes the other slot's line, with what is left of its life.
    void Shift(const KillMessage& message);
    void SetImpactIcon(Ref<Texture> sprite);
    void SetMessage(const std::string& impactSourceMessage, const std::string& impactTargetMessage);

private:
    void Update() override;
};

// The kill feed: the oldest line on top, the newest at the bottom; each line leaves when its own life runs out.
class BattleLogUi : public Component {
public:
    std::vector<Ref<KillMessage>> messages;
    int currentIndex = -1;
    RemoteSettableString allyColorHex{"ally_color_hex", "#76A266"};
    RemoteSettableString enemyColorHex{"enemy_color_hex", "#AB575B"};
    RemoteSettableString localColorHex{"local_color_hex", "#FFE200"};
    Color allyColor, enemyColor, localColor;
    Ref<PlayerController> localPlayer;
    std::string impactSourceMessage, impactTargetMessage;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void OnKilled(Ref<Health> target, ImpactSourceRef source);
    void ShiftMessages();
    Color ColorOf(int netId) const;
};

} // namespace Torvane
