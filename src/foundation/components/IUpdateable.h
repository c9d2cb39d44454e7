#pragma once

namespace Torvane {

// Per-frame work that the `ComponentsUpdater` above the component drives.
class IUpdateable {
public:
    virtual bool IsComponentActive() const = 0;
    virtual void UpdateComponent() = 0;
    // False for one that has nothing to do in this process for its whole life, such as what only a screen shows on
    // a dedicated instance: its updater leaves it out from the start.
    virtual bool IsDrivenHere() const { return true; }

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
