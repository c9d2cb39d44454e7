/*
 * Keeps one input layer current and moves between layers, either when a layer's switch key goes
 * down or when other code asks for a layer by id. Both ways end in the ToggleLayer that takes a
 * layer, which sets currentLayer and clears the other layers in one pass. The dictionary and
 * currentLayer point into the layers vector, so it must not grow or shrink after WhenCreated.
 */
#include "actors/input/InputManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"

#include <algorithm>

namespace Torvane {

REGISTER(InputManager);

void InputLayer::Describe(Fields& f) {
    f("layerId", layerId);
    f("exitLayerId", exitLayerId);
    f("enterFromLayers", enterFromLayers);
    f("switchKeys", switchKeys);
}

void InputLayer::ToggleActive(bool flag) {
    isActive = flag;
    if (!flag) {
        lastPressedKey.reset();
    } else if (GameManager::instance) {
        GameManager::instance->LockCursor(false);
    }
}

std::optional<KeyCode> InputLayer::CheckKeyPressed() const {
    const auto pressed = std::ranges::find_if(switchKeys, [](KeyCode key) { return Input::KeyDown(key); });
    return pressed == switchKeys.end() ? std::nullopt : std::optional(*pressed);
}

bool InputLayer::CanBeEnteredFrom(InputLayerId id) const {
    return id == layerId || std::ranges::find(enterFromLayers, id) != enterFromLayers.end();
}

void InputManager::Describe(Fields& f) {
    f("startingLayer", startingLayer);
    f("layers", layers);
}

void InputManager::WhenCreated() {
    layersDictionary.clear();
    for (InputLayer& layer : layers) {
        // The first layer of an id wins the lookup; a later duplicate stays in the list, where
        // Update still polls its keys.
        if (!layersDictionary.emplace(layer.layerId, &layer).second)
            Log::Error("[InputManager] {0}: the layer {1} is listed twice", Name(), EnumName(layer.layerId));
    }
    ToggleLayer(startingLayer);
}

InputLayer* InputManager::Find(InputLayerId id) {
    const auto found = layersDictionary.find(id);
    return found == layersDictionary.end() ? nullptr : found->second;
}

void InputManager::SwitchLayer(InputLayerId id) {
    if (const Ref<InputManager> input = GameInput()) input->ToggleLayer(id);
}

bool InputManager::IsActive(InputLayerId id) {
    const Ref<InputManager> input = GameInput();
    return input && input->IsLayerActive(id);
}

InputLayer* InputManager::GetLayer(InputLayerId id) {
    if (!GameInput()) return nullptr;
    return GameInput()->Find(id);
}

void InputManager::ToggleLayer(InputLayerId id) {
    // With Inventory current and Battle as its exit, asking for Inventory goes to Battle. The
    // enterFromLayers list is not consulted here.
    const bool leaves = currentLayer && currentLayer->layerId == id && currentLayer->exitLayerId != id;
    const InputLayerId targetId = leaves ? currentLayer->exitLayerId : id;
    InputLayer* target = Find(targetId);
    if (!target) return Log::Error("[InputManager] {0}: there is no layer {1}", Name(), EnumName(targetId));
    ToggleLayer(*target);
}

void InputManager::ToggleLayer(InputLayer& target) {
    for (InputLayer& layer : layers) {
        // Compared by address, so the target must be an element of layers.
        if (&layer == &target) {
            layer.ToggleActive(true);
            currentLayer = &layer;
        } else {
            layer.isActive = false;
            layer.lastPressedKey.reset();
        }
    }
}

void InputManager::ToggleLayerForce(InputLayerId id) {
    if (InputLayer* target = Find(id)) ToggleLayer(*target);
}

void InputManager::ToggleCurrentLayerExit() {
    if (currentLayer) ToggleLayer(currentLayer->exitLayerId);
}

void InputManager::Update() {
    // Layers run in list order, and a switch made by an earlier one decides what a later one may
    // be entered from in the same frame.
    for (InputLayer& layer : layers) {
        const std::optional<KeyCode> key = layer.CheckKeyPressed();
        if (!key) continue;
        if (key == layer.lastPressedKey) {
            ToggleLayer(layer.exitLayerId);
        } else if (!currentLayer || layer.CanBeEnteredFrom(currentLayer->layerId)) {
            ToggleLayer(layer);
            layer.lastPressedKey = key;
        }
    }
}

} // namespace Torvane
