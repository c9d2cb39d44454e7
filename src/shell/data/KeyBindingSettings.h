#pragma once

#include "actors/input/InputLayer.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Torvane {

// One key for one input, with a word for the player.
struct KeyBinding {
    std::string description;
    InputType inputType{};
    KeyCode key = KeyCode::None;

    void Describe(Fields& f);
};

// A list of bindings kept with a scene, for whoever edits them; the game reads its bindings elsewhere.
class KeyBindingSettings : public Component {
public:
    std::vector<KeyBinding> keyBindings;

    void Describe(Fields& f) override { f("keyBindings", keyBindings); }
};

} // namespace Torvane
