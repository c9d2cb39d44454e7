/*
 * Checks what combat effects do to real player actors: their movement, casting, materials, skin,
 * cooldowns and standing as targets. The fixture builds a hub, a piece of land and four players,
 * and its helpers take net ids, which become indices by subtracting 55. Most tests put an effect
 * straight on a receiver, step the simulated time past a chosen point and read the blockers,
 * modifiers or materials back. The tests of the sender's filters go through ReceiveEffect instead
 * and read the outcome from the log. A Ref that has turned false is used as the sign that an
 * effect is gone.
 */
#include "actors/interaction/InteractionHandler.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "engine/render/components/MeshRenderer.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/Wire.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "visuals/actors/MeshController.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>

#include <set>

namespace Torvane {
namespace {

using testing::Contains;
using testing::Not;

// Shipped players on the proving ground, by net id: the first is this peer's own.
class OnPlayers : public testing::Test {
protected:
    OnPlayers() {
        hub = game.Spawn(R"({"base": "shell/battle_hub", "components": {"PlayerManager": {}, "SquadManager": {},
            "BattleManager": {"playerManager": ".", "squadManager": "."}}})")
                  ->FindComponent<BattleManager>();
        Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
        for (int id : {55, 56, 57, 58}) {
            // The players stand three units apart along x: 55 at 0, 56 at 3, 57 at 6 and 58 at 9.
            // The target queries depend on this line and on its order.
            const Ref<PlayerController> player =
                game.Spawn(fmt::format(R"({{"base": "actors/player", "position": [{0}, 0.5, 0],
                    "components": {{"NetworkView": {{"netId": {1}}}}}}})",
                                       (id - 55) * 3, id))
                    ->FindComponent<PlayerController>();
            player->skin = game.Hub().gameData->skinLibrary->InstantiateSkin(nullptr, SkinType::DefaultMan);
            player->meshController->InitSkin(*player->skin);
            players.push_back(player);
        }
        game.Step(0.5f);
        // Only 55 is registered as the local player, which the X-ray test relies on.
        hub->playerManager->RegisterLocalPlayer(players[0]);
        for (size_t i = 1; i < players.size(); ++i) hub->playerManager->RegisterPlayer(players[i]);
        game.Step(0.1f);
    }

    // Both player and causer are net ids; a causer of 0 gives an impact owner without an actor.
    // With no duration given, no Duration parameter is set and the effect runs for its own length.
    // The closing step of 0.02 s counts towards its age, and the returned Ref may already be false
    // if the effect ended within it.
    Ref<EffectBase> Add(int player, const std::string& name, std::optional<float> duration = {}, int causer = 0) {
        const auto source = MakeShared<ImpactSource>(
            ImpactDataId::Environment, MakeShared<ImpactOwner>(causer ? players[causer - 55]->Actor() : nullptr),
            ImpactSourceType::Spell);
        if (duration) source->AddOrUpdateParameter(ImpactSourceParameter::Duration, *duration);
        const Ref<EffectBase> effect =
            players[player - 55]->effectReceiver->AddEffectFromPrefab(EffectLibrary::Find(name), source);
        game.Step(0.02f);
        return effect;
    }
    std::vector<SpellBlockerId> CastBlockers(int player) const {
        return players[player - 55]->GetActorComponent<SpellController>()->ActiveSpellBlockers();
    }
    // Builds the same kind of source as Add, but the causer must be one of the four players, since
    // there is no case for 0.
    ImpactSourceRef From(int causer) const {
        return MakeShared<ImpactSource>(
            ImpactDataId::Environment, MakeShared<ImpactOwner>(players[causer - 55]->Actor()), ImpactSourceType::Spell);
    }
    // Returns net ids as a set, so neither the order of the hits nor a repeated receiver matters.
    // The centre is 4.5 units along x from player 55, the middle of the line from 0 to 9, so the
    // outermost players are 4.5 away and lie well within the radius of 7.
    std::set<int> Found(const TargetFinderQuery& query, bool box = false) const {
        std::set<int> found;
        const Vector3 centre = players[0]->GetTransform()->Position() + Vector3(4.5f, 1, 0);
        for (const Ref<EffectReceiver>& receiver :
             box ? TargetFinder::OverlapBox(query, centre, Vector3(7, 2, 2), Quaternion())
                 : TargetFinder::OverlapSphere(query, centre, 7))
            found.insert(receiver->NetId());
        return found;
    }
    // Looks at the first renderer only, so the mesh controller must have at least one. An X-ray
    // mark shows here as one material more.
    size_t Materials(int player) const {
        return players[player - 55]->meshController->MeshRenderers().front()->Materials().size();
    }

    // Declared first and so destroyed last: the references below are released while the game still
    // exists.
    TestGame game;
    Ref<BattleManager> hub;
    std::vector<Ref<PlayerController>> players;
};

TEST_F(OnPlayers, TwoStunsHoldTheActorUntilBothHaveEnded) {
    AllowError("[Effect Receiver]");
    const Ref<MovementController> movement = players[0]->movementController;
    Add(55, "Stun", 1);
    Add(55, "Stun", 2);
    EXPECT_EQ(movement->actorMoveBlockers.size(), 2u);
    EXPECT_EQ(movement->jumpBlockers.size(), 2u);
    EXPECT_THAT(CastBlockers(55), Contains(SpellBlockerId::Stun));
    // Each Add has stepped 0.02 s, so after this the first stun is 1.24 s old and the second 1.22
    // s. Only the one of a single second is over; the next step takes the other to 2.22 s, past
    // its two.
    game.Step(1.2f);
    EXPECT_EQ(movement->actorMoveBlockers.size(), 1u) << "the shorter stun has ended";
    EXPECT_THAT(CastBlockers(55), Contains(SpellBlockerId::Stun)) << "the other still blocks";
    game.Step(1);
    EXPECT_TRUE(movement->actorMoveBlockers.empty());
    EXPECT_THAT(CastBlockers(55), Not(Contains(SpellBlockerId::Stun)));
}

TEST_F(OnPlayers, ASilenceAndATornadoBlockCastingOnlyWhileTheyLast) {
    AllowError("[Effect Receiver]");
    Add(55, "Silence", 1);
    Add(56, "Tornado", 1);
    EXPECT_THAT(CastBlockers(55), Contains(SpellBlockerId::Silence));
    // A tornado blocks casting under the Stun id, not under one of its own.
    EXPECT_THAT(CastBlockers(56), Contains(SpellBlockerId::Stun));
    game.Step(1.2f);
    EXPECT_TRUE(CastBlockers(55).empty());
    EXPECT_TRUE(CastBlockers(56).empty());
}

TEST_F(OnPlayers, AnInvisibleActorShowsItselfAsSoonAsItPreparesASpell) {
    const Ref<EffectBase> invisible = Add(55, "Invisibility");
    ASSERT_TRUE(invisible);
    // Half a second without casting shows that it is the spell event, not the passing of time,
    // that ends the effect below.
    game.Step(0.5f);
    EXPECT_FALSE(invisible->IsEnded());
    players[0]->GetActorComponent<SpellController>()->OnSpellEvent(nullptr, SpellEvent::OnStartPreparing);
    game.Step(0.02f);
    EXPECT_FALSE(invisible) << "it ended";
}

TEST_F(OnPlayers, AnXRayMarksTheLivingButTheCauserAndTakesItsMarkBackFromThoseWhoDiedSince) {
    // Taken from 57 but used as the measure for all four, who wear skins of the same type.
    const size_t plain = Materials(57);
    players[3]->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    game.Step(0.1f);
    Add(55, "XRay", 2, 56);
    EXPECT_EQ(Materials(57), plain + 1) << "a living stranger is seen through walls";
    EXPECT_EQ(Materials(56), plain) << "the causer is not";
    EXPECT_EQ(Materials(58), plain) << "nor the dead";
    // 57 dies while marked. If the effect went only through the living when it ends, this player
    // would keep the extra material.
    players[2]->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    game.Step(2.2f);
    EXPECT_EQ(Materials(57), plain) << "one who died meanwhile loses the mark too";

    // Here the bearer is 56, who is not the local player, so the effect is gone within the single
    // step that Add makes.
    const Ref<EffectBase> elsewhere = Add(56, "XRay", 2, 57);
    EXPECT_FALSE(elsewhere) << "on another than the local player it ends at once";
    EXPECT_EQ(Materials(55), plain);
}

TEST_F(OnPlayers, ADematerialisationDiscardedAtItsStartStillGivesTheSkinBack) {
    // Counts the enabled renderers, each adding 1 or 0, so a skin given back only in part would
    // differ from the whole count.
    const auto shown = [&] {
        int enabled = 0;
        for (const Ref<SkinnedMeshRenderer>& renderer : players[0]->meshController->MeshRenderers())
            enabled += renderer->IsEnabled();
        return enabled;
    };
    const int whole = shown();
    ASSERT_GT(whole, 0);
    const Ref<EffectBase> template_ = EffectLibrary::Find("Dematerialization");
    const auto source = BattleManager::EnvironmentImpactSource();
    // Added without the helper, because Add would step the game and let the effect start. Hiding
    // has to happen on creation, and DestroyEffect has to undo it with no step in between.
    const Ref<EffectBase> early = players[0]->effectReceiver->AddEffectFromPrefab(template_, source);
    EXPECT_EQ(shown(), 0) << "hidden from the moment it is made";
    early->DestroyEffect();
    EXPECT_EQ(shown(), whole) << "ended before it started, it gives the skin back";

    players[0]->effectReceiver->AddEffectFromPrefab(template_, source);
    // Two effects hide the same skin. Ending one must not show it while the other runs, so the
    // renderers come back only with the last of them.
    const Ref<EffectBase> second = players[0]->effectReceiver->AddEffectFromPrefab(template_, source);
    second->DestroyEffect();
    game.Step(0.02f);
    EXPECT_EQ(shown(), 0) << "the first still hides it";
    game.Step(1.2f);
    EXPECT_EQ(shown(), whole);
}

TEST_F(OnPlayers, APoisonMergedIntoAnotherRestartsItsLifeAndKeepsItsOneSlow) {
    // Counts by name, so speed modifiers from other sources do not disturb the comparison with the
    // number found before the first poison.
    const auto slows = [&] {
        return std::ranges::count(players[0]->movementController->ActorMoveForce()->SpeedModifiers, "poison",
                                  &SpeedModifier::name);
    };
    const auto free = slows();
    const Ref<EffectBase> first = Add(55, "Poison");
    EXPECT_EQ(slows(), free + 1);
    game.Step(3);
    Add(55, "Poison");
    EXPECT_EQ(players[0]->effectReceiver->Effects().size(), 1u) << "the second merged into the first";
    // The first poison is now 5.04 s old but only 2.02 s past the merge, so a life of four seconds
    // counted from its own start would be over. The last step brings it to 4.22 s past the merge,
    // and it ends.
    game.Step(2);
    EXPECT_TRUE(first) << "four seconds after the merge, not after its own start";
    EXPECT_EQ(slows(), free + 1);
    game.Step(2.2f);
    EXPECT_FALSE(first);
    EXPECT_EQ(slows(), free);
}

TEST_F(OnPlayers, TwoEnragesQuarterACooldownForGood) {
    const Ref<Spell> spell = Load<Spell>("spells/templates/ember_touch");
    ASSERT_TRUE(players[0]->GetActorComponent<Runeweave>()->CraftSpell(spell, 1));
    // The cooldown is read from the spell the controller holds after crafting, and its base value
    // is copied as a number before any effect touches it.
    const Ref<Spell> crafted = players[0]->GetActorComponent<SpellController>()->GetSpell(spell->impactDataId);
    ASSERT_TRUE(crafted);
    const float cooldown = crafted->reload->cooldown.baseValue;
    Add(55, "Enrage");
    Add(55, "Enrage");
    game.Step(1);
    EXPECT_TRUE(players[0]->effectReceiver->Effects().empty());
    // Each enrage halves the base value: 8 would become 4 and then 2. No effect is left on the
    // receiver by now, so the change outlives the effects that made it.
    EXPECT_FLOAT_EQ(crafted->reload->cooldown.baseValue, cooldown / 4);
}

TEST_F(OnPlayers, AStoneSkinHoldsItsBearerOnceAndASecondChangesNothing) {
    AllowError("[Effect Receiver]");
    const Ref<MovementController> movement = players[0]->movementController;
    const Ref<EffectBase> first = Add(55, "StoneSkin", 3);
    EXPECT_EQ(movement->actorMoveBlockers.size(), 1u);
    game.Step(1);
    Add(55, "StoneSkin", 3);
    EXPECT_EQ(players[0]->effectReceiver->Effects().size(), 1u);
    EXPECT_EQ(movement->actorMoveBlockers.size(), 1u) << "no second blocker";
    // The first skin is now 3.14 s old and over. Had the second, added at 1.02 s, restarted the
    // time, it would hold until 4.02 s and both checks below would fail. This is the opposite of
    // how poison merges.
    game.Step(2.1f);
    EXPECT_FALSE(first) << "nor a refreshed time";
    EXPECT_TRUE(movement->actorMoveBlockers.empty());
}

TEST_F(OnPlayers, AFireStormShieldKeepsItsBearerFromCastingAndInteractingWhileItLasts) {
    AllowError("[Effect Receiver]");
    const Ref<InteractionHandler> interaction = players[0]->GetActorComponent<InteractionHandler>();
    Add(55, "FireStormShield", 1);
    EXPECT_TRUE(interaction->IsInteractionBlocked());
    // Asks only for some blocker, whichever id the shield uses; the check after the end then needs
    // the list to be wholly empty.
    EXPECT_FALSE(CastBlockers(55).empty());
    game.Step(1.2f);
    EXPECT_FALSE(interaction->IsInteractionBlocked());
    EXPECT_TRUE(CastBlockers(55).empty());
}

TEST_F(OnPlayers, WithoutFriendlyFireAMatesHarmfulEffectIsDroppedAndAllElseArrives) {
    // 55 and 56 share a squad, 57 has one of its own and 58 is in none.
    players[0]->squadMember->CreateSquad();
    players[1]->squadMember->JoinToSquad(players[0]->squadMember->GetSquad());
    players[2]->squadMember->CreateSquad();
    game.Step(0.1f);
    // Without this alliance the rows that expect a mate to be spared would test nothing, so the
    // test stops here if it is not in place.
    ASSERT_TRUE(players[1]->squadMember->IsAlly(55));
    // These players have no owner in this test, so an effect that passes every filter is announced as unsendable.
    const auto passes = [&](int target, const char* effect) {
        // Compares the count before and after the call, so messages left by earlier cases do not
        // count as a pass.
        const int before = CountLogged("has no owner to take an effect");
        players[target - 55]->effectReceiver->ReceiveEffect(EffectLibrary::Find(effect), From(55));
        return CountLogged("has no owner to take an effect") > before;
    };
    const struct {
        int target;
        const char* effect;
        bool passes;
    } cases[] = {{56, "HitEffect", false}, {56, "Stun", false}, {56, "HealEffect", true}, {57, "HitEffect", true}};
    for (const auto& [target, effect, expected] : cases)
        EXPECT_EQ(passes(target, effect), expected) << effect << " on " << target;
    hub->squadManager->allowFriendlyFire.value = true;
    EXPECT_TRUE(passes(56, "HitEffect")) << "with friendly fire on, a mate is hit like anyone";
}

// These players have no owner here: an effect that passes the sender's filters is announced as unsendable, and
// immunity is what the owners' streams say.
TEST_F(OnPlayers, TheSenderDropsHarmToTheImmuneUnlessItPiercesAndAnythingToTheDead) {
    AllowError("[Effect Receiver]");
    const Ref<EffectReceiver> mate = players[1]->effectReceiver;
    // This peer does not own the player, so the call is refused and logged, and the modifier
    // grants nothing.
    mate->AddImmunityModifier(MakeShared<MoveForceBlocker>());
    EXPECT_FALSE(mate->IsImmunity()) << "only the owner grants immunity";
    EXPECT_EQ(CountLogged("Can't add immunity modifier to"), 1);
    Wire wire;
    // Hands the receiver its data directly, as if the owner's stream had brought it; immunity
    // follows from that data alone.
    mate->SetRegularData(&wire.Of({{0, {1}}}));
    ASSERT_TRUE(mate->IsImmunity());
    players[3]->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    game.Step(0.1f);

    // Shares the name of the library's HitEffect, so a failure message for either reads the same.
    // What sets it apart is ignoreEffectImmunity, which lets it through to the immune 56 where the
    // ordinary one is dropped.
    const Ref<EffectBase> piercing = game.Template(R"({"name": "HitEffect", "components": {"ImpactEffect":
        {"effectImpactType": "Negative", "impact": -10, "ignoreEffectImmunity": true}}})")
                                         ->FindComponent<EffectBase>();
    const auto sent = [&](int target, const Ref<EffectBase>& effect) {
        const int before = CountLogged("has no owner to take an effect");
        players[target - 55]->effectReceiver->ReceiveEffect(effect, From(57));
        return CountLogged("has no owner to take an effect") > before;
    };
    const struct {
        int target;
        Ref<EffectBase> effect;
        bool sent;
    } cases[] = {{56, EffectLibrary::Find("HitEffect"), false},
                 {56, EffectLibrary::Find("HealEffect"), true},
                 {56, piercing, true},
                 {58, EffectLibrary::Find("HealEffect"), false}};
    for (const auto& c : cases) EXPECT_EQ(sent(c.target, c.effect), c.sent) << c.effect->Name() << " to " << c.target;
}

TEST_F(OnPlayers, DeathEndsEveryEffectOldestFirstAndThenTheActorIsNoLongerATarget) {
    const Ref<EffectReceiver> own = players[0]->effectReceiver;
    // Five seconds each, while under a fifth of a second passes before the check, so none of them
    // can run out by itself and it is the death that removes them.
    for (const char* name : {"Haste", "Chill", "Stun"}) Add(55, name, 5);
    // Both events write into one list, which lets the test check that the loss of targetability
    // comes after the last removal.
    std::vector<std::string> order;
    const Subscription removed =
        own->OnEffectRemove.Add([&](Ref<EffectBase> effect) { order.push_back(effect->Name()); });
    const Subscription lost = own->LoseTargetableAbility.Add([&](Ref<EffectReceiver>) { order.push_back("lost"); });
    players[0]->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    game.Step(0.1f);
    EXPECT_THAT(order, testing::ElementsAre("Haste", "Chill", "Stun", "lost"));
    EXPECT_FALSE(own->CanBeTargeted());
    // The handlers hold a reference to the local list, which is gone before the fixture takes the
    // game down. They must be removed here, or a later event would write into a destroyed vector.
    own->OnEffectRemove.Remove(removed);
    own->LoseTargetableAbility.Remove(lost);
}

TEST_F(OnPlayers, AQueryLeavesOutItsCauserTheDeadAndAsAskedItsMatesWhileABoxKeepsTheDead) {
    players[3]->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    game.Step(0.1f);
    players[0]->squadMember->CreateSquad();
    players[1]->squadMember->JoinToSquad(players[0]->squadMember->GetSquad());
    players[2]->squadMember->CreateSquad();
    game.Step(0.1f);
    TargetFinderQuery query(MakeShared<ImpactOwner>(players[0]->Actor()));
    ASSERT_TRUE(SquadUtility::IsAlly(*players[1]->effectReceiver, 55));
    // By default the query takes in allies but neither the causer 55 nor the dead 58.
    EXPECT_EQ(Found(query), (std::set<int>{56, 57}));
    query.includeAllies = false;
    EXPECT_EQ(Found(query), (std::set<int>{57}));
    query.includeOwner = true;
    // From the centre at x = 4.5, the line to 55 at 0 runs through 56 at 3. Players count as
    // obstacles by default, so 55 stays hidden although includeOwner now admits it.
    EXPECT_EQ(Found(query), (std::set<int>{57})) << "the causer stands behind its mate";
    query.ignorePlayersAsObstacles = true;
    EXPECT_EQ(Found(query), (std::set<int>{55, 57}));
    // The same query as in the line before; only the shape differs, and with it 58 appears.
    EXPECT_EQ(Found(query, true), (std::set<int>{55, 57, 58})) << "a box finds the dead as well";

    const Ref<SceneObject> wall = game.Spawn(R"({"layer": "Environment", "components": {
        "BoxCollider": {"size": [0.3, 4, 4]}}})");
    // The wall stands at x = 5.5, between the centre at 4.5 and 57 at 6, while 56 at 3 is on the
    // other side. The query is a fresh one, so the defaults apply again: 56 is included and 55
    // left out.
    wall->GetTransform()->SetPosition(players[0]->GetTransform()->Position() + Vector3(5.5f, 1, 0));
    game.Step(0.02f);
    EXPECT_EQ(Found(TargetFinderQuery(MakeShared<ImpactOwner>(players[0]->Actor()))), (std::set<int>{56}))
        << "the wall hides the one behind it from the centre of the sphere";
}

} // namespace
} // namespace Torvane
