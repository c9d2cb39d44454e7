/*
 * Sets up a lit scene with a camera, draws it without a window and reads the result back.
 * `OpenGraphics` comes before any `Screenshot`, which captures at construction and keeps its own
 * picture, so later frames do not change it.
 */
#include "support/Pictures.h"

#include "engine/maths/Rect.h"
#include "engine/platform/Files.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/components/Camera.h"
#include "support/TestWorld.h"

namespace Torvane {

// Spawns everything from JSON text; where that text is a format, doubled braces stand for single
// ones. The lawn's box is 2 high and centred at -1, which puts its top at height 0.
void Studio(TestWorld& world, Vector3 eye, Vector3 angles, float fieldOfView, float lawn) {
    world.Spawn(R"({"base": "environment/studio"})");
    if (lawn > 0)
        world.Spawn(fmt::format(
            R"({{"layer": "Terrain", "position": [0, -1, 0], "components": {{"BoxCollider": {{"size": [{0}, 2, {0}]}}}}}})",
            lawn));
    world.Spawn(fmt::format(R"({{"position": [{}, {}, {}], "rotation": [{}, {}, {}],
        "components": {{"Camera": {{"fieldOfView": {}, "farClip": 200}}}}}})",
                            eye.x, eye.y, eye.z, angles.x, angles.y, angles.z, fieldOfView));
}

void OpenGraphics(Vector2Int size) {
    GraphicsDevice::Get().Open({.windowless = true});
    Screen::SetResolution(size.x, size.y, false);
}

Screenshot::Screenshot() { GraphicsDevice::Get().Capture(picture); }

void ShootAtEachRatio(const std::string& name, const std::function<void()>& settle) {
    // Kept so that the caller gets its own size back, settled, after the three shots.
    const Vector2Int shown = Screen::Size();
    for (const auto& [suffix, size] :
         {std::pair{"16x9", Vector2Int{1280, 720}}, std::pair{"20x9", Vector2Int{1600, 720}},
          std::pair{"4x3", Vector2Int{960, 720}}}) {
        Screen::SetResolution(size.x, size.y, false);
        // Must run between the new size and the shot, or the picture would miss the frames that
        // the new size takes.
        settle();
        Screenshot().Save(name + "-" + suffix);
    }
    Screen::SetResolution(shown.x, shown.y, false);
    settle();
}

const Screenshot& Screenshot::Save(const std::string& name) const {
    picture.WritePng(Files::ProgramFolder() / "screens" / (name + ".png"));
    return *this;
}

Color Screenshot::At(Vector2 point) const {
    if (!Rect{0, 0, float(picture.width), float(picture.height)}.Contains(point))
        throw std::out_of_range(ToString(point) + " is not on the screen");
    // The picture's rows count from the top, the point from the bottom: at a height of 720, y 0.5
    // reads row 719.
    const Pixel pixel = picture.At(int(point.x), picture.height - 1 - int(point.y));
    return ColorFromBytes(pixel.r, pixel.g, pixel.b);
}

Color Screenshot::AtWorld(Vector3 point) const { return At(Camera::Main()->WorldToScreenPoint(point)); }

// The plain mean of the channels, not weighted for the eye.
float Brightness(Color color) { return (color.r + color.g + color.b) / 3; }

testing::Matcher<Color> LooksLike(Color expected, float tolerance) {
    using testing::Field, testing::FloatNear;
    // Each channel must be near by itself: with 0.03, an expected 0.5 admits 0.47 to 0.53.
    return testing::AllOf(Field("r", &Color::r, FloatNear(expected.r, tolerance)),
                          Field("g", &Color::g, FloatNear(expected.g, tolerance)),
                          Field("b", &Color::b, FloatNear(expected.b, tolerance)));
}

} // namespace Torvane
