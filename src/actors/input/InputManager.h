#pragma once

#include "actors/input/InputLayer.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace Torvane {

// The one input-layer state of the program. The hub holds it; its layers and starting layer are content.
class InputManager : public Component {
public:
    void Describe(Fields& f) override;

    // On the hub's manager. Asking for the current layer leaves it for its exit.
    static void SwitchLayer(InputLayerId id);
    static bool IsActive(InputLayerId id);
    // Null if the hub's manager has no such layer.
    static InputLayer* GetLayer(InputLayerId id);

    // Null until a layer has been activated.
    const InputLayer* CurrentLayer() const { return currentLayer; }
    bool IsLayerActive(InputLayerId id) const { return currentLayer && currentLayer->layerId == id; }
    void ToggleLayer(InputLayerId id);
    void ToggleLayer(InputLayer& target);
    // Without the switch rule.
    void ToggleLayerForce(InputLayerId id);
    void ToggleCurrentLayerExit();

private:
    void WhenCreated() override;
    void Update() override;
    InputLayer* Find(InputLayerId id);

    InputLayerId startingLayer = InputLayerId::UI;
    std::vector<InputLayer> layers;
    std::map<InputLayerId, InputLayer*> layersDictionary;
    InputLayer* currentLayer = nullptr;
};

} // namespace Torvane
