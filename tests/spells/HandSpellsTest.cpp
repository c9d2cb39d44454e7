#include "actors/aim/TargetDetection.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/effects/MoveEffects.h"
#include "combat/effects/ProtectiveEffects.h"
#include "combat/health/Health.h"
#include "engine/platform/Setting.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/library/SpellLibrary.h"
#include "spells/projectors/ProjectorController.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

namespace Torvane {
namespace {

const ScenarioClient::Setup Arena{.scene = {"vfx/hub", "shell/battle_hub", "combat/players", "spells/arena"}};

// Where the foes stand, straight ahead of the caster.
constexpr float FoeDistances[] = {3.5f, 8, 10, 18};
// A shipped player off to the side, for the spells that hunt only players.
constexpr int PlayerFoe = 4;
// A row whose spell may strike any of them.
constexpr int AnyFoe = 5;

// What a cast must be seen to do: hurt the foe at that distance (or any foe), or leave an object of that name in the
// room.
struct Row {
    ImpactDataId spell;
    int foe = -1;
    std::string object = {};
    // Held for so long before it is let go, for the spells that wait for the release.
    float hold = 0;
};

bool RoomHolds(const std::string& name) {
    const auto room = NetworkApi::InstanceServerClient::Instance()->GetRoom();
    for (const auto& [netId, view] : room->networkViews)
        if (view && view->Host()->Name().find(name) != std::string::npos) return true;
    return false;
}

// The shipped spell in the player's slot of its kind, ready, charged and aimed at the foe.
Ref<Spell> Ready(const Ref<NetworkView>& player, ImpactDataId id, const Ref<EffectReceiver>& foe) {
    const Ref<Spell> prefab = SpellLibrary::Current()->FindSpellPrefab(id);
    const Ref<PlayerSpellController> controller = player->FindComponent<PlayerSpellController>();
    const Shared<SpellSlot> slot = controller->GetSlot(SpellSlotType(prefab->SpellType()));
    if (slot->HasSpell()) slot->RemoveSpell(true);
    const Ref<Spell> spell = SpellLibrary::SpawnSpell(
        player->GetTransform(), MakeShared<ImpactOwner>(player->FindComponent<ActorEntity>()), prefab);
    slot->InsertSpell(spell);
    slot->SkipSpellCooldown();
    if (const Ref<Charge> charge = spell->FindComponent<Charge>())
        charge->SetChargeValue(charge->LeveledMaxChargeCount());
    for (const Ref<SpellAimer>& aimer : spell->FindComponents<SpellAimer>()) aimer->SetForceTarget(foe);
    player->FindComponent<TargetDetector>()->SetTarget(foe);
    return spell;
}

// Each spell is cast by a shipped player at a foe of another peer in a real room, does what it says, and leaves
// no marker behind once it is done.
void CastEach(const std::vector<Row>& rows) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", Arena, [&](ScenarioClient& a) {
        const Ref<NetworkView> player = a.Spawn("actors/player");
        a.Until([&] { return player->NetId() > 0; });
        scenario.Signal("player", std::to_string(player->NetId()));
        std::vector<Ref<EffectReceiver>> foes;
        for (const std::string& id : {scenario.Await("foe0"), scenario.Await("foe1"), scenario.Await("foe2"),
                                      scenario.Await("foe3"), scenario.Await("foe4")}) {
            a.Until([&] { return a.View(std::stoi(id)) != nullptr; });
            foes.push_back(a.Find<EffectReceiver>(std::stoi(id)));
        }
        const Ref<PlayerSpellController> controller = player->FindComponent<PlayerSpellController>();
        a.Until([&] { return controller->autoAttackSpellSlot->HasSpell(); });
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            SCOPED_TRACE(EnumName(row.spell));
            player->FindComponent<Health>()->healthBar.SetCurrentHealthPoints(50);
            const Ref<Spell> spell = Ready(player, row.spell, foes[std::clamp(row.foe, 0, PlayerFoe)]);
            a.Until([&] { return spell->IsReady(); }, 5);
            spell->SendControlSignal(SpellControlSignal::KeyDown);
            if (row.hold > 0) {
                // As the controller does in every frame while the key is held.
                const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(row.hold);
                a.Until([&] {
                    spell->SendControlSignal(SpellControlSignal::KeyHold);
                    return std::chrono::steady_clock::now() >= until;
                });
                spell->SendControlSignal(SpellControlSignal::KeyUp);
            }
            if (!row.object.empty()) a.Until([&] { return RoomHolds(row.object); }, 5);
            a.Until([&] { return !spell->IsCasting(); }, 8);
            if (const Ref<ProjectorController> projector = spell->FindComponent<ProjectorController>()) {
                EXPECT_FALSE(projector->spawnedSpellProjector);
            }
            if (row.foe >= 0) {
                scenario.Signal("cast" + std::to_string(i));
                scenario.Await("hit" + std::to_string(i));
            }
        }
        scenario.Signal("done");
    });
    scenario.Client("B", Arena, [&](ScenarioClient& b) {
        const int playerId = std::stoi(scenario.Await("player"));
        b.Until([&] { return b.View(playerId) != nullptr; });
        std::vector<Ref<Health>> foes;
        for (int i = 0; i <= PlayerFoe; ++i) {
            const Ref<NetworkView> foe = i == PlayerFoe ? b.Spawn("actors/player", {4, 0, 6})
                                                        : b.Spawn("net/objects/dummy", {0, 1, FoeDistances[i]});
            b.Until([&] { return foe->NetId() > 0; });
            foes.push_back(foe->FindComponent<Health>());
            scenario.Signal("foe" + std::to_string(i), std::to_string(foe->NetId()));
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].foe < 0) continue;
            SCOPED_TRACE(EnumName(rows[i].spell));
            scenario.Await("cast" + std::to_string(i));
            const auto hurt = [&](const Ref<Health>& foe) {
                return foe->healthBar.CurrentHealthPoints() < foe->healthBar.MaxHealthPoints();
            };
            if (rows[i].foe == AnyFoe)
                b.Until([&] { return std::ranges::any_of(foes, hurt); }, 8);
            else
                b.Until([&] { return hurt(foes[rows[i].foe]); }, 8);
            for (const Ref<Health>& foe : foes) foe->healthBar.SetCurrentHealthPoints(foe->healthBar.MaxHealthPoints());
            scenario.Signal("hit" + std::to_string(i));
        }
        scenario.Await("done");
    });
    scenario.Run();
}

TEST(HandSpells, EachStrikesTheFoeItIsAimedAt) {
    CastEach({{ImpactDataId::RimeVolley, 0},
              {ImpactDataId::KindledFlame, 0, {}, 0.8f},
              {ImpactDataId::FaultLine, 0},
              {ImpactDataId::SparkBarrage, 0},
              {ImpactDataId::VenomWave, AnyFoe},
              {ImpactDataId::BloodBolt, 0},
              {ImpactDataId::ArcaneOrb, 3},
              {ImpactDataId::ShieldSlam, 0}});
}

TEST(HandSpells, EachUltimateStrikesOrCallsUpWhatItSays) {
    CastEach({{ImpactDataId::BoulderToss, 2, {}, 0.6f},
              {ImpactDataId::StoneRing, 0, "StoneFist"},
              {ImpactDataId::RuneBurst, 0, "ArcaneBlast"},
              {ImpactDataId::BlightMire, 1, "BlightMire"},
              {ImpactDataId::Thunderstorm, -1, "LightningRain"},
              {ImpactDataId::Inferno, -1, "SummonFireSpirit"},
              {ImpactDataId::WinterPack, PlayerFoe, "SummonWolf"},
              {ImpactDataId::BatSwarm, -1, "SummonBat"}});
}

TEST(UtilitySpells, EachMakesWhatItSays) {
    CastEach({{ImpactDataId::Blink, -1, "ArcaneBlink"},
              {ImpactDataId::GroveWard, -1, "HealingWard"},
              {ImpactDataId::SpringPad, -1, "Trampoline"},
              {ImpactDataId::WindWall, -1, "WindField"},
              {ImpactDataId::Aegis, -1, "ArcShield"},
              {ImpactDataId::Cleanse, -1},
              {ImpactDataId::SecondWind, -1}});
}

} // namespace
} // namespace Torvane
