/*
 * Describes a camera's projection and converts points between the world, the viewport and the
 * screen. The conversions all start from CurrentView, which is built afresh from the transform and
 * the pixel size, so they follow changes at once. Enabled cameras enlist in the scene, from which
 * All and Main choose.
 */
#include "engine/render/components/Camera.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Screen.h"
#include "engine/render/materials/Material.h"

#include <algorithm>

namespace Torvane {

REGISTER(Camera);

void Camera::Describe(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClip", nearClip);
    f("farClip", farClip);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
    f("background", background);
    f("backgroundColor", backgroundColor);
    f("order", order);
    f("targetSize", targetSize);
    f("cullingMask", cullingMask);
    f("layerCullDistances", layerCullDistances);
    f("sphericalLayerCulling", sphericalLayerCulling);
    f("imagePasses", imagePasses);
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras = RenderScene::Get().cameras;
    // Sorts a copy; the stable sort leaves cameras of equal order as they were enabled.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->order; });
    return cameras;
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : All())
        if (camera->DrawsScreen()) return camera;
    return nullptr;
}

Vector2Int Camera::PixelSize() const { return DrawsScreen() ? Screen::Size() : targetSize; }

View Camera::CurrentView() const {
    const Vector2 pixels = PixelSize();
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) / 2);
    const Ref<Transform> pose = GetTransform();
    // Dividing by the height gives the width its aspect ratio: 55 degrees at 1280 by 720 yields
    // about (0.93, 0.52).
    return {pose->Position(), pose->Rotation(), halfHeight * pixels / pixels.y, nearClip, farClip, orthographic};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    return WorldToViewportPoint(point) * Vector3(PixelSize(), 1);
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const View view = CurrentView();
    const Vector3 local = Inverse(view.rotation) * (point - view.position);
    // Keeps the division away from zero for points level with the camera, without losing the sign
    // of z. Points behind a perspective camera therefore come out mirrored, and callers can tell
    // them by their negative z.
    const float spread = orthographic ? 1 : std::copysign(std::max(std::abs(local.z), TinyLength), local.z);
    return {Vector2(local) / (view.halfSize * spread * 2.f) + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint(point / Vector3(PixelSize(), 1));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const View view = CurrentView();
    // The inverse of WorldToViewportPoint. In perspective the extent grows with depth, so at z = 0
    // every point falls on the camera's position.
    const Vector2 across = (Vector2(point) * 2.f - 1.f) * view.halfSize * (orthographic ? 1 : point.z);
    return view.position + view.rotation * Vector3(across, point.z);
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    // Two depths under the same pixel give the ray, which suits both projections: parallel for
    // orthographic, spreading for perspective.
    const Vector3 origin = ScreenToWorldPoint({point, nearClip});
    return {origin, ScreenToWorldPoint({point, farClip}) - origin};
}

void Camera::WhenEnabled() { RenderScene::Get().cameras.push_back(this); }
void Camera::WhenDisabled() { std::erase(RenderScene::Get().cameras, Ref(this)); }

} // namespace Torvane
