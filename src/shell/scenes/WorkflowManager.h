#pragma once

#include "engine/scene/Component.h"
#include "foundation/ids/Scenes.h"

namespace Torvane {

// Moves between the login screen and the main menu as connections come and go.
class WorkflowManager : public Component {
private:
    void WhenStarted() override;
    void OnInstanceDisconnected();
    void LoadScene(Scenes scene);
};

} // namespace Torvane
