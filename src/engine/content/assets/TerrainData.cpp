/*
 * Reads and writes terrain files and answers questions about the ground's height and slope. Read
 * checks the header and then the exact length of the file before it copies any samples; Write
 * produces the same layout, so a change to one needs the same change in the other. Heights and
 * normals at a point both come from FacetAt, which picks one triangle of the grid, so the two
 * agree with each other.
 */
#include "engine/content/assets/TerrainData.h"

#include "engine/content/ContentError.h"
#include "engine/content/Importer.h"
#include "engine/core/Data.h"
#include "engine/platform/Files.h"

#include <cstring>

// A terrain file is one line of JSON, then the heights as floats, the colours as RGBA bytes and the weights as bytes.
namespace Torvane {
namespace {

constexpr int MaxTerrainResolution = 8193;

Imported ImportTerrain(const std::filesystem::path& file, const std::string&) {
    const auto terrain = std::make_shared<TerrainData>();
    terrain->Read(file);
    return {terrain};
}

// Both limits are allowed values; a value that is not a whole number throws as well.
int ReadResolution(const Data& value, int least) {
    if (value.AsInteger() < least || value.AsInteger() > MaxTerrainResolution) throw DataError("bad resolution");
    return int(value.AsInteger());
}

void ReadTerrainHeader(TerrainData& terrain, const Data& header) {
    terrain.size =
        Vector3(header.At("width").AsNumber(), header.At("height").AsNumber(), header.At("length").AsNumber());
    if (terrain.size.x <= 0 || terrain.size.z <= 0) throw DataError("bad size");
    // Two samples make one cell. With fewer, CellSize would divide by zero, whereas a surface grid
    // may be empty.
    terrain.resolution = ReadResolution(header.At("resolution"), 2);
    terrain.surfaceResolution = ReadResolution(header.At("surfaceResolution"), 0);
    terrain.layers.clear();
    for (const Data& layer : header.At("layers").Items())
        terrain.layers.push_back({layer.At("name").AsText(), ParseColor(layer.At("color").AsText()).value_or(Color()),
                                  float(layer.At("grass").AsNumber())});
}

// The triangle under a point, as the point's height and the rise along x and z per cell.
struct TerrainFacet {
    float height, riseX, riseZ;
};

TerrainFacet FacetAt(const TerrainData& terrain, Vector2 point) {
    // Points outside are moved to the edge. The cell number stops at resolution - 2, so at
    // resolution 5 a point on the far edge, 4 cells along, falls in cell 3 with u = 1.
    const Vector2 cells = glm::clamp(point / terrain.CellSize(), 0.f, float(terrain.resolution - 1));
    const int x = Clamp(TruncateToInt(cells.x), 0, terrain.resolution - 2);
    const int z = Clamp(TruncateToInt(cells.y), 0, terrain.resolution - 2);
    const float u = cells.x - x, v = cells.y - z;
    const float east = terrain.Height(x + 1, z), north = terrain.Height(x, z + 1);
    // The cut runs where u + v = 1, and both formulas give the same height there, so the ground
    // has no step.
    if (u + v <= 1) {
        const float near = terrain.Height(x, z);
        return {near + (east - near) * u + (north - near) * v, east - near, north - near};
    }
    const float far = terrain.Height(x + 1, z + 1);
    // Measures back from the far corner. With east 2, north 4 and far 6, the point u = 0.75, v =
    // 0.5 gets 6 - 2 * 0.25 - 4 * 0.5 = 3.5.
    return {far + (north - far) * (1 - u) + (east - far) * (1 - v), far - north, far - east};
}

} // namespace

REGISTER_IMPORTER(".terrain", ImportTerrain);

float TerrainData::Height(int x, int z) const {
    return heights[size_t(Clamp(z, 0, resolution - 1)) * resolution + Clamp(x, 0, resolution - 1)];
}

// Weights of one cell lie side by side: at 4 cells a side with 3 layers, cell (1, 2) and layer 1
// is (2 * 4 + 1) * 3 + 1 = 28. `layer` is not clamped, and the surface grid must not be empty.
float TerrainData::SurfaceWeight(int x, int z, int layer) const {
    const int last = surfaceResolution - 1;
    return surfaceWeights[(size_t(Clamp(z, 0, last)) * surfaceResolution + Clamp(x, 0, last)) * layers.size() + layer];
}

float TerrainData::HeightAt(float x, float z) const { return FacetAt(*this, {x, z}).height; }

// Dividing by the cell size turns the rise per cell into a slope: a rise of 2 along x over a cell
// 4 wide gives (-0.5, 1, 0) before normalizing.
Vector3 TerrainData::NormalAt(float x, float z) const {
    const TerrainFacet facet = FacetAt(*this, {x, z});
    return Normalized(Vector3(-facet.riseX / CellSize().x, 1, -facet.riseZ / CellSize().y));
}

void TerrainData::Read(const std::filesystem::path& file) try {
    const std::string bytes = Files::Read(file).value_or("");
    // Without a line break, find gives npos and the sum wraps to 0. The header is then empty and
    // fails to parse, which is also how a file that cannot be read ends.
    const size_t headerSize = bytes.find('\n') + 1;
    ReadTerrainHeader(*this, Data::Parse(std::string_view(bytes).substr(0, headerSize)));

    const size_t samples = size_t(resolution) * resolution;
    const size_t weights = size_t(surfaceResolution) * surfaceResolution * layers.size();
    // Each sample takes 4 bytes of height and 4 of colour. Resolution 3 with a surface of 2 and 2
    // layers needs 9 * 8 + 4 * 2 = 80 bytes after the header.
    if (bytes.size() != headerSize + samples * (sizeof(float) + 4) + weights) throw DataError("wrong length");

    const auto* next = reinterpret_cast<const uint8_t*>(bytes.data()) + headerSize;
    heights.resize(samples);
    std::memcpy(heights.data(), next, samples * sizeof(float));
    next += samples * sizeof(float);
    colors.resize(samples);
    for (Color& color : colors) {
        color = ColorFromBytes(next[0], next[1], next[2], next[3]);
        next += 4;
    }
    surfaceWeights.resize(weights);
    for (float& weight : surfaceWeights) weight = *next++ / 255.f;
} catch (const DataError& error) {
    throw ContentError(file.string() + ": not a terrain: " + error.what());
}

void TerrainData::Write(const std::filesystem::path& file) const {
    Data header = Data::Record{{"width", size.x},
                               {"height", size.y},
                               {"length", size.z},
                               {"resolution", resolution},
                               {"surfaceResolution", surfaceResolution},
                               {"layers", Data::List()}};
    for (const SurfaceLayer& layer : layers)
        header["layers"].Append(
            Data::Record{{"name", layer.name}, {"color", ToHex(layer.color)}, {"grass", layer.grass}});

    // The header must stay on one line, since Read ends it at the first line break.
    std::string bytes = header.ToJson() + '\n';
    bytes.append(reinterpret_cast<const char*>(heights.data()), heights.size() * sizeof(float));
    for (size_t i = 0; i < heights.size(); ++i)
        for (const uint8_t channel : ToBytes(colors.empty() ? Colors::White : colors[i])) bytes += char(channel);
    // A weight of 0.2 is stored as 51 and read back as 51 / 255.
    for (const float weight : surfaceWeights) bytes += char(RoundToInt(Clamp01(weight) * 255));
    if (!Files::WriteAtomically(file, bytes)) throw ContentError(file.string() + ": cannot write the terrain");
}

} // namespace Torvane
