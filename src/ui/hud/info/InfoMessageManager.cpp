/*
 * Shows one notice at a time on a label: the text goes up at once, then the ShowAndFade routine
 * holds it, fades it and switches the label off.
 */
#include "ui/hud/info/InfoMessageManager.h"

#include "engine/ui/graphics/Label.h"
#include "spells/blockers/SpellBlocker.h"

namespace Torvane {

REGISTER(InfoMessageManager);

void InfoMessageManager::Describe(Fields& f) {
    f("infoMessageText", infoMessageText);
    f("infoMessageTime", infoMessageTime);
    f("fadeSpeed", fadeSpeed);
}

void InfoMessageManager::ShowInfoMessage(const std::string& message, Color color) {
    if (infoMessageText) infoMessageText->color = color;
    ShowInfoMessage(message);
}

void InfoMessageManager::ShowInfoMessage(const std::string& message) {
    if (!infoMessageText) return;
    infoMessageText->SetEnabled(true);
    infoMessageText->SetText(message);
    // Without this the older routine would go on fading the new message.
    StopRoutine(showing);
    showing = StartRoutine(ShowAndFade());
}

void InfoMessageManager::ShowBlockerMessage(Shared<SpellBlocker> blocker) {
    if (blocker && blocker->showMessage) ShowInfoMessage(blocker->message);
}

Routine InfoMessageManager::ShowAndFade() {
    co_await Seconds(infoMessageTime);
    const Ref<Label> text = infoMessageText;
    while (text && text->color.a > 0) {
        co_await EndOfFrame();
        // Counted in frames: from alpha 1, steps of 0.01 take about 100 frames.
        text->SetAlpha(Clamp01(text->color.a - fadeSpeed));
    }
    if (!text) co_return;
    text->SetEnabled(false);
    // Also restores the alpha, so that a next message given without a colour can be seen.
    text->color = Colors::White;
}

} // namespace Torvane
