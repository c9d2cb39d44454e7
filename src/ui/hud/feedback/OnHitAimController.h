#pragma once

#include "engine/scene/Component.h"
#include "ui/hud/parts/HudParts.h"

namespace Torvane {

class Health;
class PlayerController;
class PlayerManager;
struct Impact;

// The crosshair's flash whenever the local player's blow lands on anyone: a quick fade in, then out.
class OnHitAimController : public Component {
public:
    Ref<CanvasRendererColorFade> fader;
    Ref<PlayerController> localPlayer;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void OnDamaged(Ref<Health> target, const Impact& impact, float received);
    void OnFadeComplete(FadeMode mode);

    Ref<PlayerManager> players;
};

} // namespace Torvane
