// The engine's showcase: the glade of content/environment/showcase.json, with its figure outlined. The picture test
// and the frame benchmark both draw it.
#pragma once

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/OutlineEffect.h"
#include "engine/scene/World.h"

namespace Torvane {

struct Showcase {
    Showcase() {
        scene = Instantiate(Load<SceneObject>("environment/showcase"));
        camera = scene->Child("Camera")->FindComponent<Camera>();
        outline = camera->Host()->FindComponent<OutlineEffect>();
        figure = scene->Child("Figure")->FindAllInChildren<SkinnedMeshRenderer>().at(0);
        outline->Add({figure, 0});
        rune = scene->Child("Rune")->FindComponent<DecalProjector>();
        for (const char* name : {"Sparkles", "Smoke"})
            emitters.push_back(scene->Child(name)->FindComponent<ParticleEmitter>());
    }

    Ref<SceneObject> scene;
    Ref<Camera> camera;
    Ref<OutlineEffect> outline;
    Ref<SkinnedMeshRenderer> figure;
    Ref<DecalProjector> rune;
    std::vector<Ref<ParticleEmitter>> emitters;
};

} // namespace Torvane
