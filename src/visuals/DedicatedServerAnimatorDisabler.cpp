#include "engine/animation/Animator.h"
#include "server/ServerMode.h"

namespace Torvane {

// Spares a dedicated instance the work of the animator beside it.
class DedicatedServerAnimatorDisabler : public Component {
    void WhenCreated() override {
        if (ServerMode::IsDedicatedServer()) FindComponent<Animator>()->SetEnabled(false);
    }
};

REGISTER(DedicatedServerAnimatorDisabler);

} // namespace Torvane
