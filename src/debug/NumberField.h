#pragma once

#include "engine/core/Format.h"
#include "engine/ui/immediate/Gui.h"

#include <limits>
#include <optional>
#include <string>

namespace Torvane {

// A text field that edits a number: what the tester types stays as typed, and the number changes only when the text
// reads as one of its kind, so that a half-typed or wrong text keeps the previous value.
template <class T> class NumberField {
public:
    // The number as the field shows it now; `accept` may refuse values out of range.
    void Draw(T& value, Gui::Size size = {}, bool (*accept)(T) = nullptr) {
        if (!shown || *shown != value) {
            text = FormatText("{0}", value);
            shown = value;
        }
        text = Gui::TextField(text, size);
        if (const std::optional<T> typed = Parse(text); typed && (!accept || accept(*typed))) value = *shown = *typed;
    }

private:
    static std::optional<T> Parse(const std::string& text) {
        if constexpr (std::is_floating_point_v<T>) {
            const std::optional<float> parsed = ParseFloat(text);
            return parsed ? std::optional<T>(T(*parsed)) : std::nullopt;
        } else {
            const std::optional<int> parsed = ParseInt(text);
            if (!parsed || *parsed < std::numeric_limits<T>::min() || *parsed > std::numeric_limits<T>::max())
                return std::nullopt;
            return T(*parsed);
        }
    }

    std::string text;
    std::optional<T> shown;
};

} // namespace Torvane
