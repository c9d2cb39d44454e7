#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class EnrageInGameEvent;
class Label;

// The two lines that announce the match's enrage: a warning with the seconds left, then the enrage itself. Each holds
// for its time and fades over its last second, and each shows once.
class EnrageWarningController : public Component {
public:
    RemoteSettableFloat enrageWarningDisplayTime{"enrage_event", "warning_display_time", 3};
    RemoteSettableFloat enrageDisplayTime{"enrage_event", "display_time", 3};
    Ref<Label> warningText, enrageText;
    Ref<EnrageInGameEvent> enrageController;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDestroyed() override;
    void HideTexts();
    void OnGameModeInstantiated();
    void OnWarned();
    void OnStarted();
    Routine Fade(Ref<Label> text, float displayTime);

    RoutineHandle warningFade, enrageFade;
};

} // namespace Torvane
