#pragma once

#include "engine/content/assets/Mesh.h"
#include "engine/render/components/Renderer.h"

#include <memory>
#include <vector>

namespace Torvane {

// Draws a mesh, or with distance a coarser one.
class MeshRenderer : public Renderer {
public:
    struct Level {
        Ref<Mesh> mesh;
        float distance = 0; // from which it is used, for an object of scale 1

        void Describe(Fields& f);
    };

    void Describe(Fields& f) override;
    void OnValidate() override;

    Ref<Mesh> GetMesh() const { return mesh; }
    void SetMesh(Ref<Mesh> newMesh, std::vector<Level> coarser = {});
    // Every level, finest first, as copies that belong to this renderer.
    std::vector<Ref<Mesh>> OwnMeshes();

    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

protected:
    const Mesh* MeshFor(const DrawQueue& queue) const;

private:
    Ref<Mesh> mesh;
    std::vector<Level> lods;
    std::vector<std::unique_ptr<Mesh>> meshCopies;
};

// Draws a mesh that bones bend.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static constexpr int MaxBones = 64;

    // For bones that leave their object behind, as a ragdoll's do. It has them posed even while out of sight.
    bool boundsFollowBones = false;

    SkinnedMeshRenderer() { receiveDecals = false; }
    void Describe(Fields& f) override;

    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

private:
    // In the order of the mesh's bind poses.
    std::vector<Ref<SceneObject>> bones;
};

} // namespace Torvane
