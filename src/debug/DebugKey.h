#pragma once

#include "engine/core/Enum.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string>

namespace Torvane {

class Fields;

NAMED_ENUM(KeyTrigger, uint8_t, OnDown, OnHold, OnUp);

// A key and the kind of press that counts. `KeyCode::None` marks an empty pair.
struct KeyPair {
    KeyCode key = KeyCode::None;
    KeyTrigger keyTrigger = KeyTrigger::OnDown;

    KeyPair() = default;
    explicit KeyPair(KeyCode key, KeyTrigger keyTrigger = KeyTrigger::OnDown) : key(key), keyTrigger(keyTrigger) {}

    void Describe(Fields& f);
    bool IsPressed() const;
};

// A hot key of the debug tools, of one key or of two (hold the first, then press the second). It reports a press only
// in debug mode, and not while the debug manager ignores debug keys; a key of its own, only while no other Alt, Control
// or Shift key is held.
struct DebugKey {
    KeyPair mainKey, secondKey;

    DebugKey() = default;
    explicit DebugKey(KeyCode main, KeyTrigger mainTrigger = KeyTrigger::OnDown) : mainKey(main, mainTrigger) {}
    DebugKey(KeyCode main, KeyCode second) : mainKey(main, KeyTrigger::OnHold), secondKey(second) {}
    DebugKey(KeyCode main, KeyTrigger mainTrigger, KeyCode second, KeyTrigger secondTrigger = KeyTrigger::OnDown)
        : mainKey(main, mainTrigger), secondKey(second, secondTrigger) {}

    void Describe(Fields& f);
    bool IsPressed() const;
    // "[Alpha1 + Alpha2]", or "[Keypad1]".
    std::string PrintCombination() const;
};

} // namespace Torvane
