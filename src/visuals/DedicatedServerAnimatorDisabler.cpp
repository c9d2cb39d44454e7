#include "engine/animation/Animator.h"
#include "net/replication/sync/AnimatorView.h"
#include "server/ServerMode.h"

namespace Torvane {

// Spares a dedicated instance the work of the animator beside it, and of applying what others send it. A disabled
// animator view still sends what the instance's own bots do.
class DedicatedServerAnimatorDisabler : public Component {
    void WhenCreated() override {
        if (!ServerMode::IsDedicatedServer()) return;
        FindComponent<Animator>()->SetEnabled(false);
        if (const Ref<AnimatorView> view = FindComponent<AnimatorView>()) view->SetEnabled(false);
    }
};

REGISTER(DedicatedServerAnimatorDisabler);

} // namespace Torvane
