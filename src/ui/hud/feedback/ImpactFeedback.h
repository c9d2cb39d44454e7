#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "engine/maths/Color.h"
#include "engine/maths/Curve.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <map>
#include <optional>

namespace Torvane {

class Health;
class HitNumber;
class Image;
class PlayerController;
class PlayerManager;
class PlayerUI;
class UiRect;

// One damage-direction arrow of the HUD: which way it points, and how long it has left.
struct DamageDirection {
    Ref<UiRect> directionParent;
    std::optional<Impact> impact;
    Vector3 senderPosition;
    float lifeTime = 0;
};

// Passes every impact that its actor's health reports on to one class-wide event, so that the HUD listens once for
// all actors.
class ImpactDrawing : public ActorComponent {
public:
    static inline Event<Ref<Health>, const Impact&, float> ActorReceivedDamage;

    void OnNetworkObjectInitialize() override;

protected:
    void Activate(Ref<Health> target, const Impact& impact, float receivedImpactValue);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;

    Ref<Health> health;
};

// Floating numbers for the damage that the local player deals, and for the heals of the player and its allies.
class UiImpactDrawing : public Component {
public:
    Ref<HitNumber> hitNumber;
    Color fullHpHit = Colors::White, almostKilledHit = Colors::Red, healColor = Colors::Green;
    // From the share of health that the target has lost to how far its number is from red.
    Curve colorCurve = Curve::Constant(1);

    void Describe(Fields& f) override;

protected:
    void SpawnImpactNumber(Ref<Health> target, const Impact& impact, float receivedImpactValue);

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void Spawn(Ref<Health> target, float receivedImpactValue, Color color, bool isHeal);
    Ref<PlayerUI> Hud() const;

    Color deltaColor;
    Ref<PlayerController> mainPlayer;
    Ref<PlayerManager> playerManager;
};

// What the local player takes: an arrow towards each attacker, and a red mask over the screen that lingers and
// pulses while health stays low.
class ImpactUIController : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<UiRect> damageDirectionPrefab;
    Ref<Image> hitMaskEffect;

    RemoteSettableFloat percentToShowHitMask{"hit_mask_percent_to_show_hit_mask", 0.75f};
    RemoteSettableFloat transparencyForEachHpPercent{"hit_mask_transparency_for_each_hp_percent", 0.02f};
    RemoteSettableFloat hitMaskDuration{"hit_mask_duration", 2};
    RemoteSettableFloat fadingPerSecond{"hit_mask_fading_per_second", 2};
    RemoteSettableFloat blinkSpeed{"hit_mask_blink_speed", 2};
    RemoteSettableFloat blinkDelta{"hit_mask_blink_delta", 0.3f};
    RemoteSettableFloat directionShowerDuration{"damage_direction_duration", 1};
    RemoteSettableFloat directionShowerFadeTime{"damage_direction_fade_time", 0.5f};
    RemoteSettableFloat directionShowerMinDamage{"damage_direction_min_damage", 10};
    RemoteSettableFloat directionShowerMaxDamage{"damage_direction_max_damage", 100};

    void Describe(Fields& f) override;

    // By attacker: the arrows now shown.
    const std::map<int, DamageDirection>& DamageDirections() const { return damageDirections; }
    float PercentLeft() const { return percentLeft; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void StartShowingHitMask(Ref<Health> target, const Impact& impact, float receivedImpactValue);
    Routine ShowDirection(Ref<UiRect> arrow, Impact impact, Ref<Health> target);
    Routine HitMaskDisplaying(float transparency);

    Ref<Health> health;
    std::map<int, DamageDirection> damageDirections;
    RoutineHandle hitMask;
    float percentLeft = 0;
};

} // namespace Torvane
