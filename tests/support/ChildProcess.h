#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Torvane {

// A program that a test has started, in a process group of its own. It never outlives this object or the test program.
class ChildProcess {
public:
    // Its output goes to the log file. The variables, "NAME=value", are added to this process's environment.
    ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& variables,
                 std::filesystem::path logFile);
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    // Nothing while it runs; 128 plus the signal if one ended it.
    std::optional<int> ExitCode() const;
    std::string Output() const;
    pid_t Pid() const { return pid; }

    // Asks it to end.
    void Terminate();
    // Ends it and all that it has started, without warning.
    void Kill();

private:
    pid_t pid;
    bool killed = false;
    std::filesystem::path logFile;
};

} // namespace Torvane
