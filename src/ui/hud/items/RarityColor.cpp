/*
 * Tints an item's renderer with the colour of its rarity, chosen once at creation from the spell
 * library or a built-in table and written to the renderer on each update.
 */
#include "ui/hud/items/RarityColor.h"

#include "engine/render/components/Renderer.h"
#include "items/world/NetworkBehaviourItem.h"
#include "server/ServerMode.h"
#include "spells/library/SpellLibrary.h"

namespace Torvane {

REGISTER(RarityColor);

void RarityColor::WhenCreated() {
    renderer = FindComponent<Renderer>();
    item = FindInParents<NetworkBehaviourItem>();
    spellLibrary = SpellLibrary::Current();
    if (!item) return;
    if (spellLibrary) {
        color = spellLibrary->LevelToColor(int(item->rarity));
    } else {
        // Without game data, as in a preview, the colours of the look.
        static const Color looks[] = {*ParseColor("#9AA5B8"), *ParseColor("#4C9BFF"), *ParseColor("#B36BFF"),
                                      *ParseColor("#F2C14E")};
        const int level = int(item->rarity);
        // Levels outside 0 to 3 fall back to the first colour, which keeps the index inside the
        // table.
        color = looks[level >= 0 && level <= 3 ? level : 0];
    }
}

void RarityColor::Update() {
    // A dedicated server draws nothing, so the component gives up its update hook there.
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    if (!renderer) return;
    // Starts from the renderer's present properties, so that setting the colour keeps the others.
    materialPropertyBlock = renderer->Properties();
    materialPropertyBlock.SetColor(MainColorProperty, color);
    renderer->SetProperties(materialPropertyBlock);
}

} // namespace Torvane
