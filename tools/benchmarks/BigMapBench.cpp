/*
 * Measures the loading of a large map, then the frame time, triangles and draw calls from two
 * camera poses. Everything happens in one world and on one device without a window, in a fixed
 * order: the land must be there before the camera looks at it, and the counts are read before the
 * camera moves on. Times are by the wall clock, so waiting counts as well as work.
 */
#include "benchmarks/Bench.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/World.h"

#include <chrono>

namespace Torvane {
namespace {

double FrameMilliseconds(World& world, int frames) {
    double total = 0;
    // The first ten frames run untimed, so that one-off work after a change of view doesn't weigh
    // on the average. Asking for 60 runs 70 and divides by 60.
    for (int frame = 0; frame < frames + 10; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        world.Frame(1 / 30.f);
        GraphicsDevice::Get().DrawFrame();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (frame >= 10) total += spent.count();
    }
    return total / frames;
}

} // namespace

// Hearthvale island: how long its land takes to load into a world that has loaded nothing yet, and whole frames at
// 1280×720 from the village and from high above the island.
BENCH(bigmap) {
    World world;
    GraphicsDevice::Get().Open({.size = {1280, 720}, .windowless = true});
    Screen::SetResolution(1280, 720, false);
    const auto start = std::chrono::steady_clock::now();
    // Loading and instantiating are timed together; opening the device is left out.
    Instantiate(Load<SceneObject>("maps/BigMap/land"));
    const std::chrono::duration<double, std::milli> loaded = std::chrono::steady_clock::now() - start;
    ReportFigure("bigmap.load_ms", loaded.count());
    const Ref<Camera> camera = Instantiate(Load<Camera>("camera/battle_camera"), Vector3(0, 9, -22), Euler(10, 0, 0));
    ReportFigure("bigmap.village_frame_ms", FrameMilliseconds(world, 60));
    ReportFigure("bigmap.village_triangles", GraphicsDevice::Get().Statistics().triangles);
    ReportFigure("bigmap.village_draw_calls", GraphicsDevice::Get().Statistics().drawCalls);
    camera->GetTransform()->SetPose({0, 180, -420}, Euler(25, 0, 0));
    ReportFigure("bigmap.air_frame_ms", FrameMilliseconds(world, 60));
    ReportFigure("bigmap.air_triangles", GraphicsDevice::Get().Statistics().triangles);
    ReportFigure("bigmap.air_draw_calls", GraphicsDevice::Get().Statistics().drawCalls);
}

} // namespace Torvane
