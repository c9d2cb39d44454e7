/*
 * Turns the one shape that a recipe fills in into triangles. Build checks the options, lowers the
 * counts for coarser levels and picks a generator. Lathe, Tube and Box produce rings of points
 * that Loft skins, Torus goes through Lathe, and Icosphere and Extrusion add their triangles
 * directly. Winding decides which way a face looks, so the order of points and rings matters
 * throughout. Each triangle also carries a band number, by which a part can colour it.
 */
#include "baker/model/Shapes.h"

#include "engine/content/Fields.h"

#include <numeric>

namespace Torvane {
namespace {

constexpr int MaxSides = 256, MaxSphereDetail = 4, MaxCurveSteps = 16;
constexpr float SidesKeptPerLevel = 0.65f;

using Ring = std::vector<Vector3>;

void AddTriangle(Faces& faces, Corner a, Corner b, Corner c, int band = 0) { faces.push_back({{a, b, c}, band}); }

// Skins rings whose points run clockwise as seen from the last ring. A closed ring ends with its first point.
Faces Loft(const std::vector<Ring>& rings, bool capped, int ringsPerBand = 1) {
    Faces faces;
    // The closing point repeats the first one, so a ring has one side fewer than it has points.
    const int last = int(rings.size()) - 1, sides = int(rings[0].size()) - 1;
    const auto at = [&](int ring, int side) {
        return Corner{rings[ring][side], {float(side) / sides, 1 - float(ring) / last}};
    };
    for (int ring = 0; ring < last; ++ring)
        for (int side = 0; side < sides; ++side) {
            std::array quad{at(ring, side), at(ring, side + 1), at(ring + 1, side + 1), at(ring + 1, side)};
            // The diagonals of the two halves mirror each other, so that a symmetric shape is lit symmetrically.
            if (side >= sides / 2) std::rotate(quad.begin(), quad.begin() + 1, quad.end());
            // The band counts groups of rings: with three rings per band, rings 0 to 2 give band 0
            // and rings 3 to 5 give band 1.
            AddTriangle(faces, quad[0], quad[1], quad[2], ring / ringsPerBand);
            AddTriangle(faces, quad[0], quad[2], quad[3], ring / ringsPerBand);
        }
    // Each cap is a fan from point 0, so eight sides need six triangles. The two fans wind in
    // opposite ways to face away from each other, and each takes the band of the wall next to it.
    for (int side = 1; capped && side + 1 < sides; ++side) {
        AddTriangle(faces, at(0, 0), at(0, side + 1), at(0, side));
        AddTriangle(faces, at(last, 0), at(last, side), at(last, side + 1), (last - 1) / ringsPerBand);
    }
    return faces;
}

// A row holds a radius and a height, then optionally a separate radius along z and an offset along
// z. Rows that climb face outward, and rows that descend face the axis.
Faces Lathe(const ShapeRecipe& shape, const std::vector<std::vector<float>>& profile, int sides, bool capped) {
    if (profile.size() < 2) throw DataError("lathe: expected at least two rings");
    // A full turn starts half a side late, so that a flat side and not an edge faces forward: four
    // sides start at 45 degrees.
    const Vector2 arc = shape.arc.value_or(Vector2(0, 360) + 180.f / sides);
    std::vector<Ring> rings;
    for (const std::vector<float>& row : profile) {
        if (row.size() < 2 || row.size() > 4) throw DataError("lathe: a ring is a list of two to four numbers");
        const Vector3 radii(row[0], 0, row.size() > 2 ? row[2] : row[0]);
        const Vector3 center(0, row[1], row.size() > 3 ? row[3] : 0);
        Ring& ring = rings.emplace_back();
        for (int side = 0; side <= sides; ++side) {
            // A closed ring wraps to step 0, which makes its last point exactly equal to its
            // first. An arc keeps the last step and ends at arc.y.
            const int step = shape.arc ? side : side % sides;
            const float angle = LerpUnclamped(arc.x, arc.y, float(step) / sides) * RadiansPerDegree;
            // Every second point is drawn in by the pleat: 0.2 turns a radius of 1 into 0.8. The
            // hem lifts the same points, but in the first ring only.
            const float odd = step % 2;
            ring.push_back(center + radii * Vector3(std::sin(angle), 0, std::cos(angle)) * (1 - shape.pleat * odd));
            if (rings.size() == 1) ring.back().y += shape.hem * odd;
        }
    }
    return Loft(rings, capped && !shape.arc);
}

// The tube's outline climbs on the outside and descends on the inside, so both halves face away
// from its core. The last row equals the first, which closes the tube without caps. For a torus of
// (1, 0.25) that row has radius 1.25 and height 0.
Faces Torus(const ShapeRecipe& shape, int sides) {
    constexpr int Around = 5;
    std::vector<std::vector<float>> profile;
    for (int i = 0; i <= Around; ++i) {
        const float angle = 2 * Pi * (i % Around) / Around;
        profile.push_back({shape.torus->x + shape.torus->y * std::cos(angle), shape.torus->y * std::sin(angle)});
    }
    return Lathe(shape, profile, sides, false);
}

// A Catmull-Rom spline through the points.
std::vector<Vector4> CurveThrough(const std::vector<Vector4>& points, int steps) {
    // The end points stand in for their missing neighbours.
    const auto at = [&](int i) { return points[Clamp(i, 0, int(points.size()) - 1)]; };
    std::vector<Vector4> curve;
    // Each stretch adds its start but not its end, which the next one adds; the final point
    // follows after the loop. Four points with three steps give 10, and one step returns the
    // points unchanged.
    for (int i = 0; i + 1 < int(points.size()); ++i)
        for (int step = 0; step < steps; ++step) {
            const float t = float(step) / steps;
            const Vector4 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
            curve.push_back(b +
                            0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
        }
    curve.push_back(points.back());
    return curve;
}

Faces Tube(const ShapeRecipe& shape, int sides, int steps) {
    if (shape.tube.size() < 2) throw DataError("tube: expected at least two points");
    const std::vector<Vector4> path = CurveThrough(shape.tube, steps);
    std::vector<Ring> rings;
    Quaternion frame;
    for (size_t i = 0; i < path.size(); ++i) {
        // The direction runs from the previous point to the next, or along the single neighbouring
        // stretch at either end.
        const Vector3 along = path[std::min(i + 1, path.size() - 1)] - path[i ? i - 1 : 0];
        // The frame is carried on from ring to ring and turned only as far as the path bends, so
        // the tube does not twist suddenly.
        frame = RotationBetween(frame * Directions::Up, along) * frame;
        Ring& ring = rings.emplace_back();
        for (int side = 0; side <= sides; ++side) {
            const Quaternion around = AngleAxis(360 * (side % sides + 0.5f) / sides, Directions::Up);
            // The radius in w is interpolated with the position, and the spline can swing below
            // zero between two points.
            ring.push_back(Vector3(path[i]) + frame * around * Directions::Forward * std::max(path[i].w, 0.f));
        }
    }
    // Passing the steps as rings per band gives each stretch between two given points one band, at
    // whatever level of detail.
    return Loft(rings, !shape.open, steps);
}

Faces Box(Vector3 size, float bevel) {
    const Vector3 half = size / 2.f;
    // Makes one point per corner, or two with a bevel. Where the cut is 0 those two coincide,
    // which keeps the number of points equal in all rings, as Loft needs. For a size of 2 and a
    // bevel of 0.1, the corner (0.9, 0.9) at the bottom widens to (0.9, 1) and (1, 0.9) one ring
    // higher.
    const auto ring = [&](float y, float inset, float cut) {
        Ring points;
        const float x = half.x - inset, z = half.z - inset;
        for (const Vector2& sign : {Vector2(1, 1), Vector2(1, -1), Vector2(-1, -1), Vector2(-1, 1)}) {
            const Vector3 onFront(sign.x * (x - cut), y, sign.y * z), onSide(sign.x * x, y, sign.y * (z - cut));
            // The order alternates from corner to corner so that the ring keeps running clockwise.
            points.push_back(sign.x == sign.y ? onFront : onSide);
            if (bevel > 0) points.push_back(sign.x == sign.y ? onSide : onFront);
        }
        points.push_back(points.front());
        return points;
    };
    if (bevel <= 0) return Loft({ring(-half.y, 0, 0), ring(half.y, 0, 0)}, true);
    return Loft({ring(-half.y, bevel, 0), ring(bevel - half.y, 0, bevel), ring(half.y - bevel, 0, bevel),
                 ring(half.y, bevel, 0)},
                true);
}

Faces Icosphere(Vector3 radii, int detail) {
    // The ten points between the poles, odd ones above the equator and even ones below. The
    // remainder makes point 10 the same as point 0.
    const auto rim = [](int i) {
        return Corner{Euler(i % 2 ? -26.565f : 26.565f, 36.f * (i % 10), 0) * Directions::Forward};
    };
    Faces faces;
    for (int i = 0; i < 10; i += 2) {
        AddTriangle(faces, rim(i), rim(i + 2), rim(i + 1));
        AddTriangle(faces, rim(i + 1), rim(i + 2), rim(i + 3));
        AddTriangle(faces, rim(i + 1), rim(i + 3), {Directions::Up});
        AddTriangle(faces, rim(i + 2), rim(i), {Directions::Down});
    }
    const auto between = [](const Corner& a, const Corner& b) { return Corner{Normalized(a.position + b.position)}; };
    // Each round turns a triangle into four, so the 20 faces become 80 after one round. A detail
    // of zero or less leaves the 20.
    for (int round = 0; round < detail; ++round)
        for (const Face& face : std::exchange(faces, {})) {
            const auto& [a, b, c] = face.corners;
            const Corner ab = between(a, b), bc = between(b, c), ca = between(c, a);
            AddTriangle(faces, a, ab, ca);
            AddTriangle(faces, ab, b, bc);
            AddTriangle(faces, ca, bc, c);
            AddTriangle(faces, ab, bc, ca);
        }
    // Scaled last, because the midpoints are pushed out onto a unit sphere.
    TransformFaces(faces, ComposeMatrix({}, {}, radii));
    return faces;
}

// Twice the signed area of the triangle, positive when it runs anticlockwise: (0, 0), (1, 0), (0,
// 1) gives 1.
float TurnOf(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Clips ears off an anticlockwise outline.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vector2>& outline) {
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<int, 3>> triangles;
    for (size_t i = 0, misses = 0; left.size() > 2; i = (i + 1) % left.size()) {
        const std::array ear{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
        const Vector2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
        const bool covers = std::ranges::any_of(left, [&](int other) {
            const Vector2 p = outline[other];
            // Points are compared by place, so a second point on a corner of the ear does not
            // block it.
            return p != a && p != b && p != c && TurnOf(a, b, p) >= 0 && TurnOf(b, c, p) >= 0 && TurnOf(c, a, p) >= 0;
        });
        // A turn of 0 counts too, which lets points on a straight edge be removed.
        if (TurnOf(a, b, c) >= 0 && !covers) {
            triangles.push_back(ear);
            left.erase(left.begin() + i);
            misses = 0;
        } else if (++misses > left.size()) {
            throw DataError("extrude: the outline crosses itself");
        }
    }
    return triangles;
}

Faces Extrusion(std::vector<Vector2> outline, float depth) {
    if (outline.size() < 3) throw DataError("extrude: expected at least three points");
    float area = 0;
    Vector2 min = outline[0], max = min;
    for (size_t i = 0; i < outline.size(); ++i) {
        // Adds up twice the signed area; its sign tells which way the outline runs, and
        // Triangulate needs it anticlockwise.
        area += TurnOf({}, outline[i], outline[(i + 1) % outline.size()]);
        min = glm::min(min, outline[i]);
        max = glm::max(max, outline[i]);
    }
    if (area == 0) throw DataError("extrude: the outline has no area");
    if (area < 0) std::ranges::reverse(outline);

    const auto at = [&](size_t i, float side) {
        const Vector2 point = outline[i % outline.size()];
        return Corner{Vector3(point, side * depth / 2), (max - point) / (max - min)};
    };
    Faces faces;
    for (const auto& [a, b, c] : Triangulate(outline)) {
        AddTriangle(faces, at(a, 1), at(b, 1), at(c, 1));
        // The back swaps two corners to face the other way.
        AddTriangle(faces, at(a, -1), at(c, -1), at(b, -1));
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        // The rim is band 1 and both flat sides are band 0, so a second colour in a part's bands
        // goes to the rim.
        AddTriangle(faces, at(i, -1), at(i + 1, -1), at(i + 1, 1), 1);
        AddTriangle(faces, at(i, -1), at(i + 1, 1), at(i, 1), 1);
    }
    return faces;
}

} // namespace

void ShapeRecipe::Describe(Fields& f) {
    f("box", box);
    f("sphere", sphere);
    f("cylinder", cylinder);
    f("cone", cone);
    f("torus", torus);
    f("lathe", lathe);
    f("tube", tube);
    f("extrude", extrude);
    f("sides", sides);
    f("detail", detail);
    f("curve", curve);
    f("bevel", bevel);
    f("depth", depth);
    f("pleat", pleat);
    f("hem", hem);
    f("arc", arc);
    f("open", open);
}

Faces ShapeRecipe::Build(int level) const {
    if (bool(box) + bool(sphere) + bool(cylinder) + bool(cone) + bool(torus) + !lathe.empty() + !tube.empty() +
            !extrude.empty() >
        1)
        throw DataError("a part has one shape");
    // A closed ring needs three sides, but an arc can be a single strip.
    if (sides < (arc ? 1 : 3) || sides > MaxSides) throw DataError("sides: out of range");
    if (detail < 0 || detail > MaxSphereDetail) throw DataError("detail: out of range");
    if (curve < 1 || curve > MaxCurveSteps) throw DataError("curve: out of range");

    // Rounds to an even count. Eight sides become 6 at level 1 (2.6 rounds to 3, doubled) and 4 at
    // level 2.
    const int fewer = 2 * RoundToInt(sides * std::pow(SidesKeptPerLevel, level) / 2);
    // The lower limit of 4 must not add sides, so a shape with three keeps three.
    const int around = level == 0 ? sides : std::min(sides, std::max(4, fewer));
    if (box) return Box(*box, level == 0 ? bevel : 0);
    if (sphere) return Icosphere(*sphere, detail - level);
    // Cylinder and cone stand on y = 0, whereas box and sphere are centred on the origin.
    if (cylinder) return Lathe(*this, {{cylinder->x, 0}, {cylinder->x, cylinder->y}}, around, !open);
    if (cone) return Lathe(*this, {{cone->x, 0}, {0, cone->y}}, around, !open);
    if (torus) return Torus(*this, around);
    if (!lathe.empty()) return Lathe(*this, lathe, around, !open);
    if (!tube.empty()) return Tube(*this, around, std::max(1, curve - level));
    return extrude.empty() ? Faces() : Extrusion(extrude, depth);
}

} // namespace Torvane
