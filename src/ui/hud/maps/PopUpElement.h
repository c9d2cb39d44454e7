#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Airdrop;
class BaseController;
class Chest;
class Image;
class MapsController;
class PlayerController;
class UiRect;

// A circle on a map that grows to its size, stays a while, then shrinks away and is gone: a tap's ping, the chosen
// landing point's cross, an airdrop's zone.
class PopUpElement : public Component {
public:
    Event<Ref<PopUpElement>> Destroyed;
    Ref<UiRect> rectTransform;
    Ref<Image> image;
    float lerpSpeed = 4;

    void Describe(Fields& f) override;
    void OnValidate() override;

    void Init(float startingRadius, float finalRadius, float timeBeforeDecrease);
    // Tells `Destroyed` at once, and goes after the delay.
    void DestoyPopUpElement(float delay);
    int FinalDiametr() const { return finalDiametr; }

protected:
    void WhenDestroyed() override;

private:
    Routine Grow();
    Routine Shrink(float delay);
    void TellDestroyed();

    bool started = false, destroying = false, toldDestroyed = false;
    int finalDiametr = 0;
    float timeBeforeDecrease = 0, timePassed = 0;
    RoutineHandle growing;
};

// A red circle on a map where a supply crate is falling or lies, until someone opens it.
class AirdropZone : public PopUpElement {
public:
    Event<> OnDestroy;

    void Describe(Fields& f) override;

    void Init(float startingRadius, float finalRadius, Ref<Airdrop> airdrop);
    void DestroySelf(Ref<Chest> chest);
    Ref<Airdrop> GetAirdrop() const { return airdrop; }

private:
    void WhenDestroyed() override;

    Ref<Airdrop> airdrop;
};

// Where another player died, on the minimap, until that player is brought back; tinted for a friend or a foe.
class MiniMapDeathLabel : public Component {
public:
    Ref<Image> targetImage;
    Ref<UiRect> targetRectTransform;
    Color allyTint{0.46f, 0.64f, 0.4f, 1}, enemyTint{0.67f, 0.34f, 0.36f, 1};
    float zLevel = 0;

    void Describe(Fields& f) override;

    void Init(Ref<BaseController> player, Ref<MapsController> mapsController);
    Ref<BaseController> Player() const { return player; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> local);
    void Tint();
    void OnDeath();
    void OnResurrection();

    Ref<BaseController> player;
    Ref<PlayerController> localPlayer;
    Ref<MapsController> mapsController;
    Vector3 position;
};

} // namespace Torvane
