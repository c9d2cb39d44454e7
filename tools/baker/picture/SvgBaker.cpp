/*
 * Turns a drawing into a PNG by running rsvg-convert as a child process and waiting for it to end.
 */
#include "baker/BakeJob.h"
#include "engine/content/ContentError.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Torvane {
namespace {

// The picture gets the drawing's own width and height.
void BakeSvg(BakeJob& job) {
    std::string program = "rsvg-convert", output = "--output=" + job.Output(".png").string();
    std::string input = std::filesystem::absolute(job.Input(job.Source()));
    // These point into the three strings above, which must live until the spawn. No shell reads
    // them, so spaces in a path do no harm.
    char* arguments[] = {program.data(), output.data(), input.data(), nullptr};

    pid_t process = 0;
    if (posix_spawnp(&process, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        throw ContentError("cannot run rsvg-convert; tools/setup installs it");
    int status = 0;
    // The status is 0 only after a normal exit with code 0, so a death by signal fails too.
    if (waitpid(process, &status, 0) != process || status != 0) throw ContentError("not a valid drawing");
}

} // namespace

REGISTER_SOURCE_KIND(".svg", BakeSvg);

} // namespace Torvane
