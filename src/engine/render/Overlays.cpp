/*
 * Keeps a frame's draw lists sorted as they are added.
 */
#include "engine/render/Overlays.h"

#include "engine/render/RenderScene.h"

#include <algorithm>

namespace Torvane {

Event<Overlays&>& Overlays::Collecting() { return RenderScene::Get().CollectingOverlays; }

void Overlays::Add(const DrawList& list, int order) {
    // Inserting after equal orders keeps their sequence: a 5 added to 0, 5, 9 lands before the 9.
    entries.insert(std::ranges::upper_bound(entries, order, {}, &Entry::order), {&list, order});
}

} // namespace Torvane
