/*
 * Answers questions about the picture's size from the graphics device, and turns window points
 * into picture points.
 */
#include "engine/render/Screen.h"

#include "engine/render/GraphicsDevice.h"

#include <algorithm>

namespace Torvane::Screen {

Vector2Int Size() { return GraphicsDevice::Get().ScreenSize(); }
bool IsFullScreen() { return GraphicsDevice::Get().IsFullScreen(); }

void SetResolution(int width, int height, bool fullScreen) {
    GraphicsDevice::Get().SetResolution({width, height}, fullScreen);
}

std::vector<Vector2Int> Resolutions() {
    std::vector<Vector2Int> sizes = GraphicsDevice::Get().DisplaySizes();
    // Any size can be stretched over the display, so the usual ones are offered whatever it lists.
    const Vector2Int largest = sizes.empty() ? Vector2Int(1920, 1080) : sizes.back();
    // A display whose last size is 1366 by 768 gains 854 by 480, 960 by 540 and 1280 by 720.
    for (Vector2Int usual : {Vector2Int(854, 480), {960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}})
        if (usual.x <= largest.x && usual.y <= largest.y) sizes.push_back(usual);
    std::ranges::sort(sizes, {}, [](Vector2Int size) { return std::pair(size.x, size.y); });
    // Unique drops only neighbouring duplicates, so the sort must come first.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

Vector2 FromWindowPoint(Vector2 point) {
    const Vector2 window = GraphicsDevice::Get().WindowSize();
    // Flips y, then scales from window to picture. In a 1920 by 1080 window over a 1280 by 720
    // picture, (960, 270) becomes (640, 540).
    return Vector2(point.x, window.y - point.y) * (Vector2(Size()) / window);
}

} // namespace Torvane::Screen
