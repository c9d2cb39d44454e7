#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/maths/Color.h"
#include "engine/maths/Ray.h"
#include "engine/maths/Vector.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

#include <utility>
#include <vector>

namespace Torvane {

class Material;

NAMED_ENUM(CameraBackground, int, Sky, Color, Keep);

// Draws the world as seen along its object's forward axis.
class Camera : public Component {
public:
    float fieldOfView = 55; // vertical
    float nearClip = 0.3f, farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5; // half of the height that it sees
    CameraBackground background = CameraBackground::Sky;
    Color backgroundColor = Colors::Black; // also stands in for a missing sky
    int order = 0;                         // the higher draws later
    Vector2Int targetSize;                 // if set, it draws only pictures of this size on request, not the screen

    LayerMask cullingMask = LayerMask::All();
    std::vector<float> layerCullDistances; // by layer; 0 or none stands for `farClip`
    bool sphericalLayerCulling = false;    // those distances count from the camera instead of along its axis

    // Each in turn copies the finished image, which it gets as `_MainTex`.
    std::vector<Ref<Material>> imagePasses;

    // Raised each time that it has drawn the world, for DrawLine.
    Event<> Rendered;

    void Describe(Fields& f) override;

    // The enabled cameras in the order of drawing, and the first of them that draws the screen.
    static std::vector<Ref<Camera>> All();
    static Ref<Camera> Main();

    bool DrawsScreen() const { return targetSize.x <= 0 || targetSize.y <= 0; }
    Vector2Int PixelSize() const;
    View CurrentView() const;

    // Pixels from the bottom left, or 0..1 for the viewport. z is the distance along the axis, negative behind it.
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    // Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    struct Line {
        Vector3 start, end;
        Color color;
        bool depthTest = true;
    };
    // For handlers of Rendered: draws a thin line over the image, once.
    void DrawLine(const Line& line) { lines.push_back(line); }
    std::vector<Line> TakeLines() { return std::exchange(lines, {}); }

private:
    void WhenEnabled() override;
    void WhenDisabled() override;

    std::vector<Line> lines;
};

} // namespace Torvane
