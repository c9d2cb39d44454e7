#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "net/replication/objects/NetworkView.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "projectiles/summons/SummonedObject.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/library/SpellLibrary.h"
#include "spells/projectors/SpellProjector.h"
#include "support/LogGuard.h"
#include "support/NetworkParts.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

#include <map>

namespace Torvane {
namespace {

// What a spell may leave on its caster and in the world, which must all be gone once it is over. Shots are counted
// by the match's catalogue test: here the caster is a copy that this peer does not own, whose shots fly on.
struct Traces {
    size_t moveBlockers, jumpBlockers, spellBlockers, casting, effects;
    size_t spawnables, summons, markers;

    bool operator==(const Traces&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Traces& t) {
    return out << "{move " << t.moveBlockers << ", jump " << t.jumpBlockers << ", blockers " << t.spellBlockers
               << ", casting " << t.casting << ", effects " << t.effects << ", spawnables " << t.spawnables
               << ", summons " << t.summons << ", markers " << t.markers << "}";
}

// How a cast is cut short, and at which stage.
enum class Cut { None, Cancel, Stun, Down };

struct Case {
    Cut cut;
    SpellStage stage;
};

// The shipped player on the proving ground with a foe seven metres ahead, both copies that this peer moves.
class SpellTraces : public testing::Test {
protected:
    SpellTraces() {
        AllowError("[Effect Receiver]");
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        Instantiate(Load<SceneObject>("shell/match"));
        Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
        caster = Add(Vector3(0, 0.5f, 0), Quaternion(), 2000);
        foe = Add(Vector3(0, 0.5f, 7), AngleAxis(180, Directions::Up), 2001);
        spells = caster->FindComponent<PlayerSpellController>();
        InputManager::SwitchLayer(InputLayerId::Battle);
        game.Step(1);
        baseline = Now();
    }

    Ref<PlayerController> Add(Vector3 position, Quaternion rotation, int netId) {
        const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), position, rotation);
        player->FindComponent<NetworkView>()->SetNetId(netId);
        InitializeNetworkParts(player->Host());
        return player;
    }

    template <class T> static size_t Active() { return SceneObject::FindAllInScenes<T>().size(); }

    Traces Now() const {
        const Ref<MovementController> movement = caster->movementController;
        return {movement->actorMoveBlockers.size(),
                movement->jumpBlockers.size(),
                spells->ActiveSpellBlockers().size(),
                spells->CastingSpells().size(),
                caster->effectReceiver->Effects().size(),
                Active<SpawnableObject>(),
                Active<SummonedObject>(),
                Active<SpellProjector>()};
    }

    // The spell in the slot of its type, ready, and aimed at the foe.
    Ref<Spell> Prepare(const Ref<Spell>& prefab) {
        const Shared<SpellSlot> slot = spells->GetSlot(SpellSlotType(prefab->SpellType()));
        slot->isActive = true;
        slot->RemoveSpell(true);
        EXPECT_TRUE(caster->FindComponent<Runeweave>()->CraftSpell(*slot, prefab, 0));
        slot->SkipSpellCooldown();
        const Ref<Spell> spell = slot->spell;
        if (const Ref<Charge> charge = spell->FindComponent<Charge>())
            charge->SetChargeValue(charge->LeveledMaxChargeCount());
        for (const Ref<SpellAimer>& aimer : spell->FindComponents<SpellAimer>())
            aimer->SetForceTarget(foe->effectReceiver);
        return spell;
    }

    // Presses, holds and lets go as a player does, until the spell reaches the stage or is done.
    bool CastUntil(const Ref<Spell>& spell, std::optional<SpellStage> stage) {
        const Shared<SpellSlot> slot = spells->GetSlot(spell->impactDataId);
        caster->targetDetector->SetTarget(foe->effectReceiver);
        spells->SlotPress(*slot);
        bool began = false;
        for (float t = 0; t < 8; t += Time::FixedStep) {
            if (stage && spell->CurrentStage() == *stage) return true;
            began = began || spell->IsCasting();
            if (began && !spell->IsCasting()) return !stage;
            caster->targetDetector->SetTarget(foe->effectReceiver);
            if (t > 0.3f)
                spells->SlotUnPress(*slot);
            else
                spells->SlotHold(*slot);
            game.Step(Time::FixedStep);
        }
        return false;
    }

    void Run(float seconds) {
        for (; seconds > 0; seconds -= Time::FixedStep) game.Step(Time::FixedStep);
    }

    void Restore() {
        if (!caster->health->IsAlive())
            caster->health->Rescue(ImpactSource::Environment(MakeShared<ImpactOwner>(nullptr)));
        for (const Ref<PlayerController>& player : {caster, foe}) {
            player->effectReceiver->RemoveAllEffects();
            player->health->healthBar.OverrideMaxHealthPointsAndHeal(player->health->healthBar.MaxHealthPoints());
        }
        Run(0.5f);
    }

    TestGame game;
    Ref<PlayerController> caster, foe;
    Ref<PlayerSpellController> spells;
    Traces baseline;
};

// Whether a spell runs its course, is cancelled, or its caster is stunned or falls while
// it prepares or executes, it leaves no blocker, marker or object behind.
TEST_F(SpellTraces, EverySpellLeavesNothingBehindHoweverItEnds) {
    const std::vector<Case> cases = {{Cut::None, SpellStage::None},        {Cut::Cancel, SpellStage::Preparing},
                                     {Cut::Cancel, SpellStage::Executing}, {Cut::Stun, SpellStage::Preparing},
                                     {Cut::Stun, SpellStage::Executing},   {Cut::Down, SpellStage::Preparing},
                                     {Cut::Down, SpellStage::Executing}};
    for (const Ref<Spell>& prefab : SpellLibrary::Current()->spellPrefabs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(prefab->Name() + " cut " + std::to_string(int(c.cut)) + " at " + EnumName(c.stage));
            Restore();
            caster->health->healthBar.SetCurrentHealthPoints(50);
            const Ref<Spell> spell = Prepare(prefab);
            if (c.cut == Cut::None) {
                EXPECT_TRUE(CastUntil(spell, std::nullopt)) << "it would not cast";
            } else {
                if (!CastUntil(spell, c.stage)) continue;
                if (c.cut == Cut::Cancel) spells->CancelCast();
                if (c.cut == Cut::Stun) {
                    const auto source = MakeShared<ImpactSource>(
                        ImpactDataId::Environment, MakeShared<ImpactOwner>(foe->Actor()), ImpactSourceType::Spell);
                    ASSERT_TRUE(caster->effectReceiver->AddEffectFromPrefab(EffectLibrary::Find("Stun"), source));
                    Run(0.1f);
                    EXPECT_THAT(spells->ActiveSpellBlockers(), testing::Contains(SpellBlockerId::Stun));
                    Run(2);
                }
                if (c.cut == Cut::Down) {
                    const ImpactSourceRef source = ImpactSource::Environment(MakeShared<ImpactOwner>(nullptr));
                    caster->health->ApplyDeadlyImpact(source);
                    // What the owner's controller does when its player falls; this copy is not the owner.
                    spells->InterruptSpellsOnPreDeath(caster->health, source);
                }
                EXPECT_FALSE(spell->IsCasting());
            }
            Run(6);
            Restore();
            EXPECT_EQ(Now(), baseline);
        }
    }
}

} // namespace
} // namespace Torvane
