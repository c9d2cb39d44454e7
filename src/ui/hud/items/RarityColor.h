#pragma once

#include "engine/maths/Color.h"
#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace Torvane {

class NetworkBehaviourItem;
class Renderer;
class SpellLibrary;

// Tints a world item's model in the colour of its rarity, without touching the shared material.
class RarityColor : public Component {
public:
    Ref<Renderer> renderer;
    Ref<NetworkBehaviourItem> item;
    Ref<SpellLibrary> spellLibrary;
    PropertyBlock materialPropertyBlock;
    Color color = Colors::White;

private:
    void WhenCreated() override;
    void Update() override;
};

} // namespace Torvane
