/*
 * Applies one part's settings to a list of faces, changing it in place. Deform and Place move
 * corners and add copies, while Paint, Mark and Bind attach colours, material and bones. Flags and
 * filled fields on each face record what an inner part has set, so a later pass mostly fills gaps.
 * Random values are hashed from places instead of drawn in sequence, so the order of the faces
 * does not affect them.
 */
#include "baker/model/PartRecipe.h"

#include "baker/model/Variables.h"
#include "engine/content/Fields.h"
#include "engine/core/StableHash.h"

#include <fmt/core.h>

namespace Torvane {
namespace {

constexpr float CapSteepness = 0.72f; // the least upward share of a normal that takes the cap's colour
constexpr float SideBlend = 0.03f;    // how far from the middle a left and a right bone share a vertex
constexpr int MaxRingCopies = 256;

// The same for the same place, so that corners that meet stay together.
RandomGenerator RandomAt(Vector4 place, uint64_t seed) {
    // Cells are 1/200 wide, so corners that differ only by rounding errors nearly always hash
    // alike. The offset keeps coordinates on a half step, such as 0.0025, off the border between
    // two cells.
    const glm::ivec4 cell = glm::round(place * 200.f + 0.137f);
    return RandomGenerator(StableHash64({reinterpret_cast<const char*>(&cell), sizeof cell}, seed));
}

// Takes its own copy by value, so a caller may pass the list itself, as Place does for the mirror
// image.
void AddCopy(Faces& faces, Faces copy, const Matrix4& matrix) {
    TransformFaces(copy, matrix);
    faces.insert(faces.end(), copy.begin(), copy.end());
}

int BoneIndex(std::span<const ModelBone> bones, const std::string& name) {
    const auto found = std::ranges::find(bones, name, &ModelBone::name);
    if (found == bones.end()) throw DataError(fmt::format("bone: the skeleton has no \"{}\"", name));
    return int(found - bones.begin());
}

// "*Hand" stands for "LeftHand" or "RightHand", whichever side the corner is on.
void AddWeight(Corner& corner, std::span<const ModelBone> bones, const std::string& name, float weight) {
    if (weight <= 0) return;
    if (name.starts_with('*')) {
        // At x = 0.015 this gives 0.75, so a weight of 1 splits into 0.25 left and 0.75 right.
        const float right = InverseLerp(-SideBlend, SideBlend, corner.position.x);
        AddWeight(corner, bones, "Left" + name.substr(1), weight * (1 - right));
        AddWeight(corner, bones, "Right" + name.substr(1), weight * right);
        return;
    }
    const int bone = BoneIndex(bones, name);
    BoneWeight& slot =
        *std::ranges::find_if(corner.bones, [&](BoneWeight b) { return b.weight == 0 || b.bone == bone; });
    slot = {bone, slot.weight + weight};
}

} // namespace

void BoneBinding::ReadField(const FieldSource& source) {
    if (source.IsAbsent()) return;
    if (source.Value().IsText()) return keys.push_back({0, source.Text()});
    for (size_t i = 0; i < source.ItemCount(); ++i) {
        const FieldSource key = source.Item(i);
        if (key.ItemCount() != 2) key.Fail("expected a height and a bone");
        keys.push_back({float(key.Item(0).Number()), key.Item(1).Text()});
    }
    // Bind finds the keys around a corner by binary search, which needs them in order of height.
    std::ranges::sort(keys, {}, &Key::height);
}

void PartRecipe::Describe(Fields& f) {
    shape.Describe(f);
    f("include", include);
    f("taper", taper);
    f("bend", bend);
    f("twist", twist);
    f("jitter", jitter);
    f("floor", floor);
    f("scale", scale);
    f("turn", turn);
    f("at", at);
    f("mirror", mirror);
    f("ring", ring);
    f("color", color);
    f("top", top);
    f("cap", cap);
    f("inside", inside);
    f("bands", bands);
    f("vary", vary);
    f("glow", glow);
    f("tint", tint);
    f("material", material);
    f("smooth", smooth);
    f("solid", solid);
    f("hidden", hidden);
    f("bone", bone);
}

void PartRecipe::Deform(Faces& faces, uint64_t seed) const {
    const Bounds bounds = BoundsOf(faces);
    for (Face& face : faces)
        for (Corner& corner : face.corners) {
            Vector3& p = corner.position;
            // Drawn from the untouched position, so corners that meet are shaken alike and no
            // crack opens between them.
            const Vector3 shake = jitter == Vector3() ? jitter : RandomAt(Vector4(p, 0), seed).InUnitSphere() * jitter;
            const float up = InverseLerp(bounds.Min().y, bounds.Max().y, p.y);
            p *= Vector3(Lerp(1, taper.x, up), 1, Lerp(1, taper.y, up));
            if (twist != 0) p = AngleAxis(twist * up, Directions::Up) * p;
            // The square keeps the foot upright: with bend.x = 0.4 a corner at half height moves
            // 0.1 and one at the top 0.4.
            p += Vector3(bend.x, 0, bend.y) * up * up + shake;
            p.y = std::max(p.y, floor.value_or(-Infinity));
        }
}

void PartRecipe::Place(Faces& faces) const {
    if (ring < 1 || ring > MaxRingCopies) throw DataError("ring: out of range");
    TransformFaces(faces, ComposeMatrix(at, turn, scale));
    if (mirror) AddCopy(faces, faces, ComposeMatrix({}, {}, {-1, 1, 1}));
    // Copies come from a snapshot, because the growing list would already include earlier copies.
    // A ring of 4 adds turns of 90, 180 and 270 degrees about the origin, so `at` sets the radius.
    const Faces first = ring > 1 ? faces : Faces();
    for (int i = 1; i < ring; ++i) AddCopy(faces, first, ComposeMatrix({}, Euler(0, 360.f * i / ring, 0)));
}

void PartRecipe::Paint(Faces& faces, const Variables& variables) const {
    if (tint < 0 || tint > 3) throw DataError("tint: expected 1, 2 or 3");
    // Without colours the faces stay unpainted for an outer part, and tint, glow and inside are
    // not applied.
    if (color.empty() && bands.empty()) return;
    std::vector<Color> colors;
    for (const std::string& name : bands.empty() ? std::vector{color} : bands)
        colors.push_back(variables.ColorOf(name));
    const auto optional = [&](const std::string& name) {
        return name.empty() ? std::nullopt : std::optional(variables.ColorOf(name));
    };
    const std::optional<Color> topColor = optional(top), capColor = optional(cap), insideColor = optional(inside);

    const Bounds bounds = BoundsOf(faces);
    Faces lining;
    for (Face& face : faces) {
        if (std::exchange(face.painted, true)) continue;
        const Vector3 normal = Normalized(face.Area() * 1e4f);
        // Seeded by the face's plane, in steps of 0.1, so the two triangles of a flat quad share a
        // brightness.
        const float brightness = 1 + RandomAt(Vector4(normal, Dot(normal, face.Center())) / 20.f, 1).Range(-vary, vary);
        for (Corner& corner : face.corners) {
            Color paint = colors[face.band % colors.size()];
            if (topColor)
                paint = Lerp(paint, *topColor, InverseLerp(bounds.Min().y, bounds.Max().y, corner.position.y));
            if (capColor && normal.y > CapSteepness) paint = *capColor;
            corner.color = (paint * brightness).WithAlpha(paint.a);
        }
        face.masks = {tint == 1, tint == 2, tint == 3, glow};
        if (!insideColor) continue;
        // The copy is already flagged as painted. It waits in its own list because growing `faces`
        // here would invalidate the loop.
        lining.push_back(face);
        lining.back().Flip();
        for (Corner& corner : lining.back().corners) corner.color = *insideColor;
    }
    faces.insert(faces.end(), lining.begin(), lining.end());
}

// Material and smooth group keep the first value given, with an empty name or group 0 as unset.
// Solid and hidden add up, so a later call cannot switch them off.
void PartRecipe::Mark(Faces& faces, int smoothGroup) const {
    for (Face& face : faces) {
        if (face.material.empty()) face.material = material;
        if (smooth && !face.smoothGroup) face.smoothGroup = smoothGroup;
        face.solid |= solid;
        face.hidden |= hidden;
    }
}

void PartRecipe::Bind(Faces& faces, std::span<const ModelBone> bones) const {
    if (bone.keys.empty()) return;
    for (Face& face : faces) {
        if (std::exchange(face.bound, true)) continue;
        for (Corner& corner : face.corners) {
            const float y = corner.position.y;
            // The last key is left out of the search, so `above` is a real key even for a corner
            // higher than all of them. Between keys at 0 and 1, a corner at 0.25 gives the lower
            // bone 0.75 and the upper 0.25.
            const auto above =
                std::ranges::lower_bound(bone.keys.begin(), bone.keys.end() - 1, y, {}, &BoneBinding::Key::height);
            const auto below = above == bone.keys.begin() ? above : above - 1;
            const float share = InverseLerp(below->height, above->height, y);
            AddWeight(corner, bones, below->bone, 1 - share);
            AddWeight(corner, bones, above->bone, share);
            std::ranges::stable_sort(corner.bones, std::greater(), &BoneWeight::weight);
        }
    }
}

} // namespace Torvane
