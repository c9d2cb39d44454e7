#pragma once

#include "engine/maths/Color.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {

class Painter;

// A colour on its way to another, in unscaled time.
class ColorFade {
public:
    void Start(Color target, float seconds);
    Color Now() const;
    Color Target() const { return to; }

private:
    Color from = Colors::White, to = Colors::White;
    float startedAt = 0, duration = 0;
};

// Something that a canvas draws in its object's rect; an object has at most one. It shows in its colour times its
// fade. Being transparent does not stop it from taking hits.
class Graphic : public UiElement {
public:
    Color color = Colors::White;
    bool takesHits = false;
    bool round = false;       // only the ellipse inside the rect takes hits
    bool outsideMask = false; // shows where the nearest mask above it does not

    void Describe(Fields& f) override;

    void SetAlpha(float alpha) { color.a = alpha; }

    Color Fade() const { return fade.Now(); }
    // With no duration these take effect at once.
    void CrossFadeColor(Color target, float seconds = 0) { fade.Start(target, seconds); }
    void CrossFadeAlpha(float alpha, float seconds = 0) { fade.Start(fade.Target().WithAlpha(alpha), seconds); }
    // A further multiplier, for the widget that shows its state through this graphic.
    void ShadeForState(Color target, float seconds) { stateShade.Start(target, seconds); }
    Color Multiplier() const { return fade.Now() * stateShade.Now(); }

    bool Covers(Vector2 screenPoint) const;
    virtual void Paint(Painter& painter) = 0;

protected:
    // A subclass that overrides this calls it.
    void WhenCreated() override { GetRect(); }

private:
    ColorFade fade, stateShade;
};

} // namespace Torvane
