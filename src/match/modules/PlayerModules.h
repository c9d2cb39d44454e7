#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class BaseController;
class EffectBase;
class GameMode;
class Health;
class PlayerStatistic;
class SquadStatistic;

// Puts every player that this peer runs back into a clean state: whole and free of effects when the countdown
// begins, and rid of what the warm-up gave it when the match starts.
class PlayerStateResetOnGameStart : public Component {
public:
    Ref<GameMode> gameMode;
    // Carried through the start countdown.
    std::vector<Ref<EffectBase>> preStartGameEffects;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnPrepareForGameStart();
    void OnGameStarted();
};

// Makes every player that this peer runs throw its belongings into the world when it dies, by the mode's switches.
class PlayerDropOnDeath : public Component {
public:
    RemoteSettableBool dropInventory{"death_drop_inventory_items", true};
    RemoteSettableBool dropQuickSlots{"death_drop_quick_slots_items", true};
    RemoteSettableBool dropSpellSlots{"death_drop_spell_slots_items", true};
    RemoteSettableBool dropPassiveItems{"death_drop_passive_items", true};

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnGameStarted();
    void Arm(Ref<BaseController> player);

    std::vector<Ref<BaseController>> armed;
};

// A point for the killer's record at every kill: a player's or a squad's, as the registry of those records tells.
template <class Statistic> class AddPointsOnKill : public Component {
public:
    RemoteSettableFloat pointsPerKill{"point_per_kill", 1};

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnKill(Ref<Statistic> killer, Ref<Health> target);
};

// A point for the killer's statistic at every kill.
class AddPointsOnPlayerKill : public AddPointsOnKill<PlayerStatistic> {};

// A point for the killer's squad at every kill.
class AddPointsOnSquadKill : public AddPointsOnKill<SquadStatistic> {};

} // namespace Torvane
