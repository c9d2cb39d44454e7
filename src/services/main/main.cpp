/*
 * Runs the services as one process until a stop is requested. The command line is settled first,
 * then the log file and signal handling, and only then are the services built, handed the
 * settings, opened and stepped in a loop. The exit code is 0 after a requested stop, 1 when
 * opening fails or an exception arrives, and 2 for a stray argument.
 */
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Signals.h"
#include "services/Services.h"

#include <chrono>
#include <thread>

int main(int argc, char** argv) {
    using namespace Torvane;
    const CommandLine commandLine = CommandLine::Apply("torvane-services", argc, argv);
    if (commandLine.exitCode) return *commandLine.exitCode;
    if (!commandLine.arguments.empty()) {
        fmt::print(stderr, "torvane-services: unexpected argument {} (see --help)\n", commandLine.arguments[0]);
        return 2;
    }
    Log::OpenFile(Files::StateFolder() / "services.log");
    Signals::Install();

    // One settings file can serve every program of a host, so the instances read the same ones, and the same
    // settings of the command line.
    std::vector<std::string> configFiles, assignments;
    // Each option takes the word after it, so the bound leaves out a last word with no value, and
    // the inner ++i steps over the value. With --config a --set b=1, argc is 5 and i visits 1 and
    // 3, which gives one file and one assignment. The paths are made absolute so that they hold in
    // any working directory.
    for (int i = 1; i + 1 < argc; ++i)
        if (const std::string_view word = argv[i]; word == "--config")
            configFiles.push_back(std::filesystem::absolute(argv[++i]));
        else if (word == "--set")
            assignments.emplace_back(argv[++i]);

    try {
        Services::Services services;
        services.ForwardSettings(std::move(configFiles), std::move(assignments));
        if (!services.Open()) return 1;
        Log::Info("[Services] Ready");
        while (!Signals::StopRequested()) {
            services.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Log::Info("[Services] Stopping");
        services.Close();
    } catch (const std::exception& failure) {
        Log::Error("[Services] {0}", failure.what());
        return 1;
    }
    return 0;
}
