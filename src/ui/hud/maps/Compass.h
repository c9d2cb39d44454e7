/*
 * Shows where the player is heading and where sources lie around them. Callers ask CompassManager
 * for a marker, giving either a fixed position or a transform to follow; the manager lists it
 * until the marker raises Destroyed. CompassBar and CompassManager both work from UpdateComponent
 * and depend on a local player being present. Icons come from a CompassLibrary, which has to be
 * initialised before it is asked for one.
 */
#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <functional>
#include <map>
#include <vector>

namespace Torvane {

class Image;
class Label;
class MovementController;
class PlayerController;
class Texture;
class UiRect;

// CompassIndicator::Init accepts the values 0 to 4, so a further kind needs that check widened as
// well as an entry in the library.
NAMED_ENUM(CompassIndicatorType, int, Steps, Explosion, Player, Point, Cast);

// The strip at the top of the HUD that slides with the player's heading, and the heading in whole degrees.
class CompassBar : public Component, public IUpdateable {
public:
    // The strip slides this far for each degree: a whole turn is 1,712 units.
    static constexpr float UnitsPerDegree = 4.7555556f;

    Ref<Label> cursorText;
    // horizontalGroup is the part that slides. CompassManager puts markers on
    // indicatorsParentLowPriority, or on its own rectangle when that is not set.
    Ref<UiRect> horizontalGroup, indicatorsParentLowPriority, indicatorsParentHigtPriority;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    Ref<UiRect> GetIndicatorsParentLowPriority() const { return indicatorsParentLowPriority; }
    Ref<UiRect> GetIndicatorsParentHigtPriority() const { return indicatorsParentHigtPriority; }
    // Degrees from 0 to 360; stays 0 until the first update with a player.
    float CurrentAngle() const { return currentAngle; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);

    // Empty until the spawn event arrives, and UpdateComponent does nothing before then.
    Ref<PlayerController> localPlayer;
    // The strip's x at heading 0, read at spawn.
    float originPosition = 0;
    Vector3 horizontalGroupPos;
    Quaternion currentRotation;
    float yaw = 0, currentAngle = 0;
};

// One kind of compass marker and its icon.
struct CompassData {
    CompassIndicatorType compassIndicatorType = CompassIndicatorType::Steps;
    Ref<Texture> compassIndicatorSprite;

    void Describe(Fields& f);
};

// The icons of the compass's markers, by kind.
class CompassLibrary : public Asset {
public:
    std::vector<CompassData> compassData;

    void Describe(Fields& f) override;
    void Init();
    // May return null, so callers have to cope with a marker that has no icon.
    Ref<Texture> FindCompassIndicator(CompassIndicatorType type) const;

private:
    // Filled from compassData by Init; later edits to that list take effect only after another
    // Init.
    std::map<CompassIndicatorType, Ref<Texture>> cachedIndicators;
};

// A marker on the compass strip at a source's bearing from the player's facing, smaller with distance and gone out
// of hearing.
class CompassIndicator : public Component {
public:
    Event<Ref<CompassIndicator>> Destroyed;
    Ref<Image> iconImageComponent, backgroundImageComponent;
    // Its width sets how far the marker travels; without it the marker stays at x = 0.
    Ref<UiRect> targetParent;
    // The distance at which the scale is exactly 1 before the limits apply: with 10, a source 20
    // away gets 0.5.
    RemoteSettableFloat corfIndicatorScale{"corf_indicator_scale", 10};
    // Must not exceed maxIndicatorScale, since std::clamp requires ordered limits.
    RemoteSettableFloat minIndicatorScale{"min_indicator_scale", 0.5f};
    RemoteSettableFloat maxIndicatorScale{"max_indicator_scale", 1};
    RemoteSettableFloat maxDistanceDisplay{"max_distance_display", 50};

    void Describe(Fields& f) override;

    // Does not set a position; the two overloads below do that and then call this one.
    // hearingDistance is the cut-off for showing the marker, and every predicate must hold as
    // well.
    void Init(Ref<Texture> sprite, CompassIndicatorType type, float lifeTime, float hearingDistance,
              std::vector<std::function<bool()>> predicate);
    void Init(Vector3 position, Ref<Texture> sprite, CompassIndicatorType type, float lifeTime, float hearingDistance,
              std::vector<std::function<bool()>> predicate);
    void Init(Ref<Transform> ownerTransform, Ref<Texture> sprite, CompassIndicatorType type, float lifeTime,
              float hearingDistance, std::vector<std::function<bool()>> predicate);
    void UpdateIndicator();
    void DestroyIndicator();

    Ref<Texture> IndicatorSprite() const { return indicatorSprite; }
    CompassIndicatorType IndicatorType() const { return indicatorType; }
    // Tells whether the manager updates the marker, not whether it can be seen: one out of hearing
    // is active while IsShown is false.
    bool IsActive() const { return isActive; }
    bool IsShown() const;
    // Degrees from -180 to 180, positive to the player's left.
    float Angle() const { return angle; }
    Vector3 ResultPosition() const { return resultPosition; }

private:
    void UpdatePosition();
    void UpdateScale();

    Ref<Texture> indicatorSprite;
    CompassIndicatorType indicatorType{};
    Ref<Transform> owner;
    // lastPosition holds the source's place with the player's height in y, not its own.
    Vector3 lastPosition, direction, resultPosition;
    float angle = 0, distance = 0, lifeTime = 0, lifeTimeLeft = 0, currentMaxDistanceDisplay = 0;
    std::vector<std::function<bool()>> predicate;
    bool isActive = false;
};

// Makes and drives the compass's markers.
class CompassManager : public Component, public IUpdateable {
public:
    Ref<CompassIndicator> compassIndicatorPref;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    // Returns null when no marker was made, so check the result before using it.
    Ref<CompassIndicator> CreateIndicator(Vector3 sourceTransformPosition, CompassIndicatorType sourceType,
                                          float lifeTime, float hearingDistance, bool ignoreLocalPlayer, int netId,
                                          std::vector<std::function<bool()>> predicate);
    Ref<CompassIndicator> CreateIndicator(Ref<Transform> sourceTransform, CompassIndicatorType sourceType,
                                          float lifeTime, float hearingDistance, bool ignoreLocalPlayer, int netId,
                                          std::vector<std::function<bool()>> predicate);
    // Markers remove themselves from this list when destroyed, so copy it before a loop that may
    // destroy one.
    const std::vector<Ref<CompassIndicator>>& Indicators() const { return compassIndicators; }

private:
    Ref<CompassIndicator> Make(bool ignoreLocalPlayer, int netId);

    std::vector<Ref<CompassIndicator>> compassIndicators;
};

// On an actor: the kind and reach of the steps it would be heard by on the compass.
class CompassIndicatorSteps : public Component {
public:
    CompassIndicatorType indicatorType = CompassIndicatorType::Steps;
    RemoteSettableFloat hearingDistance{"hearing_distance", 50};
    bool ignoreLocalClient = true;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    Routine WaitForHud(Ref<PlayerController> player);

    Ref<MovementController> controller;
};

} // namespace Torvane
