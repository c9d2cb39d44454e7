/*
 * Chooses which mesh to draw for a view and hands it to the DrawQueue with the object's matrix.
 * Both renderers take their mesh from MeshFor, which goes by the camera's distance; the skinned
 * one adds a matrix for each bone and widens the bounds to fit its poses.
 */
#include "engine/render/components/MeshRenderer.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <array>

namespace Torvane {

REGISTER(MeshRenderer);
REGISTER(SkinnedMeshRenderer);

void MeshRenderer::Level::Describe(Fields& f) {
    f("mesh", mesh);
    f("distance", distance);
}

void MeshRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("mesh", mesh);
    f("lods", lods);
    f("static", isStatic);
}

void MeshRenderer::OnValidate() { DefaultMaterialTo("materials/lit"); }

void MeshRenderer::SetMesh(Ref<Mesh> newMesh, std::vector<Level> coarser) {
    mesh = newMesh;
    lods = std::move(coarser);
    // Comes after the new mesh is in place, so that bounds worked out from now on are those of the
    // new one.
    BoundsChanged();
}

std::vector<Ref<Mesh>> MeshRenderer::OwnMeshes() {
    std::vector<Ref<Mesh>> own;
    // Copies a level unless it already points to one of this renderer's copies, so a second call
    // makes no new ones. Holding them by unique_ptr keeps their addresses when the vector grows.
    const auto take = [&](Ref<Mesh>& level) {
        if (!level) return;
        if (std::ranges::none_of(meshCopies, [&](const auto& copy) { return level == copy.get(); }))
            level = meshCopies.emplace_back(std::make_unique<Mesh>(*level)).get();
        own.push_back(level);
    };
    take(mesh);
    for (Level& level : lods) take(level.mesh);
    return own;
}

Bounds MeshRenderer::WorldBounds() const {
    return (mesh ? mesh->bounds : Bounds()).Transformed(GetTransform()->LocalToWorld());
}

const Mesh* MeshRenderer::MeshFor(const DrawQueue& queue) const {
    if (lods.empty() || queue.CameraView().orthographic) return mesh.Get();
    const Matrix4& model = GetTransform()->LocalToWorld();
    const float distance = Distance(Vector3(model[3]), queue.CameraView().position);
    // Far scenery skips the levels between and goes straight to the last.
    if (isStatic && distance > queue.coarseSceneryDistance) return lods.back().mesh.Get();

    const float scale = Magnitude(Vector3(model[1]));
    const Mesh* chosen = mesh.Get();
    // The last level that fits wins, so lods must be in order of rising distance. At scale 2, a
    // level with distance 20 takes over from 40. A chosen level without a mesh draws nothing.
    for (const Level& level : lods)
        if (distance >= level.distance * scale) chosen = level.mesh.Get();
    return chosen;
}

void MeshRenderer::Submit(DrawQueue& queue) {
    if (const Mesh* level = MeshFor(queue)) queue.AddMesh(*level, GetTransform()->LocalToWorld());
}

void SkinnedMeshRenderer::Describe(Fields& f) {
    MeshRenderer::Describe(f);
    f("bones", bones);
    f("boundsFollowBones", boundsFollowBones);
}

// The box becomes a cube around the diagonal: a size of 1, 2, 2 has a diagonal of 3 and gives
// edges of 4.5.
Bounds SkinnedMeshRenderer::WorldBounds() const {
    Bounds bounds = MeshRenderer::WorldBounds();
    // Room for any pose: limbs flung out, or the whole figure lying down.
    bounds.size = Vector3(Magnitude(bounds.size) * 1.5f);
    if (boundsFollowBones && !bones.empty() && bones.back()) bounds.center = bones.back()->GetTransform()->Position();
    return bounds;
}

void SkinnedMeshRenderer::Submit(DrawQueue& queue) {
    const Mesh* level = MeshFor(queue);
    if (!level) return;
    const Matrix4& model = GetTransform()->LocalToWorld();
    // A mesh without skin weights gets no bone matrices and is drawn as a rigid one.
    const size_t count = level->skinWeights.empty() ? 0 : std::min<size_t>(level->bindPoses.size(), MaxBones);
    std::array<Matrix4, MaxBones> matrices;
    // A bone's matrix first undoes its bind pose and then applies its present pose. A slot without
    // a bone takes the object's own matrix, so its vertices move rigidly with the object.
    for (size_t i = 0; i < count; ++i)
        matrices[i] =
            i < bones.size() && bones[i] ? bones[i]->GetTransform()->LocalToWorld() * level->bindPoses[i] : model;
    queue.AddMesh(*level, model, std::span(matrices).first(count));
}

} // namespace Torvane
