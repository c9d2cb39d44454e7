#pragma once

#include "engine/core/Shared.h"
#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Label;
struct SpellBlocker;

// The HUD's one info line: a short notice that holds for a while and then fades. The newest replaces the one shown.
class InfoMessageManager : public Component {
public:
    Ref<Label> infoMessageText;
    float infoMessageTime = 2.5f;
    // Alpha taken away each frame while fading.
    float fadeSpeed = 0.01f;

    void Describe(Fields& f) override;

    // In the line's colour as it now is, faded or not.
    void ShowInfoMessage(const std::string& message);
    void ShowInfoMessage(const std::string& message, Color color);
    void ShowBlockerMessage(Shared<SpellBlocker> blocker);

private:
    Routine ShowAndFade();

    RoutineHandle showing;
};

} // namespace Torvane
