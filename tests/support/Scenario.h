#pragma once

#include "engine/core/OrderedMap.h"
#include "support/ChildProcess.h"
#include "support/WaitUntil.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Torvane {

// Whether a line of a program's output tells of an error: one that it logged, or a sanitizer's report.
bool IsErrorLine(std::string_view line);

// A test of several processes. Each script runs in a copy of the test program, which goes through the same test as
// far as Run and there runs that script alone: so do nothing before Run but take ports and give scripts.
//
//     Scenario scenario;
//     const int port = scenario.Port();
//     scenario.Script("host", [&] { ...; scenario.Signal("open"); scenario.Await("done"); });
//     scenario.Script("guest", [&] { scenario.Await("open"); ...; scenario.Signal("done"); });
//     scenario.Run();
//
// A script that fails or crashes fails the test at once, and every process's log is shown.
class Scenario {
public:
    using Where = std::source_location;

    Scenario();

    // A free port, the same in every process.
    int Port();
    void Script(std::string name, std::function<void()> script);
    // A script that serves the others, such as a server: it takes no part in `Meet`.
    void Host(std::string name, std::function<void()> script);

    // Whether this process directs the scenario rather than running one of its scripts: a script's process goes on
    // past Run, through the rest of the test.
    bool IsDirector() const { return role.empty(); }

    // Starts all scripts and waits for their ends.
    void Run();
    // The director starts what it wants, and when. Afterwards this waits for the scripts and stops the programs.
    void Run(const std::function<void()>& director);

    // For scripts and the director. Waiting runs the process's world, if it has one.
    void Signal(const std::string& signal, const std::string& value = "");
    bool IsSignalled(const std::string& signal) const;
    std::string Await(const std::string& signal, Where where = Where::current());
    // For scripts: waits until all of them have come this far.
    void Meet(const std::string& point, Where where = Where::current());

    // For the director. A script that was killed or has ended can be started again; its new process's log is shown
    // apart.
    void Start(const std::string& script);
    // One of our programs, such as "torvane-services", with a data folder of its own and the variables, "NAME=value",
    // added to its environment. An error in its log that was not announced in the director fails the test. One that
    // was killed or has ended can be launched again under its name, and keeps its data folder.
    void Launch(const std::string& name, const std::string& program, std::vector<std::string> arguments,
                std::vector<std::string> variables = {});
    // The latest process of a script or program.
    void Kill(const std::string& name);
    void AwaitLog(const std::string& name, const std::string& text, Where where = Where::current()) {
        AwaitLog(name, text, SignalSeconds, where);
    }
    void AwaitLog(const std::string& name, const std::string& text, double seconds, Where where = Where::current());
    int AwaitExit(const std::string& name, Where where = Where::current());
    // Starts the scripts in that order, and waits for each to end.
    void PlayThrough(const std::vector<std::string>& scripts, Where where = Where::current()) {
        for (const std::string& script : scripts) Start(script);
        for (const std::string& script : scripts) AwaitExit(script, where);
    }
    std::string LogOf(const std::string& name) const { return Latest(name).child->Output(); }
    // Nothing while the latest process of a script or program runs.
    std::optional<int> ExitCodeOf(const std::string& name) const { return Latest(name).child->ExitCode(); }
    // Of every process started so far, by its name.
    std::vector<std::pair<std::string, std::string>> Logs() const;
    pid_t PidOf(const std::string& name) const { return Latest(name).child->Pid(); }

private:
    static constexpr double SignalSeconds = 120;

    struct Process {
        std::unique_ptr<ChildProcess> child;
        bool isScript = false;
        // A host script is ended like a program, once the other scripts are done.
        bool isHost = false;
        bool killed = false;
    };
    struct Entry {
        std::function<void()> script;
        bool meets = true;
    };

    const Process& Latest(const std::string& name) const { return processes.at(latest.at(name)); }

    void Wait(const std::function<bool()>& condition, double seconds, Where where);
    // The name of a script's or program's next process: its own, or with the number of its run once it was killed.
    std::string NewProcessName(const std::string& name) const;
    void Spawn(const std::string& name, const std::string& process, const std::vector<std::string>& command,
               std::vector<std::string> variables);
    void Finish();
    void ShowLogs() const;

    std::string role; // the script that this process runs; empty in the director
    std::filesystem::path folder;
    int portsTaken = 0;
    bool programsLoggedErrors = false;
    OrderedMap<std::string, Entry> scripts;
    // By process: a script started again has a process of another name.
    OrderedMap<std::string, Process> processes;
    OrderedMap<std::string, std::string> latest;
};

} // namespace Torvane
