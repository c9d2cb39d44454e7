#pragma once

#include <stdexcept>

namespace Torvane {

// Faulty content, as in "tower.json: components.Tower.bars[1].max: expected a number".
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace Torvane
