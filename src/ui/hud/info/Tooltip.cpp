/*
 * Shows or hides the labels and images of the interaction hint as one group, through a single
 * switch that is also registered as an operation under the name SetActive.
 */
#include "ui/hud/info/Tooltip.h"

#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"

namespace Torvane {

REGISTER(UI::Tooltip);

namespace UI {

void Tooltip::Describe(Fields& f) {
    f("buttonText", buttonText);
    f("actionText", actionText);
    f("preButtonText", preButtonText);
    f("interactionText", interactionText);
    f("upgradeFromText", upgradeFromText);
    f("upgradeToText", upgradeToText);
    f("btnImage", btnImage);
    f("arrowsImage", arrowsImage);
}

void Tooltip::DescribeOperations(Operations& op) { op("SetActive", &Tooltip::SetActive); }

void Tooltip::WhenCreated() { SetActive(false); }

void Tooltip::SetActive(bool flag) {
    wasCalled = true;
    // A layout may leave out some of these parts, so each reference is tested before it is
    // switched.
    for (const Ref<Label>& text :
         {buttonText, actionText, preButtonText, interactionText, upgradeFromText, upgradeToText})
        if (text) text->SetEnabled(flag);
    for (const Ref<Image>& image : {btnImage, arrowsImage})
        if (image) image->SetEnabled(flag);
}

} // namespace UI

} // namespace Torvane
