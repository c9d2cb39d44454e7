#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/library/SpellLibrary.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

#include <map>

namespace Torvane {
namespace {

const ScenarioClient::Setup CatalogueBattle{.scene = {"vfx/hub", "shell/battle_hub", "maps/AutoTestMap/land"}};

// What a spell's description promises when it is cast at the foe ahead.
enum class Promise { Damages, Heals, Buffs };

struct CatalogueRow {
    ImpactDataId id;
    Promise does;
};

// The auto attacks, the weapon and scroll spells and the turret's bolt; the hand spells have their own table.
const std::vector<CatalogueRow> Catalogue = {
    {ImpactDataId::FrostShard, Promise::Damages},
    {ImpactDataId::EmberBolt, Promise::Damages},
    {ImpactDataId::PebbleShot, Promise::Damages},
    {ImpactDataId::StaticSpark, Promise::Damages},
    {ImpactDataId::VenomSpit, Promise::Damages},
    {ImpactDataId::BloodDart, Promise::Damages},
    {ImpactDataId::ArcaneBolt, Promise::Damages},
    {ImpactDataId::DarkOrb, Promise::Damages},
    {ImpactDataId::FrostLance, Promise::Damages},
    {ImpactDataId::FlameGrenade, Promise::Damages},
    {ImpactDataId::Wildfire, Promise::Damages},
    {ImpactDataId::RuneMine, Promise::Damages},
    {ImpactDataId::ScrollFireball, Promise::Damages},
    {ImpactDataId::ScrollLightning, Promise::Damages},
    {ImpactDataId::ScrollVenomWave, Promise::Damages},
    {ImpactDataId::ScrollHealing, Promise::Heals},
    {ImpactDataId::TurretBolt, Promise::Damages},
    // Late, since it carries its caster to the foe.
    {ImpactDataId::ScrollHaste, Promise::Buffs},
    // Last, since its ward shoots on at the foe.
    {ImpactDataId::ScrollWarding, Promise::Buffs},
};

float HealthOf(const Ref<PlayerController>& player) { return player->health->healthBar.CurrentHealthPoints(); }

// Two shipped players in one room, seven metres apart: each spell is cast at the other, does what it says, never
// kills from full health, and the other peer hears each of its events once.
TEST(SpellCatalogue, EachSpellDoesWhatItSaysAtAFoeOfAnotherPeerWhoHearsEachEventOnce) {
    AllowError("[Effect Receiver]");
    InstanceScenario scenario;
    scenario.Client("A", CatalogueBattle, [&](ScenarioClient& a) {
        scenario.Meet("both in");
        const Ref<PlayerController> caster =
            a.Spawn("actors/player", Vector3(0, 0.5f, 0))->FindComponent<PlayerController>();
        a.Until([&] { return caster->NetId() > 0; });
        scenario.Signal("caster", std::to_string(caster->NetId()));
        const int foeId = std::stoi(scenario.Await("foe"));
        a.Until([&] { return a.View(foeId) != nullptr; });
        const Ref<PlayerController> foe = a.Find<PlayerController>(foeId);
        const Ref<PlayerSpellController> spells = caster->FindComponent<PlayerSpellController>();
        std::map<ImpactDataId, int> ended;
        spells->OnSpellEvent.Add(a.Listener(), [&ended](Ref<Spell> spell, SpellEvent spellEvent) {
            if (spellEvent == SpellEvent::OnEndExecuting) ++ended[spell->impactDataId];
        });
        // Only the spell of the row may strike: the auto attack stays put though the aim assist holds the foe.
        spells->isAutoAttackSpamDisabled.OverrideValue(true);
        InputManager::SwitchLayer(InputLayerId::Battle);
        a.Frames(0.5);
        // Fails the row, not the script, when it does not come.
        const auto within = [&a](const std::function<bool()>& condition, const std::string& what) {
            for (double t = 0; t < 5 && !condition(); t += 0.05) a.Frames(0.05);
            EXPECT_TRUE(condition()) << what;
        };
        const auto flying = [] {
            return std::ranges::count_if(SceneObject::FindAllInScenes<Projectile>(),
                                         [](const Ref<Projectile>& shot) { return shot->IsLive(); });
        };
        const auto clearGround = [] {
            const std::vector<Ref<SpawnableObject>> left = SceneObject::FindAllInScenes<SpawnableObject>();
            for (const Ref<SpawnableObject>& object : left) object->DestroySpawnableObject();
            return !left.empty();
        };
        for (const CatalogueRow& row : Catalogue) {
            const std::string name = EnumName(row.id);
            // What an earlier row left on the ground, such as the venom wave's poisoned patch, stings no later row's
            // foe once he is healed: what stands there (a turret among it) goes, then the shots still flying land,
            // then what they left goes too, and a sting already on its way lands first.
            bool cleared = clearGround();
            within([&] { return flying() == 0; }, name + ": the last row's shots still fly");
            cleared = clearGround() || cleared;
            if (cleared) a.Frames(0.3);
            scenario.Signal("full " + EnumName(row.id));
            scenario.Await("healed " + EnumName(row.id));
            within([&] { return HealthOf(foe) >= foe->health->healthBar.MaxHealthPoints(); },
                   name + ": the foe was not healed");
            caster->effectReceiver->RemoveAllEffects();
            caster->health->healthBar.SetCurrentHealthPoints(50);
            const Ref<Spell> prefab = SpellLibrary::Current()->FindSpellPrefab(row.id);
            const Shared<SpellSlot> slot = spells->GetSlot(SpellSlotType(prefab->SpellType()));
            slot->isActive = true;
            slot->RemoveSpell(true);
            ASSERT_TRUE(caster->FindComponent<Runeweave>()->CraftSpell(*slot, prefab, 0));
            slot->SkipSpellCooldown();
            const Ref<Spell> spell = slot->spell;
            for (const Ref<SpellAimer>& aimer : spell->FindComponents<SpellAimer>())
                aimer->SetForceTarget(foe->effectReceiver);
            const float before = HealthOf(caster);
            caster->targetDetector->SetTarget(foe->effectReceiver);
            spells->SlotPress(*slot);
            spells->SlotUnPress(*slot);
            within([&] { return ended[row.id] > 0; }, name + " was not cast");
            switch (row.does) {
            case Promise::Damages:
                within([&] { return HealthOf(foe) < foe->health->healthBar.MaxHealthPoints(); },
                       name + " did not hurt the foe");
                EXPECT_GT(HealthOf(foe), 0) << name << " killed from full health";
                break;
            case Promise::Heals: within([&] { return HealthOf(caster) > before; }, name + " did not heal"); break;
            case Promise::Buffs:
                within([&] { return !caster->effectReceiver->Effects().empty(); }, name + " gave no effect");
                break;
            }
        }
        // Every shot has struck or flown its range, and nothing casts or blocks any more.
        within([&] { return flying() == 0; }, "shots still fly");
        EXPECT_FALSE(spells->IsCasting());
        EXPECT_TRUE(spells->ActiveSpellBlockers().empty());
        EXPECT_TRUE(caster->movementController->actorMoveBlockers.empty());
        scenario.Signal("cast");
        scenario.Await("heard");
    });
    scenario.Client("B", CatalogueBattle, [&](ScenarioClient& b) {
        scenario.Meet("both in");
        const int casterId = std::stoi(scenario.Await("caster"));
        const Ref<PlayerController> foe = b.Spawn("actors/player", Vector3(0, 0.5f, 7), AngleAxis(180, Directions::Up))
                                              ->FindComponent<PlayerController>();
        b.Until([&] { return foe->NetId() > 0 && b.View(casterId); });
        std::map<ImpactDataId, std::vector<SpellEvent>> heard;
        b.Find<PlayerSpellController>(casterId)->OnNetworkSpellEvent.Add(
            b.Listener(),
            [&heard](ImpactDataId id, SpellEvent spellEvent, int, uint8_t) { heard[id].push_back(spellEvent); });
        scenario.Signal("foe", std::to_string(foe->NetId()));
        for (const CatalogueRow& row : Catalogue) {
            scenario.Await("full " + EnumName(row.id));
            // The caster's peer has cleared the ground; on a busy machine this peer may hear of it only now, and a
            // patch still standing here would poison the healed foe again.
            b.Until([] { return SceneObject::FindAllInScenes<SpawnableObject>().empty(); });
            foe->effectReceiver->RemoveAllEffects();
            foe->health->healthBar.OverrideMaxHealthPointsAndHeal(foe->health->healthBar.MaxHealthPoints());
            scenario.Signal("healed " + EnumName(row.id));
        }
        scenario.Await("cast");
        b.Frames(0.5);
        for (const CatalogueRow& row : Catalogue) {
            const std::vector<SpellEvent>& events = heard[row.id];
            EXPECT_EQ(std::ranges::count(events, SpellEvent::OnStartExecuting), 1) << EnumName(row.id);
            EXPECT_EQ(std::ranges::count(events, SpellEvent::OnEndExecuting), 1) << EnumName(row.id);
        }
        scenario.Signal("heard");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
