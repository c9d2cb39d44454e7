#pragma once

#include "combat/effects/EffectVfxSlot.h"

namespace Torvane {

class AllStacksReload;

// Shows an effect on the caster for as long as its weapon takes to reload, whenever its magazine starts to refill.
class ReloadVfx : public Component {
public:
    Ref<AllStacksReload> reload;
    VfxSlot reloadVfxEffect;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void OnAmmoStarted();
};

} // namespace Torvane
