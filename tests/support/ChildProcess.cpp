/*
 * Starts a program with fork and execve in its own process group, sends its output to a log file,
 * and later reports its exit, asks it to end or kills the group. The child stays unreaped until
 * Kill, so the pid still names it for ExitCode and Terminate. Once `killed` is set, neither of
 * them touches the pid again.
 */
#include "support/ChildProcess.h"

#include "engine/platform/Files.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Torvane {
namespace {

constexpr int SignalExitBase = 128;

// The pointers borrow from the texts, which must outlive them. The cast is only for execve's
// signature, as execve does not change the strings.
std::vector<char*> PointersTo(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& variables,
                           std::filesystem::path log)
    : logFile(std::move(log)) {
    std::vector<char*> arguments = PointersTo(command), environment = PointersTo(variables);
    arguments.push_back(nullptr);
    // The given variables stand before the inherited ones, so a lookup that takes the first match
    // finds the given value when a name occurs twice.
    for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
    environment.push_back(nullptr);

    const int output = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    pid = output < 0 ? -1 : fork();
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execve(arguments[0], arguments.data(), environment.data());
        // Reached only if execve fails. Unlike exit, _exit runs none of the handlers copied from
        // the parent and flushes none of its buffers.
        _exit(127);
    }
    if (pid < 0) throw std::system_error(errno, std::generic_category(), "Cannot start " + command[0]);
    close(output);
    // Both sides set the group, so that it exists whichever runs first.
    setpgid(pid, pid);
}

// The process is left unreaped, so that its id cannot pass to another before Kill.
std::optional<int> ChildProcess::ExitCode() const {
    if (killed) return SignalExitBase + SIGKILL;
    siginfo_t info{};
    // With WNOHANG, waitid also returns 0 while the child runs; only a zero si_pid tells that case
    // apart.
    if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) return std::nullopt;
    // A child ended by SIGTERM, signal 15, gives 128 + 15 = 143.
    return info.si_code == CLD_EXITED ? info.si_status : SignalExitBase + info.si_status;
}

std::string ChildProcess::Output() const { return Files::Read(logFile).value_or(""); }

void ChildProcess::Terminate() {
    if (!killed) kill(pid, SIGTERM);
}

void ChildProcess::Kill() {
    if (std::exchange(killed, true)) return;
    // The negative id addresses the whole group. The signal goes out before waitpid, while the
    // unreaped child still holds the id.
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace Torvane
