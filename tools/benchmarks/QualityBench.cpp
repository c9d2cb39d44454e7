#include "benchmarks/Bench.h"
#include "benchmarks/Showcase.h"
#include "engine/core/Log.h"
#include "engine/platform/Setting.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/terrain/TerrainRenderer.h"
#include "engine/scene/World.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "vfx/quality/QualityCustomisationLibrary.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace Torvane {

namespace {

// The mean frame of the glade, by the wall clock, at the quality level that is applied now.
double MeanFrameMilliseconds(World& world) {
    constexpr int WarmUpFrames = 15, MeasuredFrames = 90;
    std::vector<double> milliseconds;
    for (int frame = 0; frame < WarmUpFrames + MeasuredFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        world.Frame(1 / 30.f);
        GraphicsDevice::Get().DrawFrame();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (frame >= WarmUpFrames) milliseconds.push_back(spent.count());
    }
    double total = 0;
    for (const double spent : milliseconds) total += spent;
    return total / double(milliseconds.size());
}

} // namespace

// The glade at 1280×720 under the lowest and the highest of the shipped quality levels, in turn and twice, so that
// a slow moment of the machine does not decide it.
BENCH(quality) {
    World world;
    // The hub's start-up tells much that is no figure.
    Log::SetConsoleLevel(LogLevel::Error);
    Settings::Set("settings.built_in", "true");
    Instantiate(Load<SceneObject>("shell/hub"));
    while (!RemoteSettingsLinker::HasLoaded()) world.Frame(0.02f);
    GraphicsDevice::Get().Open({.size = {1280, 720}, .windowless = true});
    Screen::SetResolution(1280, 720, false);
    const Showcase showcase;
    GameData& data = *GameManager::instance->gameData;

    constexpr int Lowest = 0, Highest = GameSettings::QualityLevels - 2; // the last level is the user's own
    double lowest = 1e30, highest = 1e30;
    for (int round = 0; round < 2; ++round)
        for (const int level : {Lowest, Highest}) {
            data.settings.currentQualityLvl = level;
            const Ref<QualityCustomisationLibrary> profile = data.GetCurrentQualityProfile();
            profile->ApplySettings();
            for (const Ref<TerrainRenderer>& terrain : showcase.scene->FindAllInChildren<TerrainRenderer>())
                profile->SetUpTerrain(*terrain);
            double& best = level == Lowest ? lowest : highest;
            best = std::min(best, MeanFrameMilliseconds(world));
        }
    Log::SetConsoleLevel(LogLevel::Info);
    ReportFigure("quality.lowest_frame_ms", lowest);
    ReportFigure("quality.highest_frame_ms", highest);
    ReportFigure("quality.highest_over_lowest", highest / lowest);
}

} // namespace Torvane
