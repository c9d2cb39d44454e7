#pragma once

#include "debug/DebugKey.h"
#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

namespace Torvane {

class BaseController;
class Health;
class ImpactSource;
class PlayerController;
class SquadMember;

NAMED_ENUM(SpectatorMode, uint8_t, Self, Ally, Killer, Random);

// Whom this client's camera watches at one moment of the match, when enabled.
struct SpectatorModePreset {
    bool isEnabled = false;
    SpectatorMode mode = SpectatorMode::Self;

    void Describe(Fields& f);
    void Apply() const;
};

// The player that this client's camera and health bars follow, one per battle: after a death it moves on to the
// killer, then to the victim's squad, then to anyone alive. Nothing of it goes over the network.
class SpectatorManager : public Component {
public:
    // Tester keys, in debug mode only.
    DebugKey switchSpectatorModeKey{KeyCode::F5};
    DebugKey startSpectate{KeyCode::F6};
    DebugKey returnToLocalPlayer{KeyCode::F7};

    void Describe(Fields& f) override;

    Ref<BaseController> SpectatorTarget() const { return spectatorTarget; }
    void Spectate(Ref<BaseController> player);
    void SpectateLocalPlayer();
    void SpectateRandomPlayer();
    void SpectateAlly(Ref<SquadMember> squadMember);
    void SpectatorMode();
    void PlayerMode();
    bool IsSpectatorMode() const;

private:
    void WhenDestroyed() override;
    void Update() override;
    void OnSpectatorTargetDeath(Ref<Health> target, std::shared_ptr<ImpactSource> killer);
    void Unfollow();
    void Watch(Ref<BaseController> player);

    Ref<BaseController> spectatorTarget;
};

// Applies, for this client's player, the preset of each moment: a respawn, a death and a lost match.
class SpectatorSwitcher : public Component {
public:
    SpectatorModePreset onRespawnSpectatorMode{true, SpectatorMode::Self};
    SpectatorModePreset onDeathSpectatorMode{false, SpectatorMode::Self};
    SpectatorModePreset onLoseSpectatorMode{false, SpectatorMode::Self};

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Init(Ref<PlayerController> localPlayer);
    void OnLocalPlayerRespawn(Ref<PlayerController> player);
    void OnDeath(Ref<Health> health, std::shared_ptr<ImpactSource> source);
    void OnLose();

    Ref<PlayerController> localPlayer;
};

} // namespace Torvane
