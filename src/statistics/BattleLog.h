#pragma once

#include "combat/health/Health.h"
#include "engine/scene/Component.h"

namespace Torvane {

class BaseController;

// The one place through which the statistics and the kill feed see combat: while the match runs it relays the health
// events of every player that was registered at the start, on every peer.
class BattleLog : public Component {
public:
    HealthImpactSourceEvent Killed, Resurrected, Knocked;
    ImpactReceivedEvent Damaged, Healed;

    void StartListenPlayers();
    void StopListenPlayers();
    void StartListenPlayer(Ref<BaseController> player);
    void StopListenPlayer(Ref<BaseController> player);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnImpactReceived(Ref<Health> target, const Impact& impact, float applied);
    void OnDied(Ref<Health> target, ImpactSourceRef source) { Killed(target, source); }
    void OnPreDied(Ref<Health> target, ImpactSourceRef source) { Knocked(target, source); }
    void OnResurrected(Ref<Health> target, ImpactSourceRef source) { Resurrected(target, source); }
};

} // namespace Torvane
