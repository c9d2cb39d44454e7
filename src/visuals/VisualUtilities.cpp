/*
 * Three independent scene helpers. One copies the camera's rotation in each late update, one
 * grades the picture with a contrast and brightness shader, and one turns its object once, at its
 * start, to match the surface that a ray hits.
 */
#include "visuals/VisualUtilities.h"

#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/components/Camera.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "shell/data/LayerLibrary.h"
#include "visuals/camera/CameraManager.h"

#include <stdexcept>

namespace Torvane {

REGISTER(DirectionCoreCamera);
REGISTER(PostEffect);
REGISTER(AutoRotation);

void DirectionCoreCamera::Describe(Fields& f) { f("cam", cam); }

void DirectionCoreCamera::LateUpdate() {
    // A dedicated instance shows no one the labels that it turns.
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::LateUpdate);
    // Until the map's camera is there, there is nothing to follow.
    const Ref<CameraManager> cameras = GameCameras();
    // Looked up only while `cam` is empty, so a camera set in the data wins. The hub can be there
    // before its controller, hence both tests.
    if (!cam && cameras && cameras->cameraController) cam = cameras->GetCamera();
    if (cam) GetTransform()->SetRotation(cam->GetTransform()->Rotation());
}

void PostEffect::Describe(Fields& f) {
    f("shader", shader);
    f("contrastName", contrastName);
    f("brightnessName", brightnessName);
    f("contrast", contrast);
    f("brightness", brightness);
}

void PostEffect::WhenCreated() {
    // The names are resolved once, so changing them later has no effect, whereas contrast and
    // brightness are written again in each late update.
    contrastId = contrastName;
    brightnessId = brightnessName;
    // Without a shader there is neither material nor pass, which is why the methods below test for
    // them.
    if (!shader) return;
    material = std::make_unique<Material>();
    material->SetShader(shader);
    // Set now as well, so that a picture taken before the first frame ends is graded too.
    SetProperties();
    // The pass only borrows the material, which belongs to this component, so it must not draw
    // with it once this component is gone.
    pass = Host()->AddComponent<ImageEffect>([this](ImageEffect& effect) { effect.material = material.get(); });
}

void PostEffect::SetProperties() {
    material->SetFloat(contrastId, contrast);
    material->SetFloat(brightnessId, brightness);
}

void PostEffect::WhenEnabled() {
    if (pass) pass->SetEnabled(true);
}

// A pass that is switched off leaves the picture as it is.
void PostEffect::WhenDisabled() {
    if (pass) pass->SetEnabled(false);
}

void PostEffect::LateUpdate() {
    if (material) SetProperties();
}

void AutoRotation::Describe(Fields& f) { f("rayDirection", rayDirection); }

void AutoRotation::WhenStarted() {
    const Ref<Transform> own = GetTransform();
    Vector3 direction;
    // Forward follows the object's own rotation as it was placed; Down is a fixed direction,
    // however the object is tilted.
    switch (rayDirection) {
    case RayDirection::Forward: direction = own->Forward(); break;
    case RayDirection::Down: direction = Directions::Down; break;
    // Stops here rather than casting a ray along a direction that was never set.
    default: throw std::out_of_range("rayDirection");
    }
    const Ref<GameData> data = GameData::Current();
    // Without game data or its layer library, the ray tests the default layers instead.
    const LayerMask environment = data && data->layerLibrary
                                      ? data->layerLibrary->DefaultLayerMasks()[LayerMaskType::Enviroment]
                                      : QueryFilter::DefaultLayers;
    // A miss leaves the rotation as it was. On a hit the object's forward axis is turned along the
    // normal: above a level floor, whose normal is (0, 1, 0), it ends up pointing straight up.
    if (const std::optional<PhysicsHit> hit =
            Physics::CastRay(Ray(own->Position(), direction), Infinity, {environment}))
        own->SetRotation(LookRotation(hit->normal));
}

} // namespace Torvane
