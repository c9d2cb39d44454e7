#pragma once

#include "actors/input/InputLayer.h"
#include "engine/content/Asset.h"
#include "engine/core/Data.h"
#include "engine/scene/Component.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Torvane {

// A primary and an alternative key of one input. The empty key means unbound.
struct KeyBind {
    InputType inputLayer = InputType::MoveForward;
    KeyCode keyCode = KeyCode::None, altKeyCode = KeyCode::None;

    void Describe(Fields& f);

    std::array<KeyCode, 2> KeyCodes() const { return {keyCode, altKeyCode}; }
    std::string KeyCodeStr() const;
    std::string AltKeyCodeStr() const;
    std::string KeyName() const { return EnumName(inputLayer); }
    bool operator==(const KeyBind&) const = default;
    auto operator<=>(const KeyBind& other) const = default;

    Data ToData() const;
    static KeyBind FromData(const Data& data);
};

// The keys of every input, stored in the player's preferences.
class KeyBindingLibrary : public Asset {
public:
    std::vector<KeyBind> keyBinds;

    void Describe(Fields& f) override;

    // Two empty keys for an input that has no binding.
    std::array<KeyCode, 2> GetKeyCodes(InputType inputLayer) const;
    void SaveData() const;
    // Keeps the library as it is unless the stored list is as long as it.
    void LoadData();
};

// Tells the settings screen whether a key is taken already.
class KeyBindingManager : public Component {
public:
    Event<> DetectSameKey;

    bool CheckSameKey(KeyCode keyCode);
    void RefreshDictionary(const std::vector<KeyBind>& binds);
    const std::vector<std::string>& KeyNameList() const { return keyNameList; }

private:
    void WhenCreated() override;

    Ref<KeyBindingLibrary> defaultKeyBindingLibrary, keyBindingLibrary;
    std::vector<std::string> keyNameList;
    std::map<KeyBind, KeyCode> keyDictionary, altKeyDictionary;
    std::string noKeyCode = "None";
};

} // namespace Torvane
