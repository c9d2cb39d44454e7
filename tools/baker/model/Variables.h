#pragma once

#include "engine/core/Data.h"
#include "engine/maths/Color.h"
#include "engine/maths/Random.h"

#include <map>
#include <string>
#include <string_view>

namespace Torvane {

class BakeJob;

// The named values that a part of a recipe sees: its own, and those of everything around it down to the palette.
class Variables {
public:
    explicit Variables(const Variables* outer = nullptr) : outer(outer) {}
    static Variables Palette(BakeJob& job);

    void Set(const std::string& name, Data value) { values[name] = std::move(value); }
    const Data* Find(std::string_view name) const;

    // Replaces each text that begins with "=" by what it works out to. Throws `DataError`.
    Data Substitute(const Data& data, RandomGenerator& random) const;
    // Reads "#RRGGBB" or a variable's name, either with an optional brightness as in "stone*0.8". Throws `DataError`.
    Color ColorOf(std::string_view text) const;

private:
    const Variables* outer;
    std::map<std::string, Data, std::less<>> values;
};

} // namespace Torvane
