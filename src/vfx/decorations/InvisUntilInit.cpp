/*
 * Switches its renderers off at creation and on again when the network component reports that its
 * object is instantiated. It takes part only off a dedicated server and with both fields set;
 * otherwise the renderers are left as they were.
 */
#include "vfx/decorations/InvisUntilInit.h"

#include "engine/content/Fields.h"
#include "net/replication/objects/NetworkComponent.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(InvisUntilInit);

void InvisUntilInit::Describe(Fields& f) {
    f("renderers", renderers);
    f("networkComponent", networkComponent);
}

void InvisUntilInit::WhenCreated() {
    if (ServerMode::IsDedicatedServer() || !renderers || !networkComponent) return;
    networkComponent->OnNetworkObjectInstantiated.Add(this, &InvisUntilInit::OnInstantiated);
    // True only between subscribing and the event, so it also vouches that `renderers` holds a
    // list, which Show reads without checking.
    waiting = true;
    Show(false);
}

void InvisUntilInit::WhenDestroyed() {
    if (waiting && networkComponent)
        networkComponent->OnNetworkObjectInstantiated.Remove(this, &InvisUntilInit::OnInstantiated);
}

void InvisUntilInit::OnInstantiated(Ref<NetworkComponent> component) {
    if (component) component->OnNetworkObjectInstantiated.Remove(this, &InvisUntilInit::OnInstantiated);
    waiting = false;
    Show(true);
}

void InvisUntilInit::Show(bool visible) {
    for (const Ref<Renderer>& renderer : *renderers)
        if (renderer) renderer->SetEnabled(visible);
}

} // namespace Torvane
