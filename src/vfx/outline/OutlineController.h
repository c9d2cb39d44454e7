#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class OutlineBase;

// An interactable's switch for the outline on or below its object.
class OutlineController : public Component {
public:
    // Looks for the outline again, as after a skin has been loaded.
    void Init();
    void EnableOutline();
    void DisableOutline();

private:
    void WhenStarted() override;

    Ref<OutlineBase> outline;
};

} // namespace Torvane
