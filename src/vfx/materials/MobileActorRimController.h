#pragma once

#include "engine/scene/Component.h"
#include "vfx/materials/ActorMaterialController.h"

namespace Torvane {

class PlayerController;
class Squad;
class SquadMember;

// Picks a player's idle rim as the local player sees it: its own, an ally's or an enemy's, again whenever either
// of them joins or leaves a squad.
class MobileActorRimController : public Component {
public:
    Ref<PlayerController> player;
    Rim selfRim, allyRim, enemyRim;

    void Describe(Fields& f) override;

    // A rim of its own for a while, as an effect shows one.
    void SetRim(Rim rim);
    void ResetRim();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnSkinLoaded(Ref<Skin> skin);
    void OnLocalPlayerSpawned(Ref<PlayerController> localPlayer);
    void OnSquadChanged(Ref<Squad>, Ref<SquadMember>) { ApplyRim(); }
    void ApplyRim();
    void Unsubscribe(const Ref<SquadMember>& member);

    Ref<ActorMaterialController> actorMaterialController;
    Ref<SquadMember> ownerSquadMember, localSquadMember;
};

} // namespace Torvane
