#pragma once

#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "foundation/GameEvent.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <memory>

namespace Torvane {

class DynamicDamageZone;
class Impact;
class BaseController;
class Renderer;
class StaticDamageZone;

// Hurts the players outside the damage circle at the current stage's rate. Each peer hurts only the actors that it
// runs, so no peer hurts another's player.
class DynamicDamageZoneHit : public Component {
public:
    Ref<DynamicDamageZone> dynamicDamageZone;

    void Describe(Fields& f) override;
    void OnValidate() override;

    void Init();
    void StartDamageLoop();
    void StopDamageLoop();
    void TryDamagePlayer(const BaseController& player, const Impact& impact);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    Routine DamageLoop();

    std::shared_ptr<Impact> impact;
    RoutineHandle damageLoop;
};

// Raises the basic spells of this peer's players a level at each new stage.
class DynamicDamageZoneSpellUpgrade : public Component {
public:
    Ref<DynamicDamageZone> dynamicDamageZone;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void UpgradeSpells();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// Tells the camera whether it stands in the damage area.
class DynamicDamageZoneCameraFilterController : public Component {
public:
    Ref<DynamicDamageZone> dynamicDamageZone;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void Update() override;
};

// Lights a zone's wall up while the camera is near it and lets it fade when the camera goes.
class DamageZoneViewController : public Component {
public:
    RemoteSettableFloat damageZoneViewDistance{"damage_zone_view_distance", 40};
    // Per frame.
    float brightnessChangeStep = 0.03f;
    Ref<Renderer> damageCylinderRenderer;

    void Describe(Fields& f) override;

    float MaterialBrightness() const;
    void SetMaterialBrightness(float value);
    void StopViewCoroutine();
    bool IsCameraNearZoneBorder() const;

protected:
    virtual Vector2 BorderCentre() const = 0;
    virtual float BorderRadius() const = 0;
    virtual PropertyId BrightnessProperty() const = 0;
    // The zone's initialisation, which starts the lighting.
    virtual GameEvent<>* ZoneInitialized() const = 0;
    void OnDamageZoneInit();

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    Routine View();

    float originValue = 0;
    RoutineHandle viewCoroutine;
};

class DynamicDamageZoneViewController : public DamageZoneViewController {
public:
    static constexpr const char* BrightnessPropertyName = "_Brightness";
    Ref<DynamicDamageZone> dynamicDamageZone;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    GameEvent<>* ZoneInitialized() const override;
    Vector2 BorderCentre() const override;
    float BorderRadius() const override;
    PropertyId BrightnessProperty() const override { return BrightnessPropertyName; }
};

class StaticDamageZoneViewController : public DamageZoneViewController {
public:
    std::string brightnessPropertyName = "_Brightness";
    Ref<StaticDamageZone> staticDamageZone;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    GameEvent<>* ZoneInitialized() const override;
    Vector2 BorderCentre() const override;
    float BorderRadius() const override;
    PropertyId BrightnessProperty() const override { return brightnessPropertyId; }

    PropertyId brightnessPropertyId;
};

} // namespace Torvane
