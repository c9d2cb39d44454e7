/*
 * A fixture for tests that check drawn pixels against known places. The view is 128 pixels for 16
 * metres with the origin in the middle, so world x lands at pixel 64 + 8x: a plate of side 2 at x
 * 2 spans pixels 72 to 88.
 */
#pragma once

#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "support/Pictures.h"
#include "support/TestWorld.h"

namespace Torvane {

// A camera that looks straight down on 16 by 16 metres of black, at 8 pixels a metre, with +z up the screen.
class RenderStage : public testing::Test {
protected:
    // Runs after the members below are made, so the world and its camera already exist.
    RenderStage() {
        OpenGraphics({128, 128});
        square.positions = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
        square.uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        square.indices = {0, 1, 2, 0, 2, 3};
        square.Finish();
    }

    // A white, level square.
    Ref<MeshRenderer> AddPlate(Vector3 centre, float side, const std::string& material = "unlit",
                               const std::string& moreFields = "") {
        // `moreFields` is pasted in as JSON fields of the renderer.
        const Ref<SceneObject> plate = world.Spawn(R"({"components": {"MeshRenderer": {)" + moreFields + "}}}");
        plate->GetTransform()->SetPosition(centre);
        // The mesh reaches from -1 to 1, so it is 2 wide at scale 1.
        plate->GetTransform()->SetLocalScale(Vector3(side / 2));
        const Ref<MeshRenderer> renderer = plate->FindComponent<MeshRenderer>();
        renderer->SetMesh(&square);
        renderer->SetMaterial(Load<Material>("materials/" + material));
        return renderer;
    }

    // Renderers hold its address; declared before the world, it is destroyed after it.
    Mesh square;
    TestWorld world;
    Ref<Camera> camera = world
                             .Spawn(R"({"position": [0, 10, 0], "rotation": [90, 0, 0], "components": {
                                 "Camera": {"orthographic": true, "orthographicSize": 8, "farClip": 50}}})")
                             ->FindComponent<Camera>();
};

} // namespace Torvane
