#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class ActorComponent;
class BaseController;
class Camera;
class EffectReceiver;
class Health;
class ImpactSource;
class Image;
class Label;
class SquadMember;
class UiRect;

// A mark on the screen over another actor, which keeps to the screen's edges when the actor is off it, and carries
// the actor's name.
class IndicatorFollowing : public Component {
public:
    RemoteSettableFloat offset{"offset", 1};
    RemoteSettableBool doNotGoBeyondTheScreen{"do_not_go_beyond_the_screen", true};
    // Read by no indicator so far.
    RemoteSettableBool disableNameOutside{"disable_name_outside", false};
    float textHeightInPixels = 30;
    // Pixels kept from the left and right, and from the bottom and top edges.
    Vector2 offsetFromBorders;
    Ref<Label> targetName;

    void Describe(Fields& f) override;

    Ref<ActorComponent> Target() const { return target; }
    // The last place on the screen, in pixels from the bottom left.
    Vector3 NewPos() const { return newPos; }
    // How far before the camera its actor last stood; negative behind it.
    float Depth() const { return depth; }

    static Vector3 Vector3Maxamize(Vector3 v);
    virtual void SetTarget(Ref<ActorComponent> newTarget);
    // The name goes under the container, when one is given, and follows the indicator there.
    void SetName(const std::string& str, Ref<Transform> textContainer);
    void UpdateNamePosition();
    void DestroyIndicator();
    void DestroyIndicator(Ref<Health> health, Shared<ImpactSource> impactSource);

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;

    Ref<Transform> targetNameTransform, transformComponent, targetSnapTransform;
    Ref<UiRect> rectTransform;
    Ref<Camera> cam;
    Vector3 newPos;
    float depth = 0;
    Ref<ActorComponent> target;
};

// Makes an indicator for each actor that the player indicators announce, below itself.
class IndicatorDrawing : public Component {
public:
    // Where the names go; may be unset.
    Ref<Transform> textContainer;

    void Describe(Fields& f) override;

    void CreateIndicator(Ref<ActorComponent> target, Ref<IndicatorFollowing> indicatorPref);
    // The first indicator of that actor goes.
    void DestroyIndicator(Ref<ActorComponent> target);
    const std::vector<Ref<IndicatorFollowing>>& CurrentIndicators() const { return currentIndicators; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    // The nearer actor's mark lies over the farther's where they cross, so that its name and health read whole.
    void LateUpdate() override;
    void OnTargetTracked(Ref<BaseController> player, Ref<IndicatorFollowing> indicatorPref);
    void OnMemberTracked(Ref<SquadMember> member, Ref<IndicatorFollowing> indicatorPref);
    void OnMemberReleased(Ref<SquadMember> member);

    std::vector<Ref<IndicatorFollowing>> currentIndicators;
};

// A plain mark over the centre of one actor that the layout names.
class TargetMark : public Component {
public:
    Ref<EffectReceiver> target;
    Ref<Camera> camera;

    void Describe(Fields& f) override;

private:
    void WhenEnabled() override;
    void Update() override;

    Ref<Image> renderer;
    Ref<UiRect> rectTransform;
};

} // namespace Torvane
