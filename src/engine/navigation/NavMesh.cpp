/*
 * Reads a .navmesh file into a Detour mesh. The constructor eats the bytes from the front, first
 * the header, then size and tile in turn until none are left. Each step throws through
 * RequireIntact if the data falls short, so no half-read mesh comes out.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/content/Importer.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/platform/Files.h"

#include <DetourNavMesh.h>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace Torvane {

namespace {

void RequireIntact(bool intact) {
    if (!intact) throw std::runtime_error("not a navigation mesh, or a damaged one");
}

// Shortens the caller's span by what it returns, so the order of calls is the order in the file.
std::span<const uint8_t> TakeBytes(std::span<const uint8_t>& bytes, size_t count) {
    RequireIntact(count <= bytes.size());
    return std::exchange(bytes, bytes.subspan(count)).first(count);
}

template <class T> T TakeValue(std::span<const uint8_t>& bytes) {
    T value;
    std::memcpy(&value, TakeBytes(bytes, sizeof value).data(), sizeof value);
    return value;
}

Imported ImportNavMesh(const std::filesystem::path& file, const std::string&) {
    const std::string bytes = Files::Read(file).value_or("");
    return {.asset = MakeShared<NavMesh>(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))};
}

} // namespace

REGISTER_IMPORTER(".navmesh", ImportNavMesh);

NavMesh::NavMesh(std::span<const uint8_t> bytes) : native(std::make_unique<dtNavMesh>()) {
    const auto header = TakeValue<NavMeshFileHeader>(bytes);
    // The header is already gone from the bytes here, so the checksum covers just the tiles and
    // their sizes.
    RequireIntact(header.signature == NavMeshFileHeader::Signature && header.checksum == NavMeshChecksum(bytes));
    RequireIntact(dtStatusSucceed(native->init(&header.grid)));
    while (!bytes.empty()) AddTile(TakeBytes(bytes, TakeValue<uint32_t>(bytes)));
}

NavMesh::~NavMesh() = default;

void NavMesh::AddTile(std::span<const uint8_t> bytes) {
    RequireIntact(bytes.size() >= sizeof(dtMeshHeader));
    auto* data = static_cast<uint8_t*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    std::memcpy(data, bytes.data(), bytes.size());
    // With this flag the mesh frees the data itself, hence dtAlloc, but only once addTile has
    // succeeded.
    const bool added = dtStatusSucceed(native->addTile(data, int(bytes.size()), DT_TILE_FREE_DATA, 0, nullptr));
    if (!added) dtFree(data);
    RequireIntact(added);
}

} // namespace Torvane
