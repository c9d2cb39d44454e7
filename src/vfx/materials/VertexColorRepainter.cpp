/*
 * Tints meshes once, at creation, by multiplying a colour into every vertex, and logs how many
 * vertices it went through.
 */
#include "vfx/materials/VertexColorRepainter.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/components/MeshRenderer.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(VertexColorRepainter);

void VertexColorRepainter::Describe(Fields& f) {
    f("color", color);
    f("meshFilters", meshFilters);
}

void VertexColorRepainter::WhenCreated() {
    if (ServerMode::IsDedicatedServer() || meshFilters.empty()) return;
    for (const Ref<MeshRenderer>& renderer : meshFilters) {
        for (const Ref<Mesh>& mesh : renderer->OwnMeshes()) {
            // Vertices without a colour get white, which the multiplication turns into exactly
            // `color`; those that have one keep it as the base of the tint.
            mesh->colors.resize(mesh->positions.size(), Colors::White);
            for (Color& vertex : mesh->colors) vertex = vertex * color;
            counter += mesh->colors.size();
            mesh->Finish();
        }
    }
    Log::Info("[Vertex painter] {0} vertex painted.", counter);
}

} // namespace Torvane
