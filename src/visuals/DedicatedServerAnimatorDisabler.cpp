#include "engine/animation/Animator.h"
#include "server/ServerMode.h"

namespace Torvane {

// Spares a dedicated instance the work of an animator that only shows something. It belongs on objects whose
// animation nobody reads from the instance: an actor's animator stays on, for the instance's own bots set their
// parameters through it, and its animator view sends them.
class DedicatedServerAnimatorDisabler : public Component {
public:
    Ref<Animator> animator;

    void Describe(Fields& f) override { f("animator", animator); }
    void OnValidate() override {
        if (!animator) animator = FindComponent<Animator>();
    }

private:
    void WhenCreated() override {
        if (ServerMode::IsDedicatedServer() && animator) animator->SetEnabled(false);
    }
};

REGISTER(DedicatedServerAnimatorDisabler);

} // namespace Torvane
