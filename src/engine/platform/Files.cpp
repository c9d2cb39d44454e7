/*
 * Reads and replaces whole files, and works out where the program and the user keep theirs. The
 * program's folders follow from the location of the executable, which is looked up once, and from
 * whether an installed layout is found beside it. The user's folders are worked out afresh on each
 * call, from SetDataFolder's choice first and the environment after it.
 */
#include "engine/platform/Files.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace Torvane::Files {
namespace {

std::filesystem::path dataFolder;

std::filesystem::path UserFolder(const char* variable, const char* belowHome) {
    if (!dataFolder.empty()) return dataFolder;
    // An empty or relative value is ignored, as the XDG rules ask.
    if (const char* folder = std::getenv(variable); folder && folder[0] == '/')
        return std::filesystem::path(folder) / "torvane";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / belowHome / "torvane";
}

std::error_code WriteNewFile(const std::filesystem::path& path, std::string_view bytes, Access access) {
    // O_EXCL refuses a name that already exists. The mode is given at creation, so an OwnerOnly
    // file is at no moment open to others; the process's umask may narrow 0666.
    const int file =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, access == Access::OwnerOnly ? 0600 : 0666);
    if (file < 0) return {errno, std::generic_category()};
    int error = 0;
    // One write may take only part of the bytes, so the rest goes round again. An interrupted call
    // is repeated.
    while (!bytes.empty() && !error) {
        if (const ssize_t written = write(file, bytes.data(), bytes.size()); written >= 0)
            bytes.remove_prefix(written);
        else if (errno != EINTR)
            error = errno;
    }
    // The bytes must reach the disk before WriteAtomically renames the draft, or a crash could
    // leave the new name on incomplete contents.
    if (!error && fsync(file) != 0) error = errno;
    // Closes after a failure too, but keeps the first error.
    if (close(file) != 0 && !error) error = errno;
    return {error, std::generic_category()};
}

} // namespace

std::optional<std::string> Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    // The last read usually comes up short and counts as failed, so gcount decides whether its
    // bytes are added.
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) bytes.append(buffer, file.gcount());
    // A file that did not open never reaches its end, so this covers it as well.
    if (file.bad() || !file.eof()) return std::nullopt;
    return bytes;
}

bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes, Access access) {
    // The draft lies in the target's folder because a rename cannot cross file systems. The Guid
    // part keeps writers of the same target apart.
    const std::filesystem::path draft = fmt::format("{}.{:.8}.tmp", path.string(), Guid::New().ToString());
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (!error) error = WriteNewFile(draft, bytes, access);
    if (!error) std::filesystem::rename(draft, path, error);
    if (!error) return true;

    Log::Error("[Files] Cannot write {0}: {1}", path.string(), error.message());
    // This overwrites `error`, so the message has to be logged first.
    std::filesystem::remove(draft, error);
    return false;
}

bool SetAside(const std::filesystem::path& path) {
    const std::string aside = fmt::format("{}.unreadable-{:.8}", path.string(), Guid::New().ToString());
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
        Log::Warning("[Files] {0} is unreadable and cannot be set aside: {1}", path.string(), error.message());
    else
        Log::Warning("[Files] {0} is unreadable and was set aside as {1}", path.string(), aside);
    return !error;
}

const std::filesystem::path& ProgramFolder() {
    // The link names the running executable, so the working directory does not matter. Throws if
    // it cannot be read.
    static const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

namespace {

// An installed game keeps what its programs read in PREFIX/share/torvane and its module in PREFIX/lib/torvane,
// beside the programs' PREFIX/bin. Empty in the build tree, which keeps them beside the programs and the content
// sources in the checkout.
const std::filesystem::path& InstalledFolder() {
    static const std::filesystem::path folder = [] {
        // For programs in /usr/bin this gives /usr/share/torvane.
        const std::filesystem::path shared = (ProgramFolder() / "../share/torvane").lexically_normal();
        std::error_code error;
        return std::filesystem::is_directory(shared / "baked", error) ? shared : std::filesystem::path();
    }();
    return folder;
}

} // namespace

// A relative TORVANE_SOURCE_DIR is taken from the program's folder; an absolute one replaces it.
std::filesystem::path SourceFolder() { return (ProgramFolder() / TORVANE_SOURCE_DIR).lexically_normal(); }

std::filesystem::path ContentFolder() {
    return InstalledFolder().empty() ? SourceFolder() / "content" : InstalledFolder() / "content";
}

std::filesystem::path BakedFolder() {
    return (InstalledFolder().empty() ? ProgramFolder() : InstalledFolder()) / "baked";
}

std::filesystem::path FontFolder() {
    return (InstalledFolder().empty() ? ProgramFolder() : InstalledFolder()) / "fonts";
}

std::filesystem::path ModuleFolder() {
    return InstalledFolder().empty() ? ProgramFolder() : (InstalledFolder() / "../../lib/torvane").lexically_normal();
}

std::filesystem::path ConfigFolder() { return UserFolder("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path StateFolder() { return UserFolder("XDG_STATE_HOME", ".local/state"); }

void SetDataFolder(const std::filesystem::path& folder) { dataFolder = folder; }

} // namespace Torvane::Files
