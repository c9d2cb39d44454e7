/*
 * Checks the object pools and the scene containers that a BattleManager holds, with a tiny prefab
 * written as text. The pools are filled from the library in GameData, so the fixture adds the
 * content, loads and initialises the library, and only then creates the battle hub. The tests take
 * instances out, give them back and watch which ones return.
 */
#include "foundation/components/PoolableObject.h"
#include "shell/BattleManager.h"
#include "shell/pools/ContainerManager.h"
#include "shell/pools/ObjectsPoolManager.h"
#include "shell/pools/PoolableObjectsLibrary.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The least that a pool can hold.
class PooledSpark : public PoolableObject {};
// Registration lets the content text below name this class as a component.
REGISTER(PooledSpark);

struct Pools : testing::Test {
    Pools() {
        game.GetContent().AddText("spark", R"({"components": {"PooledSpark": {}}})");
        // "@spark" refers to the prefab added above, so both texts must be in place before the
        // library is loaded.
        game.GetContent().AddText("pooled", R"({"$type": "PoolableObjectsLibrary", "poolableObjects": ["@spark"]})");
        GameData::Current()->poolableObjectsLibrary = Load<PoolableObjectsLibrary>("pooled");
        GameData::Current()->poolableObjectsLibrary->Init();
        prefab = Load<PoolableObject>("spark");
        battle = Instantiate(Load<BattleManager>("shell/battle_hub"));
        game.Step(0.02f);
    }

    // Members are destroyed in reverse order, so the references below are released before the game
    // goes.
    TestGame game;
    Ref<BattleManager> battle;
    Ref<PoolableObject> prefab;
};

TEST_F(Pools, MakeFiveAheadAndOneMoreWhenTheyRunOut) {
    // Any pooled instance leads to the parent that holds them all.
    const Ref<SceneObject> parent = SceneObject::FindAllInScenes<PoolableObject>().at(0)->Host()->Parent();
    EXPECT_EQ(parent->Name(), "PoolableObjectsParent");
    std::vector<Ref<PoolableObject>> taken;
    // The pool starts with five, so the sixth request, with i = 5, has to make a new instance. It
    // joins the same parent, giving six children, and stands at x = 5.
    for (int i = 0; i < 6; ++i)
        taken.push_back(battle->objectsPoolManager->InstantiateObject(prefab, Vector3(float(i), 0, 0), Quaternion()));
    EXPECT_EQ(parent->Children().size(), 6u);
    EXPECT_EQ(taken[5]->Name(), "spark");
    EXPECT_TRUE(taken[5]->IsEnabled());
    EXPECT_FLOAT_EQ(taken[5]->GetTransform()->Position().x, 5);
}

TEST_F(Pools, GiveBackTheOldestIdleInstanceFirst) {
    const Ref<ObjectsPoolManager> pools = battle->objectsPoolManager;
    std::vector<Ref<PoolableObject>> taken;
    // Taking all five empties the pool, so the instances stored below are the only idle ones.
    // Number 3 goes back before number 1 and comes out before it: the pool is a queue, not a
    // stack.
    for (int i = 0; i < 5; ++i) taken.push_back(pools->GetPoolableObject("spark"));
    pools->StoreObject(taken[3]);
    pools->StoreObject(taken[1]);
    EXPECT_FALSE(taken[3]->IsEnabled());
    EXPECT_EQ(pools->GetPoolableObject("spark"), taken[3]);
    EXPECT_EQ(pools->GetPoolableObject("spark"), taken[1]);

    ExpectError("No object with such name ember");
    // An unknown name gives an empty reference and an error, and no pool is made for it.
    EXPECT_FALSE(pools->GetPoolableObject("ember"));
}

TEST_F(Pools, ContainersAreMadeOnceForEachKindAndAgainWhenTheyGo) {
    const Ref<ContainerManager> containers = battle->containerManager;
    EXPECT_FALSE(containers->GetOrCreateContainer(ContainerType::None));
    const Ref<SceneObject> items = containers->GetOrCreateContainer(ContainerType::Item);
    EXPECT_EQ(items->Name(), "Item container");
    EXPECT_EQ(containers->GetOrCreateContainer(ContainerType::Item), items);
    // The container is destroyed behind the manager's back. The manager must notice that and make
    // a new one, not hand out the dead one.
    items->DestroyNow();
    const Ref<SceneObject> again = containers->GetOrCreateContainer(ContainerType::Item);
    EXPECT_TRUE(again && again != items);
}

} // namespace
} // namespace Torvane
