/*
 * Offers three screen sizes relative to the current one: double, the same and half. Each choice is
 * applied and then becomes the new middle, so the three sizes are worked out again after every
 * click.
 */
#include "ui/menus/settings/ResolutionSettings.h"

#include "engine/content/Fields.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"

namespace Torvane {

namespace {

constexpr float TallestOfferedResolution = 1090;

std::string ResolutionText(Vector2Int size) { return fmt::format("{0}x{1}", size.x, size.y); }

} // namespace

REGISTER(ResolutionSettings);

float ResolutionSettings::ScaleCoefficientX() { return 1 / Canvas::Scale(); }
// At a screen height of 1440 this gives 0.75.
float ResolutionSettings::ScaleCoefficientY() { return 1080.f / float(Screen::Height()); }

void ResolutionSettings::Describe(Fields& f) {
    f("buttonHigh", buttonHigh);
    f("buttonMedium", buttonMedium);
    f("buttonLow", buttonLow);
    f("textHigh", textHigh);
    f("textMedium", textMedium);
    f("textLow", textLow);
}

void ResolutionSettings::WhenStarted() {
    // The handlers read the members on the click, so they follow each `Refresh`.
    buttonHigh->Clicked.Add(this, [this] { Choose(resolutionHigh); });
    buttonMedium->Clicked.Add(this, [this] { Choose(resolutionMedium); });
    buttonLow->Clicked.Add(this, [this] { Choose(resolutionLow); });
    Refresh();
}

void ResolutionSettings::Choose(Vector2 resolution) {
    Screen::SetResolution(int(resolution.x), int(resolution.y), true);
    Refresh();
}

// At 1920x1080 the double would be 2160 high, above the limit, so its button is hidden. After
// choosing half, 960x540, the double is 1080 high and is offered again, which leads back.
void ResolutionSettings::Refresh() {
    resolutionMedium = Screen::Size();
    resolutionHigh = resolutionMedium * 2.f;
    resolutionLow = resolutionMedium / 2.f;
    buttonHigh->Host()->SetActive(resolutionHigh.y <= TallestOfferedResolution);
    textHigh->SetText(ResolutionText(resolutionHigh));
    textMedium->SetText(ResolutionText(resolutionMedium));
    textLow->SetText(ResolutionText(resolutionLow));
}

} // namespace Torvane
