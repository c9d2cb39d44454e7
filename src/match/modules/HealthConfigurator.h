#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

// What a mode lets its players' health do: whether they are downed before they die, rescued and brought back. It is
// set on every player registered when the match prepares to start; one registered later keeps its own.
class HealthConfigurator : public Component {
public:
    RemoteSettableBool allowPreDeath{"allow_pre_death", false};
    RemoteSettableBool allowResque{"allow_resque", true};
    RemoteSettableBool allowResurrect{"allow_resurrect", true};

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Configure();
};

} // namespace Torvane
