#pragma once

#include "engine/core/Enum.h"
#include "engine/input/KeyCode.h"

#include <optional>
#include <vector>

namespace Torvane {

class Fields;

NAMED_ENUM(InputLayerId, int, None, UI, Battle, Chat, DebugLayer, Menu, Inventory, Waiting, Fall, Shop);

// The player's logical inputs, which key bindings and touch controls name.
NAMED_ENUM(InputType, int, MoveForward, MoveLeft, MoveRight, MoveBack, Jump, InteractionInput, OpenInventory, OpenMenu,
           OpenMap, OpenChat, OpenInfo, MoveUp, MoveDown, CraftSpell, CastSpell1, CastSpell2, CastSpell3, SwitchCamera,
           Running, CastSpell4, UseQuickSlot1, UseQuickSlot2, UseQuickSlot3, CastDefaultSpell1, CastDefaultSpell2, Sit,
           UseUtilSlot1, UseUtilSlot2, CastAdditionalSpell1, CastAdditionalSpell2, Walk, CameraMoveForward = 100,
           CameraMoveBack, CameraMoveLeft, CameraMoveRight, CameraMoveUp, CameraMoveDown, CameraMoveAccelerate);

// One state of the input: the layer's keys work while it is current. A switch key enters it, and the same key
// pressed again leaves it for its exit layer.
struct InputLayer {
    bool isActive = false;
    InputLayerId layerId = InputLayerId::None;
    InputLayerId exitLayerId = InputLayerId::None;
    std::vector<InputLayerId> enterFromLayers;
    std::vector<KeyCode> switchKeys;
    std::optional<KeyCode> lastPressedKey;

    void Describe(Fields& f);

    void ToggleActive(bool flag);
    // The first switch key that went down in this frame.
    std::optional<KeyCode> CheckKeyPressed() const;
    bool CanBeEnteredFrom(InputLayerId id) const;
};

} // namespace Torvane
