/*
 * Shows the chosen option and, on a tap, a popup with a button for each one. Open creates the
 * popup, fills its list, has the interface laid out and then places the list. A choice goes
 * through Close and SetValue. The popup reference also tells whether the list is open.
 */
#include "engine/ui/widgets/Dropdown.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"

namespace Torvane {

REGISTER(Dropdown);

void Dropdown::Describe(Fields& f) {
    Selectable::Describe(f);
    f("options", options);
    f("value", value);
    f("caption", caption);
    f("popupTemplate", popupTemplate);
    f("optionTemplate", optionTemplate);
    f("changed", Changed);
}

void Dropdown::WhenEnabled() {
    Selectable::WhenEnabled();
    ShowCaption();
}

void Dropdown::WhenDisabled() { Close(); }

void Dropdown::SetValue(int index) {
    // Without options the upper bound would be -1, so it is held at 0.
    index = Clamp(index, 0, std::max(0, int(options.size()) - 1));
    if (std::exchange(value, index) == index) return;
    ShowCaption();
    Changed(value);
}

// The cast makes a negative value huge, so that it too gives an empty caption.
void Dropdown::ShowCaption() { caption->SetText(size_t(value) < options.size() ? options[value] : ""); }

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (IsUsable() && !popup) Open();
}

void Dropdown::Open() {
    // Canvases can be nested, so this climbs until one covers the screen.
    Ref<Canvas> canvas = FindInParents<Canvas>();
    while (!canvas->CoversScreen()) canvas = canvas->Host()->Parent()->FindInParents<Canvas>();
    popup = Instantiate(popupTemplate, canvas->Host());
    popup->Clicked.Add(this, &Dropdown::Close);

    const Ref<SceneObject> list = popup->Host()->ChildAt(0);
    for (int index = 0; index < int(options.size()); ++index) {
        const Ref<Button> option = Instantiate(optionTemplate, list);
        option->FindInChildren<Label>()->SetText(options[index]);
        option->Clicked.Add(this, [this, index] {
            Close();
            SetValue(index);
        });
        if (index == value) option->Select();
    }
    // PlaceList reads the list's height, so the new options must be laid out first.
    UiSystem::Current().LayOut();
    PlaceList(*UiRect::Of(list));
}

// Below the field, or above it where the screen ends.
void Dropdown::PlaceList(UiRect& list) {
    const UiRect& cover = *popup->GetRect();
    const Rect own = GetRect()->ScreenRect();
    // Goes through the screen into the popup's coordinates, where the list is placed. With the
    // popup's bottom at -300, a field from -200 to -160 and a list 150 high, below would be -350,
    // so the list starts at -160.
    const Rect field = Rect::FromMinMax(cover.ScreenToLocal(own.Min()), cover.ScreenToLocal(own.Max()));
    const float below = field.y - list.Height();
    list.PlaceAt({field.x, below >= cover.LocalRect().y ? below : field.Max().y, field.width, list.Height()});
}

void Dropdown::Close() {
    if (popup) popup->Host()->Destroy();
}

} // namespace Torvane
