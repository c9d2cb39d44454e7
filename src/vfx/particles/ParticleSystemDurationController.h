#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class ParticleEmitter;

// Restarts its particle systems with a duration that whatever carries them decides, so that their look lasts as
// long as it does.
class ParticleSystemDurationController : public Component {
public:
    std::vector<Ref<ParticleEmitter>> particleSystems;
    // Also makes each particle live the whole duration.
    bool setLifetime = false;

    void Describe(Fields& f) override;
    void SetDuration(float duration);
};

} // namespace Torvane
