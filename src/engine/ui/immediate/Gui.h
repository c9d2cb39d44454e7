#pragma once

#include "engine/input/KeyCode.h"
#include "engine/maths/Color.h"
#include "engine/maths/Rect.h"
#include "engine/maths/Vector.h"
#include "engine/ui/layout/UiRect.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Immediate-mode drawing for testers' windows, called from `GuiComponent::OnGui`. Unlike the rest of the interface,
// its coordinates are screen pixels from the top left, and rows run downwards. Labels are shown as they stand.
namespace Torvane::Gui {

// A width or height of 0 lets the control take what it needs.
struct Size {
    float width = 0, height = 0;
};

// How a label is printed. A size of 0 is the windows' own.
struct TextStyle {
    float fontSize = 0;
    bool bold = false;
    std::optional<Color> color;
    // Where the text stands within the size or the rectangle that it is given.
    Alignment alignment = Alignment::TopLeft;
};

// Draws a window whose body is drawn by `content`, which gets the id. Returns the placement, which the player may
// have dragged; pass it back in the next frame. Windows with the same id are one window.
Rect Window(int id, Rect placement, std::string_view title, const std::function<void(int id)>& content);
// Lets the window be dragged by any point of its body that no control takes.
void DragWindow();

// Lays controls out in a fixed place, without a window around them, from its top left corner: a place of the screen,
// or inside a window, of the window from its own top left corner.
void BeginArea(Rect placement);
void EndArea();

// Controls stand one below the other, or side by side between these two; a vertical group makes a column of a row.
void BeginHorizontal();
void EndHorizontal();
void BeginVertical();
void EndVertical();
void Space(float pixels);

void Label(std::string_view text, Size size = {}, const TextStyle& style = {});
// A label whose colour tags colour its parts, for texts that the game builds itself; what players wrote goes through
// `Label`, which shows it as it stands.
void RichLabel(std::string_view markup, const TextStyle& style = {});
// A label in a fixed rectangle of the screen, or of the window or area that it is drawn in, outside the rows.
void Label(Rect placement, std::string_view text, const TextStyle& style = {});
// True in the frame in which it is clicked.
bool Button(std::string_view text, Size size = {});
// Returns the value, flipped in the frame in which it is clicked.
bool Toggle(bool value, std::string_view text, Size size = {});
// Returns the text as the player has edited it.
std::string TextField(std::string_view text, Size size = {});
float Slider(float value, float min, float max, Size size = {});
// One button of this size for each choice, in a row or in rows of `columns`; returns the chosen index.
int Toolbar(int selected, std::span<const std::string> choices, Size buttonSize = {});
int SelectionGrid(int selected, std::span<const std::string> choices, int columns, Size buttonSize = {});

// A scrolled area of this size until `EndScrollView`. Returns the scroll offset, which the player may have moved.
Vector2 BeginScrollView(Vector2 offset, Size size);
void EndScrollView();

// The key that went down in this frame, if any: what a key-capture field waits for.
KeyCode PressedKey();

} // namespace Torvane::Gui
