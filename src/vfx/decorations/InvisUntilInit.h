#pragma once

#include "vfx/materials/RendererList.h"

#include <optional>

namespace Torvane {

class NetworkComponent;

// Keeps a replicated object's renderers hidden until the object has been initialised on this peer, so that it is
// never seen where it stood before its data came.
class InvisUntilInit : public Component {
public:
    std::optional<RendererList> renderers;
    Ref<NetworkComponent> networkComponent;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnInstantiated(Ref<NetworkComponent> component);
    void Show(bool visible);

    bool waiting = false;
};

} // namespace Torvane
