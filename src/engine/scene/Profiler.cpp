/*
 * Sums hook times by class and hook over a frame, then appends them as one line to the log file.
 * Render empties the sums whether or not it writes them, so no time carries over to the next
 * frame.
 */
#include "engine/scene/Profiler.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace Torvane {

Profiler& Profiler::Current() { return World::Get<Profiler>(); }

Profiler* Profiler::Recording() {
    Profiler* profiler = World::Exists() ? World::Find<Profiler>() : nullptr;
    return profiler && profiler->enabled && profiler->rawLog && !profiler->logFile.empty() ? profiler : nullptr;
}

std::filesystem::path Profiler::LogPath() const { return Files::StateFolder() / logFile; }

void Profiler::Add(const std::string& className, const char* hook, double seconds) {
    // Instances of one class share an entry: two calls of 0.001 and 0.002 seconds add up to 0.003,
    // written as 3 ms.
    frame[className + "::" + hook] += seconds;
}

void Profiler::Render() {
    ++frameNumber;
    // Frames are counted even while nothing is recorded, so the numbers in the file can have gaps.
    if (!Recording() || frame.empty()) return frame.clear();
    std::vector<std::pair<std::string, double>> hooks(frame.begin(), frame.end());
    frame.clear();
    std::ranges::sort(hooks, [](const auto& a, const auto& b) { return a.second > b.second; });
    double total = 0;
    for (const auto& [name, seconds] : hooks) total += seconds;
    std::string line = FormatText("frame {0}: {1:F3} ms", frameNumber, total * 1000);
    for (const auto& [name, seconds] : hooks) line += FormatText("; {0} {1:F3} ms", name, seconds * 1000);
    const std::filesystem::path path = LogPath();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream file(path, std::ios::app);
    if (!(file << line << '\n')) {
        Log::Warning("[Profiler] Can't write to {0}; recording stops", path.string());
        // From here Recording() returns null, so the warning isn't repeated every frame.
        enabled = false;
    }
}

} // namespace Torvane
