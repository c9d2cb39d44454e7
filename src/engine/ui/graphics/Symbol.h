#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/FontSet.h"

#include <optional>
#include <string>

namespace Torvane {

// A one-colour pictogram of the icon font, as large as fits its rect.
class Symbol : public Graphic {
public:
    void Describe(Fields& f) override;
    void Paint(Painter& painter) override;

private:
    std::string icon;
    std::optional<Glyph> glyph;
};

} // namespace Torvane
