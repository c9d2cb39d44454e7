#pragma once

namespace Torvane {

// Per-frame work that the `ComponentsUpdater` above the component drives.
class IUpdateable {
public:
    virtual bool IsComponentActive() const = 0;
    virtual void UpdateComponent() = 0;

protected:
    ~IUpdateable() = default;
};

// The same, after every component's update.
class ILateUpdateable {
public:
    virtual bool IsComponentActive() const = 0;
    virtual void LateUpdateComponent() = 0;

protected:
    ~ILateUpdateable() = default;
};

} // namespace Torvane
