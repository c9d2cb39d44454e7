/*
 * Checks how an actor entity finds and remembers its parts, and from which moment its answer to
 * being a bot is final, on objects spawned from short descriptions.
 */
#include "actors/ActorEntity.h"
#include "actors/boost/BoostController.h"
#include "combat/health/Health.h"
#include "engine/physics/colliders/Collider.h"
#include "foundation/ids/CustomParameters.h"
#include "net/replication/objects/NetworkView.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Actors : testing::Test {
    TestWorld world;
    Ref<SceneObject> actor =
        world.Spawn(R"({"components": {"NetworkView": {}, "ActorEntity": {}, "Health": {}, "BoxCollider": {}}})");
    Ref<ActorEntity> entity = actor->FindComponent<ActorEntity>();
};

TEST_F(Actors, APartIsFoundByEitherFormAndAMissIsRemembered) {
    const Ref<Health> health = entity->GetActorComponent<Health>();
    ASSERT_TRUE(health);
    Ref<ActorComponent> byType;
    EXPECT_TRUE(entity->TryGetActorComponent(ActorComponentType::Of<Health>(), byType));
    // Both forms must lead to the same object, so the typed result is converted to the base
    // reference before the comparison.
    EXPECT_EQ(byType, Ref<ActorComponent>(health.Get()));
    // The fixture does carry a BoxCollider, so this miss is due to the type and not to an absent
    // component.
    EXPECT_FALSE(entity->GetActorComponent(ActorComponentType::Of<Collider>())) << "a collider is no part";

    // This question is what stores the miss. Without it, the controller added next would be looked
    // up for the first time.
    EXPECT_FALSE(entity->ContainActorComponent<BoostController>());
    actor->AddComponent<BoostController>();
    EXPECT_FALSE(entity->GetActorComponent<BoostController>()) << "the cache is never invalidated";
}

// Asked before the network has initialised the object, the answer waits for its spawn parameters; once it has, no
// later change of them makes a human a bot.
TEST_F(Actors, TheBotFlagIsReadOnceTheSpawnParametersAreThere) {
    const Ref<NetworkView> view = actor->FindComponent<NetworkView>();
    view->SetNetId(12);
    EXPECT_FALSE(entity->IsBot());
    view->CallNetworkObjectInstantiatedCallbacks();
    EXPECT_FALSE(entity->IsBot());
    view->SetCustomParameters({{ByteKey(ActorSpawnParameter::IsBot), true}});
    // The answer given after the callbacks was false and has become final, although the parameter
    // now says true.
    EXPECT_FALSE(entity->IsBot());

    const Ref<SceneObject> bot = world.Spawn(R"({"components": {"NetworkView": {}, "ActorEntity": {}}})");
    // Asked too early, this false must not be kept, or the parameters set next would go unnoticed.
    EXPECT_FALSE(bot->FindComponent<ActorEntity>()->IsBot());
    bot->FindComponent<NetworkView>()->SetCustomParameters({{ByteKey(ActorSpawnParameter::IsBot), true}});
    EXPECT_TRUE(bot->FindComponent<ActorEntity>()->IsBot());
}

} // namespace
} // namespace Torvane
