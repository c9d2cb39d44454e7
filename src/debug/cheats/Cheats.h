#pragma once

#include "debug/DebugKey.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class EffectBase;

// God mode: a set of effects that the local player takes and gives back at the flip of a key.
class DebugCheats : public Component {
public:
    static inline Ref<DebugCheats> instance;

    DebugKey cheatEnableKey{KeyCode::Keypad9};
    std::vector<Ref<EffectBase>> debugEffects;
    bool isCheatsEnable = false;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    // Also the console's "cheats".
    static void EnableCheats(bool state);
    void SwitchCheats(bool state);
    void SwitchCheats() { SwitchCheats(!isCheatsEnable); }

private:
    void WhenCreated() override;
    void Update() override;
};

// The testers' keys that heal, hit, kill, rescue or move the local player. Moving is also everyone's way out of a
// place where the player is stuck.
class DebugHealthMethods : public Component {
public:
    DebugKey selfHealKey{KeyCode::Keypad0};
    float selfHealValue = 99;
    DebugKey selfHitKey{KeyCode::KeypadPeriod};
    // An impact's sign is its kind, so a hit needs a negative value.
    float selfHitValue = 99;
    DebugKey suicideKey{KeyCode::KeypadDivide};
    DebugKey stackResolveKey{KeyCode::F11};
    DebugKey rescueKey{KeyCode::F4};

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SelfHeal();
    void SelfHit();
    void Suicide();
    // Puts the local player at (0, 100, 0).
    void StackResolve();
    void Rescue();

private:
    void Update() override;
};

// Holding the first key and pressing the second switches a list of components on or off, in any mode.
class DebugEnableController : public Component {
public:
    KeyCode firstKey = KeyCode::LeftControl, secondKey = KeyCode::Space;
    std::vector<Ref<Component>> debugs;
    bool isDebugEnabled = true;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Toggle(bool enable);
    void Toggle() { Toggle(!isDebugEnabled); }

private:
    void WhenStarted() override;
    void Update() override;
};

// Prints five tunable values on A and asks for the remote settings again on S, in any mode.
class RemoteSettingsTestTool : public Component {
public:
    RemoteSettableBool testBool;
    RemoteSettableInt testInt;
    RemoteSettableFloat testFloat;
    RemoteSettableString testString, testString2;

    void Describe(Fields& f) override;

    void OutputValues() const;

private:
    void Update() override;
};

} // namespace Torvane
