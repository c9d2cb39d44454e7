#pragma once

namespace Torvane {

// An effect that may ask the feet to stop following the ground while it lasts.
class IFootIkInteractive {
public:
    virtual bool DisableIk() const = 0;

protected:
    ~IFootIkInteractive() = default;
};

} // namespace Torvane
