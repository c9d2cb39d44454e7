#pragma once

#include "engine/content/assets/Picture.h"
#include "engine/maths/Color.h"
#include "engine/maths/Vector.h"
#include "engine/render/Screen.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>

namespace Torvane {

class TestWorld;

// Lets the current world draw, without a window, and sets the screen's size.
void OpenGraphics(Vector2Int size = Screen::DefaultSize);

// The studio's light and backdrop, seen by a camera at the eye, turned by the angles in degrees; with a lawn as wide
// as `lawn`, ground for what stands and falls.
void Studio(TestWorld& world, Vector3 eye, Vector3 angles, float fieldOfView, float lawn = 0);

// The screen as it is now.
class Screenshot {
public:
    Screenshot();

    // Writes screens/NAME.png in the build folder.
    const Screenshot& Save(const std::string& name) const;

    // In pixels from the bottom left.
    Color At(Vector2 point) const;
    // Where the main camera sees a point of the world.
    Color AtWorld(Vector3 point) const;
    const Picture& Pixels() const { return picture; }

private:
    Picture picture;
};

// Saves the screen at 16:9, 20:9 and 4:3 as NAME-16x9.png and so on; `settle` runs the frames that a new size takes.
void ShootAtEachRatio(const std::string& name, const std::function<void()>& settle);

float Brightness(Color color);
// Ignores alpha.
testing::Matcher<Color> LooksLike(Color expected, float tolerance = 0.03f);

} // namespace Torvane
