/*
 * Draws the showcase scene without a window at three falling levels of quality and reports, for
 * each, frame times, processor time, triangles and draw calls. The benchmark opens the device
 * before it builds the scene, then changes the current quality and the terrains' detail in place
 * between calls to MeasureFrames. Each level starts from the one before, so the order of the three
 * is part of what is measured.
 */
#include "benchmarks/Bench.h"
#include "benchmarks/Showcase.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/terrain/TerrainRenderer.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace Torvane {
namespace {

double ProcessMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Whole frames by the wall clock, since the rasteriser's threads do most of the work; and the processor time of all
// the process's threads, which says more on a machine that others are using.
void MeasureFrames(World& world, const std::string& name) {
    constexpr int WarmUpFrames = 20, MeasuredFrames = 120;
    std::vector<double> milliseconds;
    double processTime = 0;
    for (int frame = 0; frame < WarmUpFrames + MeasuredFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const double processStart = ProcessMilliseconds();
        world.Frame(1 / 30.f);
        GraphicsDevice::Get().DrawFrame();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        // The warm-up frames are drawn but enter neither the wall times nor the processor time.
        if (frame < WarmUpFrames) continue;
        milliseconds.push_back(spent.count());
        processTime += ProcessMilliseconds() - processStart;
    }
    std::ranges::sort(milliseconds);
    double total = 0;
    for (const double spent : milliseconds) total += spent;
    const double mean = total / double(milliseconds.size());
    const std::string prefix = "render.showcase_" + name;
    ReportFigure(prefix + "_frame_ms", mean);
    // Of 120 sorted times this takes the one at place 108, counted from 0: the time at which the
    // slowest tenth begins, not their mean.
    ReportFigure(prefix + "_slowest_tenth_ms", milliseconds[milliseconds.size() * 9 / 10]);
    ReportFigure(prefix + "_fps", 1000 / mean);
    // Summed over threads, so it can exceed the frame's wall time: four threads busy for 10 ms
    // make 40.
    ReportFigure(prefix + "_processor_ms", processTime / MeasuredFrames);
    ReportFigure(prefix + "_triangles", GraphicsDevice::Get().Statistics().triangles);
    ReportFigure(prefix + "_draw_calls", GraphicsDevice::Get().Statistics().drawCalls);
}

} // namespace

// The glade at 1280×720 at the engine's best quality, at the medium one, and at a low one drawn at 854×480.
BENCH(render) {
    World world;
    GraphicsDevice::Get().Open({.size = {1280, 720}, .windowless = true});
    Screen::SetResolution(1280, 720, false);
    const Showcase showcase;
    const std::vector<Ref<TerrainRenderer>> terrains = SceneObject::FindAllInScenes<TerrainRenderer>();
    // A reference, so the assignments below change the current settings themselves and not a copy.
    GraphicsQuality& quality = GraphicsQuality::Current();
    MeasureFrames(world, "best");

    quality.shadows = ShadowQuality::Hard;
    quality.shadowDistance = 25;
    quality.shadowResolution = ShadowResolution::Medium;
    quality.bonesPerVertex = BonesPerVertex::Two;
    for (const Ref<TerrainRenderer>& terrain : terrains)
        terrain->detail = {.treeDistance = 280,
                           .treeBillboardDistance = 70,
                           .detailObjectDistance = 18,
                           .detailObjectDensity = 0.5f,
                           .heightmapPixelError = 10,
                           .basemapDistance = 50};
    MeasureFrames(world, "medium");

    quality.shadows = ShadowQuality::Off;
    quality.softParticles = false;
    // Only this field changes; the rest of the medium detail stays.
    for (const Ref<TerrainRenderer>& terrain : terrains) terrain->detail.detailObjectDistance = 0;
    // 854 × 480 is 409,920 pixels against 921,600, about 44 percent.
    Screen::SetResolution(854, 480, false);
    MeasureFrames(world, "low");
}

} // namespace Torvane
