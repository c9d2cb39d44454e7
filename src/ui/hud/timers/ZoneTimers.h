#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Torvane {

class DynamicDamageZone;
class DynamicDamageZoneSpawner;
class Image;
class Label;
class LandingController;

// Beside the zone: tells the player on the info line that the zone has begun to close.
class DynamicDamageZoneAttention : public Component {
public:
    std::string message = "Damage zone start moving";
    Color attentionTextColor{0.9f, 0.2f, 0.2f, 1};
    Ref<DynamicDamageZone> dynamicDamageZone;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnStartMoving();
};

// The time to the zone's next move, cyan while it waits and green while it closes. A canvas on its object hides it
// until the zone exists.
class DynamicDamageZoneTimeUi : public Component, public IUpdateable {
public:
    Ref<Label> timeText;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    void SetTextParams(Color color);
    // Minutes and seconds, each at least two digits; what has passed reads 00:00.
    void UpdateTime(std::chrono::duration<int64_t, std::ratio<1, 10'000'000>> time);

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnGameModeInstantiated();
    void OnZoneSpawned();

    Ref<DynamicDamageZoneSpawner> dynamicDamageZoneSpawner;
    Ref<DynamicDamageZone> dynamicDamageZone;
};

// The time left to choose where to land, as a ring and in seconds.
class LandingStartTimeUi : public Component {
public:
    Ref<Image> time;
    Ref<Label> timeLeftText;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnGameModeInstantiated();
    void Link(Ref<LandingController> controller);
    void Show(float seconds);

    Ref<LandingController> linkedLandingController;
};

} // namespace Torvane
