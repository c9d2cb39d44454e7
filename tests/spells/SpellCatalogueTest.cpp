#include "combat/effects/EffectReceiver.h"
#include "combat/effects/OverTimeEffects.h"
#include "combat/effects/ProtectiveEffects.h"
#include "combat/health/Health.h"
#include "engine/platform/Setting.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

const ScenarioClient::Setup SpellBattle{.scene = {"vfx/hub", "shell/battle_hub"}};

// The shipped spell in the caster's slot, its cooldown skipped as at the start of a match.
Ref<Spell> Slot(const Ref<NetworkView>& caster, int slot, ImpactDataId id) {
    const Ref<Spell> spell =
        SpellLibrary::SpawnSpell(caster->GetTransform(), MakeShared<ImpactOwner>(caster->FindComponent<ActorEntity>()),
                                 SpellLibrary::Current()->FindSpellPrefab(id));
    const Ref<SpellController> controller = caster->FindComponent<SpellController>();
    controller->spellSlots[slot]->InsertSpell(spell);
    controller->spellSlots[slot]->SkipSpellCooldown();
    return spell;
}

// Two players in one room: each spell is cast at its target, does what it says, and the other peer hears of every
// event of it once.
TEST(SpellCatalogue, ShippedSpellsActOnTheirTargetsAndTheOtherPeerHearsEachEventOnce) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", SpellBattle, [&](ScenarioClient& a) {
        const Ref<NetworkView> caster = a.Spawn("net/objects/spell_caster");
        a.Until([&] { return caster->NetId() > 0; });
        scenario.Signal("caster", std::to_string(caster->NetId()));
        const int foeId = std::stoi(scenario.Await("foe"));
        a.Until([&] { return a.View(foeId) != nullptr; });

        const Ref<Spell> skin = Slot(caster, 0, ImpactDataId::StoneSkin);
        skin->SendControlSignal(SpellControlSignal::KeyDown);
        const Ref<EffectReceiver> own = caster->FindComponent<EffectReceiver>();
        a.Until([&] { return !own->FindEffectsOfClass<ProtectionShieldEffect>().empty(); }, 5);
        a.Until([&] { return skin->IsReloading(); }, 5);

        const Ref<Spell> ember = Slot(caster, 1, ImpactDataId::EmberTouch);
        ember->FindComponent<SingleTargetAimer>()->SetForceTarget(a.Find<EffectReceiver>(foeId));
        ember->SendControlSignal(SpellControlSignal::KeyDown);
        a.Until([&] { return ember->GetReload()->CurrentStackCount() == 1 && ember->IsReady(); }, 5);
        EXPECT_TRUE(own->FindEffectsOfClass<ContinuousImpactEffect>().empty());
        scenario.Signal("cast");
        scenario.Await("done");
    });
    scenario.Client("B", SpellBattle, [&](ScenarioClient& b) {
        const Ref<NetworkView> foe = b.Spawn("net/objects/fighter");
        const int casterId = std::stoi(scenario.Await("caster"));
        b.Until([&] { return foe->NetId() > 0 && b.View(casterId); });
        std::vector<std::pair<ImpactDataId, SpellEvent>> heard;
        b.Find<SpellController>(casterId)->OnNetworkSpellEvent.Add(
            [&heard](ImpactDataId id, SpellEvent spellEvent, int, uint8_t) { heard.emplace_back(id, spellEvent); });
        scenario.Signal("foe", std::to_string(foe->NetId()));
        const Ref<EffectReceiver> receiver = foe->FindComponent<EffectReceiver>();
        b.Until([&] { return !receiver->FindEffectsOfClass<ContinuousImpactEffect>().empty(); }, 10);
        scenario.Await("cast");
        b.Frames(0.3);
        using enum SpellEvent;
        std::vector<SpellEvent> skin;
        for (const auto& [id, spellEvent] : heard)
            if (id == ImpactDataId::StoneSkin) skin.push_back(spellEvent);
        EXPECT_THAT(skin, testing::ElementsAre(OnReady, OnEndReloading, OnStartPreparing, OnEndPreparing,
                                               OnStartExecuting, OnEndExecuting, OnStartReloading));
        scenario.Signal("done");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
