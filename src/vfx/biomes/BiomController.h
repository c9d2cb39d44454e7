#pragma once

#include "engine/physics/PhysicsListeners.h"
#include "engine/scene/Component.h"
#include "vfx/biomes/BiomManager.h"

namespace Torvane {

class PlayerController;

// A trigger volume over a biome's area: the local player walking in gives the scene that biome's look, and walking
// out of it gives back the default one.
class BiomController : public Component, public TriggerListener {
public:
    Biom biom = Biom::Plains;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;

    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    bool IsLocalPlayer(const Ref<Collider>& other) const;

    Ref<PlayerController> localPlayer;
};

} // namespace Torvane
