#pragma once

#include "combat/effects/EffectBase.h"

namespace Torvane {

// Ends every harmful effect on the actor, and leaves the others.
class CleansingEffect : public EffectBase {
public:
    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }

protected:
    void Activate() override;
};

// Passes its effects on to everyone that its causer may reach around the actor.
class AreaCastEffect : public EffectBase {
public:
    RemoteSettableFloat radius{"radius", 10};
    RemoteSettableFloat levelRadius{"level_radius", 0};
    std::vector<Ref<EffectBase>> effects;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;

private:
    float leveledRadius = 0;
};

} // namespace Torvane
