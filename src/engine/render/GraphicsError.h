#pragma once

#include <stdexcept>

namespace Torvane {

// The machine cannot draw, or a shader does not compile. The text is fit to show to a player.
class GraphicsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Torvane
