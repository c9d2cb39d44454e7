/*
 * Draws birth points and directions at random for each emission shape. A mesh needs `Prepare`
 * first, which caches running totals of its triangles' areas; `PointOnMesh` then searches them so
 * that large triangles get more particles. The other shapes are computed directly from the
 * settings.
 */
#include "engine/particles/ShapeSampler.h"

#include "engine/content/assets/Mesh.h"

#include <algorithm>

namespace Torvane {
namespace {

std::array<Vector3, 3> TriangleOf(const Mesh& mesh, size_t triangle) {
    const auto corner = [&](size_t i) { return mesh.positions[mesh.indices[3 * triangle + i]]; };
    return {corner(0), corner(1), corner(2)};
}

} // namespace

bool ShapeSampler::Prepare(const ParticleSettings& settings) {
    if (settings.shape != EmissionShape::Mesh) return true;
    if (!settings.mesh) return false;
    // The totals are rebuilt only for another mesh or a new revision, not at each emission.
    if (mesh != settings.mesh || meshRevision != mesh->Revision()) {
        mesh = settings.mesh;
        meshRevision = mesh->Revision();
        areaUpTo.clear();
        float total = 0;
        for (size_t i = 0; i < mesh->TriangleCount(); ++i) {
            const auto [a, b, c] = TriangleOf(*mesh, i);
            // This is twice the area, which does no harm as only the proportions count.
            areaUpTo.push_back(total += Magnitude(Cross(b - a, c - a)));
        }
    }
    return !areaUpTo.empty();
}

Ray ShapeSampler::Sample(const ParticleSettings& settings, RandomGenerator& random) const {
    if (settings.shape == EmissionShape::Mesh) return {PointOnMesh(random), Directions::Up};
    if (settings.shape == EmissionShape::Sphere || settings.shape == EmissionShape::Hemisphere) {
        Vector3 outwards = random.OnUnitSphere();
        if (settings.shape == EmissionShape::Hemisphere) outwards.y = std::abs(outwards.y);
        // Volume grows with the cube of the radius, so the cube root spreads points evenly: a draw
        // of 0.125 lands at half the radius.
        return {outwards * settings.radius * (settings.shell ? 1 : std::cbrt(random.Value())), outwards};
    }

    // On a disc the square root does the same for area: 0.25 gives a reach of 0.5.
    const float turn = random.Range(0.f, 2 * Pi), reach = settings.shell ? 1 : std::sqrt(random.Value());
    const Vector2 outwards(std::cos(turn), std::sin(turn)), point = outwards * reach * settings.radius;
    if (settings.shape == EmissionShape::Circle) return {{point.x, 0, point.y}, {outwards.x, 0, outwards.y}};
    // Directions fan out from the axis: at 25 degrees, a point halfway to the rim leaves at 12.5.
    const float tilt = settings.coneAngle * reach * RadiansPerDegree;
    return {Vector3(point, 0), Vector3(outwards * std::sin(tilt), std::cos(tilt))};
}

Vector3 ShapeSampler::PointOnMesh(RandomGenerator& random) const {
    // With totals 1 and 4, a draw of 0.5 seeks 2 and finds the second triangle, which holds three
    // quarters of the area.
    const auto found = std::ranges::lower_bound(areaUpTo, random.Value() * areaUpTo.back());
    const auto [a, b, c] = TriangleOf(*mesh, found - areaUpTo.begin());
    // The triangle widens away from `a`; without the square root points would crowd there.
    const float fromA = std::sqrt(random.Value());
    return Lerp(a, Lerp(b, c, random.Value()), fromA);
}

} // namespace Torvane
