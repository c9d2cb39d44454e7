#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Color.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Torvane {

struct LineInfo {
    Vector3 start, end;
    Color color;
    float duration = 0;
    bool depthTest = true;
};

// On the main camera: draws the shapes that code asks for as lines over the frame, each once, whatever its duration.
class DebugGizmos : public Component {
public:
    static inline Ref<DebugGizmos> instance;

    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration = 0, bool depthTest = true);
    static void DrawBounds(const Bounds& bounds, Color color, float duration = 0, bool depthTest = true);
    static void DrawBox(Vector3 center, Vector3 halfSize, Quaternion orientation, Color color, float duration = 0,
                        bool depthTest = true);
    // A colour of all zeroes stands for white.
    static void DrawCircle(Vector3 position, Vector3 up, Color color, float radius = 1, float duration = 0,
                           bool depthTest = true);
    static void DrawWireSphere(Vector3 position, Color color, float radius = 1, float duration = 0,
                               bool depthTest = true);
    // From pole to pole.
    static void DrawCapsule(Vector3 start, Vector3 end, Color color, float radius = 1, float duration = 0,
                            bool depthTest = true);

    const std::vector<LineInfo>& QueuedLines() const { return lineToRender; }

private:
    void WhenCreated() override;
    void Queue(const LineInfo& line);
    void DrawQueuedLines();

    std::vector<LineInfo> lineToRender;
    int64_t queuedInFrame = 0;
};

} // namespace Torvane
