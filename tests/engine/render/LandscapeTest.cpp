/*
 * Draws one showcase scene twice, first with everything and then with shadows, outline, decal and
 * particles taken away, and compares the two pictures pixel by pixel. Each effect is proved by a
 * difference where it should appear, so the scene's own colours cannot pass for it. Both pictures
 * must come from the same view, and the full one has to be taken before anything is switched off.
 */
#include "benchmarks/Showcase.h"
#include "engine/render/GraphicsDevice.h"
#include "support/Pictures.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// How many pixels of a square around a point of the world pass the test, which gets the two pictures' colours there.
int CountAround(const Screenshot& first, const Screenshot& second, Vector3 point, float radius,
                const std::function<bool(Color, Color)>& passes) {
    // Projected once for both pictures, which holds only while the camera stays where it was for
    // them.
    const Vector3 centre = Camera::Main()->WorldToScreenPoint(point);
    int count = 0;
    // Both edges count, so a radius of 24 looks at about 49 by 49 pixels.
    for (float x = centre.x - radius; x <= centre.x + radius; ++x)
        for (float y = centre.y - radius; y <= centre.y + radius; ++y)
            count += passes(first.At({x, y}), second.At({x, y}));
    return count;
}

// The glade with all that the engine draws, and once more without shadows, outline, decal and particles.
TEST(Landscape, ShowsTheGladeWithEachOfItsEffects) {
    TestWorld world;
    OpenGraphics({640, 360});
    Showcase showcase;
    // Gives the emitters a second and a half to put particles into the air.
    world.Step(1.5f, 0.05f);
    const Screenshot full;
    full.Save("landscape");

    GraphicsQuality::Current().shadows = ShadowQuality::Off;
    showcase.outline->Remove(showcase.figure);
    showcase.rune->SetEnabled(false);
    for (const Ref<ParticleEmitter>& emitter : showcase.emitters) emitter->StopAndClear();
    // The changes show only in a new frame. It moves the scene on by a twentieth of a second, one
    // reason for the margins in the comparisons below.
    world.Frame(0.05f);
    const Screenshot bare;

    const Vector3 feet = showcase.figure->GetTransform()->Position();
    const auto darker = [](Color with, Color without) { return Brightness(with) < Brightness(without) - 0.08f; };
    int shaded = 0;
    // Samples every fourth pixel of the lower half, 160 by 45 points, of which more than 72 must
    // be darker.
    for (int x = 0; x < 640; x += 4)
        for (int y = 0; y < 180; y += 4) shaded += darker(full.At({float(x), float(y)}), bare.At({float(x), float(y)}));
    EXPECT_GT(shaded, 160 * 45 / 100) << "shadows darken at least a hundredth of the ground";
    // Row 354 is near the top, in the sky, where no shadow may fall.
    for (int x = 0; x < 640; x += 8) EXPECT_FALSE(darker(full.At({float(x), 354}), bare.At({float(x), 354}))) << x;

    const Color gold = showcase.outline->lineColors[0];
    const auto outlined = [&](Color with, Color without) {
        // Gold in the full picture alone counts, which leaves out whatever is golden by itself.
        return LooksLike(gold, 0.12f).Matches(with) && !LooksLike(gold, 0.12f).Matches(without);
    };
    EXPECT_GT(CountAround(full, bare, feet + Vector3(0, 1, 0), 24, outlined), 20) << "the figure's outline";

    // Measures how far blue rises above green, so plain brightening does not count.
    const auto violet = [](Color with, Color without) { return with.b - with.g > without.b - without.g + 0.15f; };
    EXPECT_GT(CountAround(full, bare, feet + Vector3(-1.3f, 0, 0), 6, violet), 10) << "the rune circle";

    const auto sparkling = [](Color with, Color without) { return Brightness(with) > Brightness(without) + 0.12f; };
    EXPECT_GT(CountAround(full, bare, {5.5f, 1.5f, -26}, 20, sparkling), 8) << "the crystals' sparkles";

    EXPECT_THAT(bare.AtWorld(feet + Vector3(0, 1.2f, 0)),
                testing::Not(LooksLike(bare.AtWorld(feet + Vector3(1, 0, 0)), 0.1f)))
        << "the figure stands out from the path";
    int blue = 0;
    for (int x = 0; x < 640; x += 8) blue += bare.At({float(x), 354}).b > bare.At({float(x), 354}).r + 0.1f;
    // Eighty samples across the sky, more than twenty of them clearly blue.
    EXPECT_GT(blue, 80 / 4) << "a blue sky between the clouds";

    const UiDriver ui;
    // One point on each side of the bar's middle.
    const Color filled = bare.At(ui.PointOn("Mana", {0.3f, 0.5f})), empty = bare.At(ui.PointOn("Mana", {0.7f, 0.5f}));
    EXPECT_GT(filled.b, 0.6f);
    EXPECT_LT(empty.b, 0.3f) << "the bar's fill stops at half";
}

} // namespace
} // namespace Torvane
