#pragma once

#include "debug/DebugKey.h"
#include "engine/scene/Component.h"

namespace Torvane {

// Shows or hides the whole battle HUD of the local player: a tester's key, or the core menu.
class InterfaceView : public Component {
public:
    DebugKey key{KeyCode::Backspace};

    void Describe(Fields& f) override;

    // Returns whether the HUD is now shown.
    bool ToggleUi();
    bool PlayerUiState() const { return playerUiState; }

private:
    void WhenCreated() override;
    void Update() override;

    bool playerUiState = true;
};

} // namespace Torvane
