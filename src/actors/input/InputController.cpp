#include "actors/input/InputController.h"

#include "actors/input/InputManager.h"
#include "actors/input/KeyBindings.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/immediate/GuiSystem.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"

#include <algorithm>
#include <utility>

namespace Torvane {

REGISTER(InputController);
REGISTER(JoystickController);

void InputHandle::Describe(Fields& f) {
    f("inputLayerId", inputLayerId);
    f("inputType", inputType);
    f("key", key);
    f("altKey", altKey);
    f("workingLayers", workingLayers);
    f("keyDown", KeyDown);
    f("keyHold", KeyHold);
    f("keyUp", KeyUp);
}

void InputHandle::Init() {
    const Ref<GameData> data = GameData::Current();
    const std::array<KeyCode, 2> codes = data && data->keyBindingLibrary
                                             ? data->keyBindingLibrary->GetKeyCodes(inputType)
                                             : std::array{KeyCode::None, KeyCode::None};
    if (codes[0] == KeyCode::None) {
        altKey = key;
        return;
    }
    key = codes[0];
    altKey = codes[1];
}

namespace {

const InputLayer* CurrentInputLayer() {
    const Ref<InputManager> manager = GameInput();
    return manager ? manager->CurrentLayer() : nullptr;
}

} // namespace

bool InputHandle::WorksIn(const InputLayer* layer) const {
    return layer && std::ranges::find(workingLayers, layer->layerId) != workingLayers.end();
}

bool InputHandle::WorksInCurrentLayer() const { return WorksIn(CurrentInputLayer()); }

void InputHandle::OnKeyDown() {
    if (!WorksInCurrentLayer()) return;
    if (inputLayerId != InputLayerId::None) {
        const Ref<InputManager> manager = GameInput();
        InputLayer* layer = InputManager::GetLayer(inputLayerId);
        if (!layer || !layer->CanBeEnteredFrom(manager->CurrentLayer()->layerId)) return;
        if (layer->lastPressedKey == key) {
            InputManager::SwitchLayer(layer->exitLayerId);
        } else {
            InputManager::SwitchLayer(inputLayerId);
            // The key is remembered by the layer that it entered. A press that left the layer, which something else
            // had entered, must not leave its key behind, or the next press would only "leave" it again and be lost.
            if (manager->IsLayerActive(inputLayerId)) layer->lastPressedKey = key;
        }
    }
    isDown = true;
    KeyDown();
}

void InputHandle::OnKeyHold() {
    if (WorksInCurrentLayer()) KeyHold();
}

// A press that went down is let go also in a layer where the handle does not work: the bag opened while the mage sat
// would otherwise keep him seated, or a held spell held, after the key came up.
void InputHandle::OnKeyUp() {
    if (std::exchange(isDown, false) || WorksInCurrentLayer()) KeyUp();
}

void InputHandle::OnDestroy() {
    InputLayer* layer = GameManager::instance ? InputManager::GetLayer(inputLayerId) : nullptr;
    if (!layer) return;
    const auto found = std::ranges::find(layer->switchKeys, key);
    if (found != layer->switchKeys.end()) layer->switchKeys.erase(found);
}

void InputController::Describe(Fields& f) { f("handles", handles); }

void InputController::WhenCreated() {
    for (InputHandle& handle : handles) {
        handle.Init();
        handlesDictionary[handle.inputType] = &handle;
    }
}

void InputController::WhenDestroyed() {
    for (InputHandle& handle : handles) handle.OnDestroy();
}

InputHandle* InputController::FindHandle(InputType type) {
    const auto found = handlesDictionary.find(type);
    return found == handlesDictionary.end() ? nullptr : found->second;
}

void InputController::Press(InputType type) {
    if (InputHandle* handle = FindHandle(type)) handle->OnKeyDown();
}

namespace {

bool IsMouseButton(KeyCode key) { return key >= KeyCode::MouseLeft && key <= KeyCode::MouseMiddle; }

} // namespace

// Keys that a tester's window is typing into, and mouse buttons that a window or a control of the interface has
// taken, are theirs alone; a release always counts, so that nothing stays held. A press belongs to the layer in which
// it came: when one handle switches the layer, the handles of the new layer wait for the next press of their key, or
// the interaction key would open the shop and close it again at once.
void InputController::Update() {
    const InputLayer* pressedIn = CurrentInputLayer();
    const bool keyboardTaken = GuiSystem::Current().WantsKeyboard();
    const bool mouseTaken = GuiSystem::Current().WantsPointer() || UiSystem::Current().IsMouseTaken();
    const auto free = [&](KeyCode key) { return IsMouseButton(key) ? !mouseTaken : !keyboardTaken; };
    for (InputHandle& handle : handles) {
        const auto went = [&](bool (*test)(KeyCode), bool always) {
            const auto one = [&](KeyCode key) { return key != KeyCode::None && (always || free(key)) && test(key); };
            return one(handle.key) || (handle.altKey != handle.key && one(handle.altKey));
        };
        if (handle.WorksIn(pressedIn) && went(&Input::KeyDown, false)) handle.OnKeyDown();
        if (went(&Input::KeyHeld, false)) handle.OnKeyHold();
        if (went(&Input::KeyUp, true)) handle.OnKeyUp();
    }
}

void JoystickController::Describe(Fields& f) {
    f("playerController", playerController);
    f("movementController", movementController);
    f("inputController", inputController);
}

void JoystickController::Update() {
    const std::pair<KeyCode, Event<>*> buttons[] = {{KeyCode::GamepadLeft, &OnDpadLeftPressed},
                                                    {KeyCode::GamepadRight, &OnDpadRightPressed},
                                                    {KeyCode::GamepadUp, &OnDpadUpPressed},
                                                    {KeyCode::GamepadDown, &OnDpadDownPressed},
                                                    {KeyCode::GamepadSouth, &OnXButtonPressed},
                                                    {KeyCode::GamepadWest, &OnSquareButtonPressed},
                                                    {KeyCode::GamepadNorth, &OnTriangleButtonPressed},
                                                    {KeyCode::GamepadEast, &OnCircleButtonPressed},
                                                    {KeyCode::GamepadLeftShoulder, &OnL1ButtonPressed},
                                                    {KeyCode::GamepadRightShoulder, &OnR1ButtonPressed},
                                                    {KeyCode::GamepadStart, &OnOptionsButtonPressed}};
    for (const auto& [key, event] : buttons)
        if (Input::KeyDown(key)) (*event)();
    // The triggers are axes: a press is the moment one passes half way.
    const bool left = Input::Axis(GamepadAxis::LeftTrigger) > 0.5f,
               right = Input::Axis(GamepadAxis::RightTrigger) > 0.5f;
    if (left && !leftTriggerHeld) OnL2ButtonPressed();
    if (right && !rightTriggerHeld) OnR2ButtonPressed();
    leftTriggerHeld = left;
    rightTriggerHeld = right;
}

} // namespace Torvane
