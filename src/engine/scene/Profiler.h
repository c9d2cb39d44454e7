#pragma once

#include "engine/scene/WorldSystem.h"

#include <filesystem>
#include <map>
#include <string>

namespace Torvane {

// Times the components' hooks while it records, and writes one line a frame to its log file: the frame's number, its
// time in the hooks, and each class's hooks by the time that they took, slowest first.
class Profiler : public WorldSystem {
public:
    static Profiler& Current();
    // The current world's profiler while it records, else null: what the scheduler asks before it times a hook.
    static Profiler* Recording();

    // Relative to the user's folder for records; empty for none.
    void SetLogFile(const std::string& name) { logFile = name; }
    const std::string& LogFile() const { return logFile; }
    // Whether frames are written to the file.
    void SetEnableBinaryLog(bool value) { rawLog = value; }
    bool EnableBinaryLog() const { return rawLog; }
    void SetEnabled(bool value) { enabled = value; }
    bool Enabled() const { return enabled; }
    std::filesystem::path LogPath() const;

    void Add(const std::string& className, const char* hook, double seconds);

    // Writes the frame's line.
    void Render() override;

private:
    std::string logFile;
    bool rawLog = false, enabled = false;
    std::map<std::string, double> frame;
    int64_t frameNumber = 0;
};

} // namespace Torvane
