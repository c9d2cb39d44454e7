#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class EffectBase;
class EffectReceiver;
class Graphic;
class Image;
class PlayerController;
class PlayerManager;

// The one icon of the most important effect on the local player, with a fill for the time it has left.
class StatusIco : public Component {
public:
    Ref<Image> ico, value;
    Color positiveColor = Colors::Green, negativeColor = Colors::Red;
    // Shown and hidden together.
    std::vector<Ref<Graphic>> targetGraphics;

    void Describe(Fields& f) override;

    // Offers an effect that has just activated.
    void Init(Ref<EffectBase> offered);
    // The shown effect has ended: the strongest one left takes its place.
    void Reset(Ref<EffectBase> ended);
    Ref<EffectBase> ShownEffect() const { return effect; }
    bool IsShown() const { return shown; }

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void Show(Ref<EffectBase> chosen);
    void SetVisible(bool visible);
    void Forget();

    Ref<EffectBase> effect;
    Ref<EffectReceiver> localPlayer;
    Ref<PlayerManager> playerManager;
    bool shown = false;
};

// Hands the local player's effects that may show on the status bar to its icon as they activate.
class StatusBar : public Component {
public:
    Ref<StatusIco> statusIco;

    void Describe(Fields& f) override;

    void AddStatusIco(Ref<EffectBase> effect);

private:
    void ActivateEffectIndicator(Ref<EffectBase> effect);
};

} // namespace Torvane
