#include "debug/DebugKey.h"

#include "debug/DebugManager.h"
#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "shell/GameHubs.h"

namespace Torvane {

void KeyPair::Describe(Fields& f) {
    f("key", key);
    f("keyTrigger", keyTrigger);
}

bool KeyPair::IsPressed() const {
    switch (keyTrigger) {
    case KeyTrigger::OnDown: return Input::KeyDown(key);
    case KeyTrigger::OnHold: return Input::KeyHeld(key);
    case KeyTrigger::OnUp: return Input::KeyUp(key);
    }
    return false;
}

void DebugKey::Describe(Fields& f) {
    f("mainKey", mainKey);
    f("secondKey", secondKey);
}

namespace {

// A key of its own is pressed alone: with Alt, Control or Shift held, the press belongs to the combination that holds
// it, as Alt and F5 open the passive items' window without also switching the camera that F5 alone switches.
bool ModifierHeldBesides(KeyCode key) {
    for (const KeyCode modifier : {KeyCode::LeftControl, KeyCode::RightControl, KeyCode::LeftShift, KeyCode::RightShift,
                                   KeyCode::LeftAlt, KeyCode::RightAlt})
        if (modifier != key && Input::KeyHeld(modifier)) return true;
    return false;
}

} // namespace

bool DebugKey::IsPressed() const {
    if (!DebugManager::DebugMode() || mainKey.key == KeyCode::None) return false;
    const Ref<DebugManager> manager = GameDebug();
    if (manager && manager->ignoreKeypadDebugKeys) return false;
    const bool main = mainKey.IsPressed();
    if (secondKey.key == KeyCode::None) return main && !ModifierHeldBesides(mainKey.key);
    return main && secondKey.IsPressed();
}

std::string DebugKey::PrintCombination() const {
    if (secondKey.key == KeyCode::None) return "[" + EnumName(mainKey.key) + "]";
    return "[" + EnumName(mainKey.key) + " + " + EnumName(secondKey.key) + "]";
}

} // namespace Torvane
