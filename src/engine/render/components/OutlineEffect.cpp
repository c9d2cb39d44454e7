/*
 * Keeps the list of renderers to outline, with one entry at most for each, because Add removes an
 * earlier entry first.
 */
#include "engine/render/components/OutlineEffect.h"

#include "engine/content/Fields.h"
#include "engine/render/components/Renderer.h"

namespace Torvane {

REGISTER(OutlineEffect);

void OutlineEffect::Describe(Fields& f) {
    f("lineColors", lineColors);
    f("thickness", thickness);
}

void OutlineEffect::Add(const Entry& entry) {
    Remove(entry.renderer);
    if (entry.renderer) entries.push_back(entry);
}

void OutlineEffect::Remove(Ref<Renderer> renderer) {
    // Entries whose renderer is gone are dropped along the way.
    std::erase_if(entries, [&](const Entry& entry) { return !entry.renderer || entry.renderer == renderer; });
}

} // namespace Torvane
