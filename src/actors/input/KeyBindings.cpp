/*
 * Maps each input to a primary and an alternative key, and keeps that list as JSON text in the
 * preferences. Loading fills a separate list and replaces the live one only after the checks, so a
 * failed load leaves the bindings untouched. The manager copies the bindings of the current game
 * data's library into two maps and searches them to tell whether a key is in use.
 */
#include "actors/input/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "foundation/DebugUtils.h"
#include "foundation/PreferenceKeys.h"
#include "shell/data/GameData.h"

#include <algorithm>

namespace Torvane {

REGISTER(KeyBindingLibrary);
REGISTER(KeyBindingManager);

void KeyBind::Describe(Fields& f) {
    f("inputLayer", inputLayer);
    f("keyCode", keyCode);
    f("altKeyCode", altKeyCode);
}

// A code without a name, as a stored list may hold, reads as its number.
std::string KeyBind::KeyCodeStr() const { return EnumName(keyCode); }
std::string KeyBind::AltKeyCodeStr() const { return EnumName(altKeyCode); }

// FromData reads back only the three numbers; the key list and the names are extra, and changing
// them in the stored text has no effect on loading.
Data KeyBind::ToData() const {
    return Data::Record{{"inputLayer", int(inputLayer)}, {"keyCode", int(keyCode)},
                        {"altKeyCode", int(altKeyCode)}, {"KeyCodes", Data::List{int(keyCode), int(altKeyCode)}},
                        {"KeyCodeStr", KeyCodeStr()},    {"AltKeyCodeStr", AltKeyCodeStr()},
                        {"KeyName", KeyName()}};
}

// The numbers are cast without a range check, so a value outside the enums gets through here and
// is caught by the checks in LoadData.
KeyBind KeyBind::FromData(const Data& data) {
    return {InputType(data.At("inputLayer").AsInteger()), KeyCode(data.At("keyCode").AsInteger()),
            KeyCode(data.At("altKeyCode").AsInteger())};
}

void KeyBindingLibrary::Describe(Fields& f) { f("keyBinds", keyBinds); }

// The first binding of an input wins. InputHandle::Init takes a None primary key as no binding and
// then keeps its own key.
std::array<KeyCode, 2> KeyBindingLibrary::GetKeyCodes(InputType inputLayer) const {
    for (const KeyBind& bind : keyBinds)
        if (bind.inputLayer == inputLayer) return bind.KeyCodes();
    return {KeyCode::None, KeyCode::None};
}

void KeyBindingLibrary::SaveData() const {
    Data::List list;
    for (const KeyBind& bind : keyBinds) list.push_back(bind.ToData());
    Preferences::SetString(PreferenceKeys::KeyBindings, Data(std::move(list)).ToJson());
}

void KeyBindingLibrary::LoadData() {
    if (!Preferences::Has(PreferenceKeys::KeyBindings))
        return Log::Info(DebugUtils::AddColorTag("No key prefs", Colors::Green));
    std::vector<KeyBind> stored;
    bool parsed = false;
    try {
        const std::string text = Preferences::GetString(PreferenceKeys::KeyBindings);
        if (!text.empty()) {
            const Data data = Data::Parse(text);
            if (data.IsList()) {
                for (const Data& item : data.Items()) stored.push_back(KeyBind::FromData(item));
                // Set only after the last item has been converted, so an error half way through
                // cannot pass off a partial list as complete.
                parsed = true;
            }
        }
    } catch (const DataError&) {
        parsed = false;
    }
    if (!parsed) return Log::Warning(DebugUtils::AddColorTag("No key data", Colors::Green));
    if (stored.size() < 2)
        return Log::Warning("{0}deserializedKeyBinds {1}",
                            DebugUtils::AddColorTag("deserializedKeyBinds < 2 ", Colors::Green), stored.size());
    // Entries are matched to the present bindings by position below, so the lengths must agree: 29
    // stored entries against 30 bindings are refused as a whole.
    if (stored.size() != keyBinds.size())
        return Log::Warning("{0} -- {1} -- {2}", DebugUtils::AddColorTag("No equel", Colors::Magenta), keyBinds.size(),
                            stored.size());
    // A stored entry that names an action or key that the game does not have keeps the binding in its place.
    for (size_t i = 0; i < stored.size(); ++i) {
        const KeyBind& entry = stored[i];
        // The action may match a binding at any position, so a stored list in another order still
        // passes.
        const bool known =
            std::ranges::any_of(keyBinds, [&](const KeyBind& bind) { return bind.inputLayer == entry.inputLayer; }) &&
            IsDefined(entry.keyCode) && IsDefined(entry.altKeyCode);
        if (known) continue;
        Log::Warning("[KeyBindings] The stored binding of {0} to {1} and {2} names an action or key that the game does "
                     "not have; {3} stays bound to {4} and {5}",
                     entry.KeyName(), entry.KeyCodeStr(), entry.AltKeyCodeStr(), keyBinds[i].KeyName(),
                     keyBinds[i].KeyCodeStr(), keyBinds[i].AltKeyCodeStr());
        stored[i] = keyBinds[i];
    }
    // Must come last, because the loop above takes its replacements from the old keyBinds.
    keyBinds = std::move(stored);
}

void KeyBindingManager::WhenCreated() {
    const Ref<GameData> data = GameData::Current();
    if (data) defaultKeyBindingLibrary = keyBindingLibrary = data->keyBindingLibrary;
    for (const KeyCode code : EnumValues<KeyCode>()) keyNameList.push_back(EnumName(code));
    if (keyBindingLibrary) RefreshDictionary(keyBindingLibrary->keyBinds);
}

// The maps are keyed by the whole binding, not by its input, so two bindings of one input with
// different keys both stay, while exact duplicates merge.
void KeyBindingManager::RefreshDictionary(const std::vector<KeyBind>& binds) {
    keyDictionary.clear();
    altKeyDictionary.clear();
    for (const KeyBind& bind : binds) {
        keyDictionary[bind] = bind.keyCode;
        altKeyDictionary[bind] = bind.altKeyCode;
    }
}

bool KeyBindingManager::CheckSameKey(KeyCode keyCode) {
    // The empty key counts as taken, whatever the bindings hold.
    if (keyCode == KeyCode::None) return true;
    // Rebuilt on each call, so that changes made to the library since the last one count. Without
    // a library, the maps keep what RefreshDictionary last put there.
    if (keyBindingLibrary) RefreshDictionary(keyBindingLibrary->keyBinds);
    for (const auto& [bind, code] : keyDictionary)
        if (code == keyCode) return true;
    for (const auto& [bind, code] : altKeyDictionary)
        if (code == keyCode) return true;
    return false;
}

} // namespace Torvane
