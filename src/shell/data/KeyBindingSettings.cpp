/*
 * Registers the component and names the stored fields of a binding.
 */
#include "shell/data/KeyBindingSettings.h"

namespace Torvane {

REGISTER(KeyBindingSettings);

void KeyBinding::Describe(Fields& f) {
    f("description", description);
    f("inputType", inputType);
    f("key", key);
}

} // namespace Torvane
