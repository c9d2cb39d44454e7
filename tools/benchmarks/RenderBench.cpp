#include "benchmarks/Bench.h"
#include "benchmarks/Showcase.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace Torvane {

// Whole frames of the glade at 1280×720 on whatever renders here, by the wall clock: the rasteriser's threads do most
// of the work, so this thread's processor time would say little.
BENCH(render) {
    constexpr int WarmUpFrames = 20, MeasuredFrames = 150;
    World world;
    GraphicsDevice::Get().Open({.size = {1280, 720}, .windowless = true});
    Screen::SetResolution(1280, 720, false);
    const Showcase showcase;

    std::vector<double> milliseconds;
    for (int frame = 0; frame < WarmUpFrames + MeasuredFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        world.Frame(1 / 30.f);
        GraphicsDevice::Get().DrawFrame();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (frame >= WarmUpFrames) milliseconds.push_back(spent.count());
    }
    std::ranges::sort(milliseconds);
    double total = 0;
    for (const double spent : milliseconds) total += spent;
    const double mean = total / double(milliseconds.size());
    ReportFigure("render.showcase_frame_ms", mean);
    ReportFigure("render.showcase_slowest_tenth_ms", milliseconds[milliseconds.size() * 9 / 10]);
    ReportFigure("render.showcase_fps", 1000 / mean);
    ReportFigure("render.showcase_triangles", GraphicsDevice::Get().Statistics().triangles);
    ReportFigure("render.showcase_draw_calls", GraphicsDevice::Get().Statistics().drawCalls);
}

} // namespace Torvane
