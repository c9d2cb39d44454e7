/*
 * Turns a list of triangles into the bytes of a navigation mesh file. TileBuilder measures the
 * map, lays a grid over it and lists for each tile the triangles that may touch it; after that it
 * is only read, so several threads can call Build at once. Build samples one tile into height
 * spans, shrinks the walkable area, traces regions and contours and packs the polygons for Detour.
 * BuildNavMesh then joins the tiles that have ground, in grid order, behind a header with grid and
 * checksum.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/navigation/NavMeshFile.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace Torvane {

namespace {

constexpr int TileCells = 64;
// Tile and polygon number share these bits of Detour's 32-bit reference. The 10 left over are the
// least it accepts for the salt that marks stale references.
constexpr int PolygonIdBits = 22;
// Areas: with cells of 0.3, isolated regions below 64 * 0.09 = 5.76 square units are dropped, and
// those below 36 are merged with a neighbour where possible.
constexpr int LeastIslandCells = 64, MergedRegionCells = 400;

void RequireStep(bool succeeded) {
    if (!succeeded) throw std::runtime_error("A tile of the navigation mesh could not be built");
}

// Frees the object even when Build is left early by an exception or an empty tile.
template <class T> auto OwnRecast(T* object, void (*free)(T*)) {
    return std::unique_ptr<T, void (*)(T*)>(object, free);
}

void AppendBytes(std::vector<uint8_t>& to, const void* data, size_t size) {
    to.insert(to.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
}

// Ground whose nearest surface overhead is no underside lies inside something, as the terrain does within a rock.
void CloseInsides(rcHeightfield& solid, const rcHeightfield& undersides) {
    for (int column = 0; column < solid.width * solid.height; ++column) {
        for (rcSpan* floor = solid.spans[column]; floor && floor->next; floor = floor->next) {
            // The first underside that does not end below the next span must also begin no higher
            // than its top. For a next span from 40 to 42, one from 40 to 41 keeps the floor open,
            // while one from 50 to 51 belongs to something higher and closes it.
            const rcSpan* underside = undersides.spans[column];
            while (underside && underside->smax < floor->next->smin) underside = underside->next;
            if (!underside || underside->smin > floor->next->smax) floor->area = RC_NULL_AREA;
        }
    }
}

// Sorts the triangles into a grid of tiles, each of which can then be built by any thread.
class TileBuilder {
public:
    // The default settings give a radius of 2 cells, a border of 5, a height of 20 and a step of
    // 3. Radius and height round up, so that the walker is not taken for smaller than it is.
    TileBuilder(std::span<const Vector3> triangles, const NavMeshSettings& settings)
        : triangles(triangles), settings(settings), tileSize(TileCells * settings.cellSize),
          radiusCells(int(std::ceil(settings.agentRadius / settings.cellSize))), borderCells(radiusCells + 3),
          heightCells(int(std::ceil(settings.agentHeight / settings.cellHeight))),
          stepCells(int(std::lround(settings.stepHeight / settings.cellHeight))) {
        low = high = triangles.empty() ? Vector3(0) : triangles[0];
        for (const Vector3& corner : triangles) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        low.y -= settings.cellHeight;
        high.y += settings.agentHeight;
        grid = glm::max(glm::ivec3(glm::ceil((high - low) / tileSize)), 1);
        // The product needs 64 bits, since two long sides could overflow an int. The limit of
        // 16384 tiles leaves each 2^22 / 2^14 = 256 polygons, and a span cannot store heights
        // above RC_SPAN_MAX_HEIGHT.
        if (int64_t(grid.x) * grid.z > 1 << 14 || (high.y - low.y) / settings.cellHeight > RC_SPAN_MAX_HEIGHT) {
            throw std::runtime_error("The map is too large for a navigation mesh with cells of this size");
        }
        SortIntoTiles();
    }

    size_t TileCount() const { return tiles.size(); }

    dtNavMeshParams Grid() const {
        // A power of two, so that tiles and polygons divide the bits without waste: 100 tiles
        // become 128, which leaves 2^22 / 128 = 32768 polygons for each.
        const int maxTiles = int(std::bit_ceil(tiles.size()));
        return {
            {low.x, low.y, low.z}, tileSize, tileSize, maxTiles, std::min((1 << PolygonIdBits) / maxTiles, 1 << 15)};
    }

    std::vector<uint8_t> Build(int tile) const {
        rcContext context(false);
        const auto field = OwnRecast(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        const auto contours = OwnRecast(rcAllocContourSet(), rcFreeContourSet);
        const auto polygons = OwnRecast(rcAllocPolyMesh(), rcFreePolyMesh);
        const auto detail = OwnRecast(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);

        SampleWalkable(context, tile, *field);
        // Erosion must come before the regions: it takes the walker's radius off the edges, so
        // that its centre can go wherever the polygons reach.
        RequireStep(rcErodeWalkableArea(&context, radiusCells, *field) && rcBuildDistanceField(&context, *field) &&
                    rcBuildRegions(&context, *field, borderCells, LeastIslandCells, MergedRegionCells) &&
                    rcBuildContours(&context, *field, 1.1f, TileCells / 2, *contours));
        if (contours->nconts == 0) return {};
        RequireStep(rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons) &&
                    rcBuildPolyMeshDetail(&context, *polygons, *field, 6 * settings.cellSize, 0.3f, *detail));
        if (polygons->npolys == 0) return {};
        // The file's header promises this limit to Detour, which sizes its references by it.
        RequireStep(polygons->npolys <= Grid().maxPolys);
        // A default dtQueryFilter passes over polygons without any flag.
        std::fill_n(polygons->flags, polygons->npolys, 1);
        return Pack(tile, *polygons, *detail);
    }

private:
    void SortIntoTiles() {
        tiles.resize(size_t(grid.x) * grid.z);
        const float border = float(borderCells) * settings.cellSize;
        const auto tileOf = [&](Vector3 at) {
            return glm::clamp(glm::ivec3((at - low) / tileSize), glm::ivec3(0), grid - 1);
        };
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector3 &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
            // The border makes a triangle count for neighbouring tiles that sample it too. With
            // tiles of 19.2 and a border of 1.5, one from 18 to 19 goes into tiles 0 and 1, since
            // 20.5 / 19.2 is over 1.
            const glm::ivec3 first = tileOf(glm::min(a, glm::min(b, c)) - border);
            const glm::ivec3 last = tileOf(glm::max(a, glm::max(b, c)) + border);
            for (int z = first.z; z <= last.z; ++z) {
                for (int x = first.x; x <= last.x; ++x) tiles[size_t(z) * grid.x + x].push_back(&a);
            }
        }
    }

    void SampleWalkable(rcContext& context, int tile, rcCompactHeightfield& field) const {
        const int side = TileCells + 2 * borderCells;
        const Vector3 from = low + Vector3(tile % grid.x, 0, tile / grid.x) * tileSize -
                             Vector3(borderCells, 0, borderCells) * settings.cellSize;
        const Vector3 to(from.x + float(side) * settings.cellSize, high.y, from.z + float(side) * settings.cellSize);
        rcHeightfield solid, undersides;
        for (rcHeightfield* each : {&solid, &undersides}) {
            RequireStep(rcCreateHeightfield(&context, *each, side, side, &from.x, &to.x, settings.cellSize,
                                            settings.cellHeight));
        }
        const float steepest = std::cos(glm::radians(settings.slopeLimit));
        for (const Vector3* corners : tiles[tile]) {
            const auto draw = [&](rcHeightfield& into, uint8_t area) {
                RequireStep(rcRasterizeTriangle(&context, &corners[0].x, &corners[1].x, &corners[2].x, area, into, 1));
            };
            const Vector3 across = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
            const float length = glm::length(across);
            // The quotient across.y / length is the cosine of the slope, 0.71 at 45 degrees.
            // Multiplying instead also leaves a triangle without area unwalkable, as 0 is not
            // above 0.
            draw(solid, across.y > steepest * length ? RC_WALKABLE_AREA : RC_NULL_AREA);
            if (across.y < -0.01f * length) draw(undersides, RC_NULL_AREA);
        }
        // This filter makes spans within a step above walkable ground walkable, so CloseInsides
        // must follow it, or a floor already closed could open again.
        rcFilterLowHangingWalkableObstacles(&context, stepCells, solid);
        rcFilterWalkableLowHeightSpans(&context, heightCells, solid);
        CloseInsides(solid, undersides);
        RequireStep(rcBuildCompactHeightfield(&context, heightCells, stepCells, solid, field));
    }

    std::vector<uint8_t> Pack(int tile, const rcPolyMesh& polygons, const rcPolyMeshDetail& detail) const {
        dtNavMeshCreateParams source{.verts = polygons.verts,
                                     .vertCount = polygons.nverts,
                                     .polys = polygons.polys,
                                     .polyFlags = polygons.flags,
                                     .polyAreas = polygons.areas,
                                     .polyCount = polygons.npolys,
                                     .nvp = polygons.nvp,
                                     .detailMeshes = detail.meshes,
                                     .detailVerts = detail.verts,
                                     .detailVertsCount = detail.nverts,
                                     .detailTris = detail.tris,
                                     .detailTriCount = detail.ntris,
                                     .tileX = tile % grid.x,
                                     .tileY = tile / grid.x,
                                     .walkableHeight = settings.agentHeight,
                                     .walkableRadius = settings.agentRadius,
                                     .walkableClimb = settings.stepHeight,
                                     .cs = settings.cellSize,
                                     .ch = settings.cellHeight,
                                     .buildBvTree = true};
        // The contours have already taken the border off these bounds, so neighbouring tiles meet
        // edge to edge.
        rcVcopy(source.bmin, polygons.bmin);
        rcVcopy(source.bmax, polygons.bmax);
        uint8_t* data = nullptr;
        int size = 0;
        RequireStep(dtCreateNavMeshData(&source, &data, &size));
        std::vector<uint8_t> bytes(data, data + size);
        dtFree(data);
        return bytes;
    }

    // Not copied, and the lists in tiles point into it, so the caller's triangles must outlive the
    // builder.
    std::span<const Vector3> triangles;
    NavMeshSettings settings;
    float tileSize;
    int radiusCells, borderCells, heightCells, stepCells;
    Vector3 low, high;
    glm::ivec3 grid;
    std::vector<std::vector<const Vector3*>> tiles;
};

} // namespace

std::vector<uint8_t> BuildNavMesh(std::span<const Vector3> triangles, const NavMeshSettings& settings) {
    const TileBuilder builder(triangles, settings);
    std::vector<std::vector<uint8_t>> tiles(builder.TileCount());
    std::atomic<size_t> next = 0;
    // Declared last, so that if get throws, the futures wait for their threads before the tiles
    // and the counter go. The thread count may be reported as 0, hence the 1.
    std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::future<void>& worker : workers) {
        worker = std::async(std::launch::async, [&] {
            // Each number is drawn once, so no two threads write the same element.
            for (size_t tile = next++; tile < tiles.size(); tile = next++) tiles[tile] = builder.Build(int(tile));
        });
    }
    for (std::future<void>& worker : workers) worker.get();

    std::vector<uint8_t> body, file;
    for (const std::vector<uint8_t>& tile : tiles) {
        if (tile.empty()) continue;
        const auto size = uint32_t(tile.size());
        AppendBytes(body, &size, sizeof size);
        AppendBytes(body, tile.data(), size);
    }
    const NavMeshFileHeader header{.grid = builder.Grid(), .checksum = NavMeshChecksum(body)};
    AppendBytes(file, &header, sizeof header);
    AppendBytes(file, body.data(), body.size());
    return file;
}

} // namespace Torvane
