/*
 * Runs one test as several processes that meet through files in a shared folder. The test's own
 * process is the director: it starts the same executable again for each script, filtered to the
 * same test, with the role in the environment. The child runs the test body anew, and at `Run`
 * plays its script instead of directing. So whatever stands before `Run` happens in every process
 * and has to go the same way in each. The director then waits for the scripts, stops hosts and
 * programs, and gathers their logs.
 */
#include "support/Scenario.h"

#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/platform/Files.h"
#include "support/FreePort.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace Torvane {
namespace {

constexpr const char* RoleVariable = "TORVANE_SCENARIO_ROLE";
constexpr const char* FolderVariable = "TORVANE_SCENARIO_FOLDER";
// The test runner's own limit comes first, but for soak tests.
constexpr double ScriptsDeadline = 3500;
// The end of a log is shown, as that is where a failure tends to be.
constexpr size_t ShownLogBytes = 20000;

// Logging them here puts them before the guard that watches this process's log. Tells whether there were any.
bool RepeatErrors(const std::string& name, const std::string& output) {
    std::istringstream lines(output);
    bool any = false;
    for (std::string line; std::getline(lines, line);) {
        if (IsErrorLine(line)) {
            Log::Error("{0}: {1}", name, line);
            any = true;
        }
    }
    return any;
}

} // namespace

bool IsErrorLine(std::string_view line) {
    // The level is sought near the start of the line, so a message that merely mentions an error
    // further on does not count. The sanitizers' marks are sought in the whole line.
    const std::string_view head = line.substr(0, 36);
    return head.find(" error ") != head.npos || head.find("[ERROR]") != head.npos ||
           line.find("ERROR: AddressSanitizer") != line.npos || line.find("ERROR: LeakSanitizer") != line.npos ||
           line.find(": runtime error: ") != line.npos;
}

Scenario::Scenario() {
    // No role in the environment means that this process is the director, which uses a folder of
    // its own; a script gets the director's.
    const char* givenRole = std::getenv(RoleVariable);
    role = givenRole ? givenRole : "";
    folder = givenRole ? std::getenv(FolderVariable) : TestFolder() / "scenario";
    std::filesystem::create_directories(folder / "signals");
}

int Scenario::Port() {
    // The count pairs the calls up across processes: the second call anywhere reads "port 2". All
    // must therefore ask for their ports in the same order. The director picks the number, the
    // others wait for it.
    const std::string signal = fmt::format("port {0}", ++portsTaken);
    if (role.empty()) Signal(signal, std::to_string(FreePort()));
    return std::stoi(Await(signal));
}

void Scenario::Script(std::string name, std::function<void()> script) { scripts[name] = {std::move(script)}; }

// The `false` clears `meets`: `Meet` does not wait for a host, and `Finish` stops it instead of
// waiting for its end.
void Scenario::Host(std::string name, std::function<void()> script) { scripts[name] = {std::move(script), false}; }

void Scenario::Run() {
    Run([this] {
        for (const auto& [name, script] : scripts) Start(name);
    });
}

void Scenario::Run(const std::function<void()>& director) {
    // In a script's process the director is not called.
    if (!role.empty()) {
        // Each test seeds the same numbers, but the peers of a real match draw apart: their effect ids must not meet.
        Random::Seed(std::hash<std::string>{}(role));
        return scripts.at(role).script();
    }
    // An exception becomes a test failure here, so that the logs are still shown and the processes
    // cleared away.
    try {
        director();
        Finish();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    // Has to come before the clearing, since the output is read through the processes.
    if (testing::Test::HasFailure() || programsLoggedErrors || std::getenv("TORVANE_VERBOSE")) ShowLogs();
    processes.clear();
    latest.clear();
}

// Lets the scripts end by themselves first, while the hosts and programs that they use still run,
// and then stops those one by one.
void Scenario::Finish() {
    for (const auto& [name, process] : processes)
        if (process.isScript && !process.isHost)
            Wait([&] { return process.child->ExitCode().has_value(); }, ScriptsDeadline, Where::current());
    // In reverse, so that none sees a program go that it depends on.
    for (auto entry = processes.end(); entry != processes.begin();) {
        auto& [name, process] = *--entry;
        if (process.isScript && !process.isHost) continue;
        // A host's end is no failure.
        process.killed = process.isHost;
        process.child->Terminate();
        Wait([&] { return process.child->ExitCode().has_value(); }, SignalSeconds, Where::current());
        // Read after the exit, so that errors logged while shutting down are found too.
        if (RepeatErrors(name, process.child->Output())) programsLoggedErrors = true;
    }
}

void Scenario::ShowLogs() const {
    for (const auto& [name, process] : processes) {
        const std::string output = process.child->Output();
        std::cout << "\n======== " << name << " ========\n"
                  << output.substr(output.size() - std::min(output.size(), ShownLogBytes)) << std::flush;
    }
}

void Scenario::Signal(const std::string& signal, const std::string& value) {
    // Atomic, because a waiting process reads the file as soon as it exists and must not find half
    // a value.
    Files::WriteAtomically(folder / "signals" / signal, value);
}

bool Scenario::IsSignalled(const std::string& signal) const {
    // The file's existence is the signal, and it stays: waiting for it again returns at once.
    return std::filesystem::exists(folder / "signals" / signal);
}

std::string Scenario::Await(const std::string& signal, Where where) {
    Wait([&] { return IsSignalled(signal); }, SignalSeconds, where);
    return Files::Read(folder / "signals" / signal).value();
}

// With scripts a and b, a writes "a at start" and then waits for both "a at start" and "b at
// start". As signals stay, each meeting needs a point name of its own.
void Scenario::Meet(const std::string& point, Where where) {
    Signal(role + " at " + point);
    for (const auto& [name, entry] : scripts)
        if (entry.meets) Await(name + " at " + point, where);
}

// Looks at the scripts on every check, so that one that fails ends the wait at once instead of at
// the deadline, even if the condition holds. A script still running counts as code 0. Programs are
// not judged here, nor is what was killed on purpose.
void Scenario::Wait(const std::function<bool()>& condition, double seconds, Where where) {
    const auto holdsOrFails = [&] {
        const bool holds = condition();
        for (const auto& [name, process] : processes)
            if (const int code = process.child->ExitCode().value_or(0);
                process.isScript && !process.killed && code != 0)
                throw std::runtime_error(fmt::format("The script '{0}' failed with exit code {1}", name, code));
        return holds;
    };
    WaitUntil(holdsOrFails, seconds, where);
}

void Scenario::Start(const std::string& script) {
    if (!scripts.contains(script)) throw std::invalid_argument("No script is named " + script);
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = NewProcessName(script);
    Spawn(script, name,
          {std::filesystem::read_symlink("/proc/self/exe"),
           fmt::format("--gtest_filter={0}.{1}", test.test_suite_name(), test.name())},
          {fmt::format("{0}={1}", RoleVariable, script), fmt::format("{0}={1}", FolderVariable, folder.string()),
           "TORVANE_VERBOSE=1"});
    // Marked after `Spawn`, which creates the entry.
    processes.at(name).isScript = true;
    processes.at(name).isHost = !scripts.at(script).meets;
}

void Scenario::Launch(const std::string& name, const std::string& program, std::vector<std::string> arguments,
                      std::vector<std::string> variables) {
    // Puts the program and its data folder before the caller's arguments. The folder follows the
    // given name, not the run, so a program launched again finds the data of its earlier run.
    arguments.insert(arguments.begin(), {Files::ProgramFolder() / program, "--data-dir", folder / (name + " data")});
    Spawn(name, NewProcessName(name), arguments, std::move(variables));
}

// Gives "server", then "server (2)", then "server (3)", so that each run keeps its own log. A new
// run is refused until the latest one has exited or been killed.
std::string Scenario::NewProcessName(const std::string& name) const {
    std::string process = name;
    for (int run = 2; processes.contains(process); ++run) {
        if (!Latest(name).killed && !Latest(name).child->ExitCode())
            throw std::invalid_argument(name + " is running already");
        process = fmt::format("{0} ({1})", name, run);
    }
    return process;
}

void Scenario::Spawn(const std::string& name, const std::string& process, const std::vector<std::string>& command,
                     std::vector<std::string> variables) {
    // What a killed process leaves behind goes with the director's folder.
    variables.push_back("TMPDIR=" + folder.string());
    processes[process].child = std::make_unique<ChildProcess>(command, variables, folder / (process + ".log"));
    // The plain name now means the newest run; older ones stay in `processes` for their logs.
    latest[name] = process;
}

void Scenario::Kill(const std::string& name) {
    Process& process = processes.at(latest.at(name));
    // Set before the kill, so that no later `Wait` takes this exit for a failure.
    process.killed = true;
    process.child->Kill();
}

// Searches the whole log so far, so text written before the call counts as well.
void Scenario::AwaitLog(const std::string& name, const std::string& text, double seconds, Where where) {
    Wait([&] { return LogOf(name).find(text) != std::string::npos; }, seconds, where);
}

std::vector<std::pair<std::string, std::string>> Scenario::Logs() const {
    std::vector<std::pair<std::string, std::string>> logs;
    for (const auto& [name, process] : processes) logs.emplace_back(name, process.child->Output());
    return logs;
}

// Gives a program's exit code whatever it is. For a script that fails, `Wait` throws instead.
int Scenario::AwaitExit(const std::string& name, Where where) {
    const ChildProcess& child = *Latest(name).child;
    Wait([&] { return child.ExitCode().has_value(); }, SignalSeconds, where);
    return *child.ExitCode();
}

} // namespace Torvane
