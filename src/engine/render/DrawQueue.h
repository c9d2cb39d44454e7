#pragma once

#include "engine/content/assets/Mesh.h"
#include "engine/maths/Bounds.h"
#include "engine/maths/Color.h"
#include "engine/maths/Scalar.h"
#include "engine/maths/Vector.h"
#include "engine/render/View.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Torvane {

class DrawList;
class Material;
class PropertyBlock;
class Renderer;

// A free rectangle in the world that shows its material's whole picture, such as a particle.
struct WorldQuad {
    Vector3 center, halfRight, halfUp;
    Color color = Colors::White;
};

struct WorldVertex {
    Vector3 position;
    Vector2 uv;
    std::array<uint8_t, 4> color{};
};

// The order of drawing. What shows only when hidden comes before the figures, or their own limbs would hide it.
enum class DrawStage { DecalReceivers, Decals, Hidden, Opaque, Blended };

// One draw call: a part of a mesh, a run of the queue's quads, a decal, or a draw list.
struct DrawItem {
    DrawStage stage = DrawStage::Opaque;
    int order = 0;
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const PropertyBlock* properties = nullptr;
    const Mesh* mesh = nullptr;
    const DrawList* list = nullptr;
    Submesh indices;
    uint32_t firstBone = 0, boneCount = 0;
    Matrix4 model;
    Bounds bounds;
    float distance = 0;
};

// Whether the two can be drawn in one call, as instances of one mesh that keep their own poses and tints. Lamps and
// shadows, which the painter chooses for each item, may still part them.
bool CanShareDraw(const DrawItem& a, const DrawItem& b);
// How many of the first items can share a draw with the first; at least one.
size_t SharedDrawLength(std::span<const DrawItem> items);

// Collects what the renderers in a view want drawn. What it is given must last until the frame has been drawn.
class DrawQueue {
public:
    enum class Purpose { Picture, Shadows };

    // Levels of detail and facing follow the camera, also when the view is the sun's.
    void Begin(Purpose newPurpose, const View& view, const View& newCamera);
    // Has the renderer add its geometry.
    void Collect(Renderer& renderer, const Bounds& bounds);

    const View& CameraView() const { return camera; }
    bool IsForShadows() const { return purpose == Purpose::Shadows; }
    bool Sees(const Bounds& bounds) const { return frustum.Touches(bounds); }
    // From the camera to the nearest point of the box.
    float DistanceTo(const Bounds& bounds) const;

    // Draws each submesh with the renderer's material of the same index, and the whole mesh once more with each
    // material beyond. Bone matrices lead from the mesh's space to the world.
    void AddMesh(const Mesh& mesh, const Matrix4& model, std::span<const Matrix4> boneMatrices = {});
    // A piece of a large renderer, with a material and bounds of its own.
    void AddPiece(const Mesh& mesh, const Matrix4& model, const Material& material, const Bounds& bounds);
    // Drawn in order with the renderer's first material.
    void AddQuads(std::span<const WorldQuad> quads);
    // The same, with four corners for each quad, going round it.
    void AddCorners(std::span<const WorldVertex> newCorners);
    // Paints the renderer's first material on what lies in the view.
    void AddDecal(const View& projection);
    // Hidden by what stands in front of it, and sorted among blended things. Needs no material.
    void AddDrawList(const DrawList& list, const Matrix4& listToWorld);

    // Orders the items for drawing: opaque ones from near to far, blended ones from far to near. Opaque items that can
    // share a draw are gathered where the nearest of them stands.
    void Sort();

    float coarseSceneryDistance = Infinity; // beyond it static meshes use their last level of detail
    std::vector<DrawItem> items;
    std::vector<WorldVertex> corners;
    std::vector<Vector4> boneRows; // the upper three of each matrix

private:
    // Null if this view has no use for the material.
    DrawItem* AddItem(const Material* material, const Matrix4& model);
    void AddCornersSince(size_t firstCorner);
    // Within items of one stage and order.
    void GatherSharedDraws(std::span<DrawItem> run);

    Purpose purpose = Purpose::Picture;
    View camera;
    Frustum frustum{View()};
    DrawItem current;
    std::vector<size_t> ranks, order; // for gathering
    std::vector<DrawItem> gathered;
};

} // namespace Torvane
