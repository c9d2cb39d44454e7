#pragma once

#include "engine/maths/Curve.h"
#include "engine/scene/Component.h"
#include "vfx/filters/EnvironmentCameraFilterType.h"

#include <functional>
#include <map>

namespace Torvane {

class Image;

NAMED_ENUM(EnvironmentCameraFilterFade, int32_t, None, FadeIn, Loop, FadeOut);

// One full-screen veil of the battle view (snow, desert, dark, swamp, the damage zone's warning): it fades in,
// breathes for as long as it is wanted, and fades out, each phase along its own alpha curve over 0..1.
class EnvironmentCameraFilter : public Component {
public:
    using Type = EnvironmentCameraFilterType;
    using Fade = EnvironmentCameraFilterFade;

    Type type = Type::DamageZone;
    Ref<Image> targetGraphic;
    Curve fadingIn = Curve::Linear(0, 0, 1, 1), fadingLoop = Curve::Constant(1), fadingOut = Curve::Linear(0, 1, 1, 0);
    float loopTimeIn = 1, loopTimeLoop = 1, loopTimeOut = 1;

    void Describe(Fields& f) override;

    Type FilterType() const { return type; }
    Fade State() const { return state; }
    // Entering the state it is in changes nothing; another one starts that phase from its beginning.
    void SetState(Fade value);
    void SetActive(bool active) { SetState(active ? Fade::FadeIn : Fade::FadeOut); }
    float TimeLeft() const { return time; }

private:
    void WhenCreated() override;
    void Update() override;
    void Play(const Curve& curve, float length);
    void SetAlpha(float alpha);

    std::map<Fade, std::function<void()>> stateUpdates;
    Fade state = Fade::None;
    float time = 0;
};

} // namespace Torvane
