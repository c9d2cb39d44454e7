/*
 * Checks how a network view runs remote calls and numbers its listeners, without a server. Call
 * builds the record that a room would hand over, ExecuteRpc finds the method by its name and
 * checks the arguments, and the CallProbe components keep what reached them. Objects come from a
 * template or from inline JSON where a test needs a certain layout of components and children.
 */
#include "net/replication/objects/NetworkView.h"

#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/records/RpcData.h"
#include "support/CallProbe.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using testing::ElementsAre;

// The world is declared first, so it is there before the session is instantiated and outlives it.
struct Views : testing::Test {
    // A call from player 4, as the room would hand it over.
    static NetworkBase::RpcData Call(std::string method, TaggedList parameters) {
        return {.ownerNetId = 4,
                .targetNetworkObjectNetId = 1001,
                .methodName = std::move(method),
                .parameters = std::move(parameters)};
    }

    TestWorld world;
    Ref<InstanceServerClient> session = Instantiate(Load<InstanceServerClient>("network/session"));
};

// A call that does not fit is logged and dropped: the view neither throws nor runs the method with
// part of its arguments.
TEST_F(Views, RunACallWithItsSenderOnlyIfItsArgumentsFitTheMethod) {
    const Ref<NetworkView> view = Instantiate(Load<NetworkView>("net/objects/mover"));
    const Ref<CallProbe> probe = view->FindComponent<CallProbe>();
    view->ExecuteRpc(Call("RpcNote", {"hello"}));
    view->ExecuteRpc(Call("RpcPoint", {TaggedList{1.f, 2.f, 3.f}, 2}));
    EXPECT_THAT(probe->calls, ElementsAre(CallProbe::Call{"hello", 4, false}));
    EXPECT_THAT(probe->points, ElementsAre(Vector3(1, 2, 3), Vector3(1, 2, 3)));

    // In turn: no argument, one too many, a number for a text, a point of two coordinates, and a
    // point with an infinite one.
    const TaggedList misfits[] = {{},
                                  {"a", "b"},
                                  {12},
                                  {TaggedList{1.f, 2.f}, 1},
                                  {TaggedList{1.f, 2.f, std::numeric_limits<float>::infinity()}, 1}};
    ExpectError("failed");
    // A second argument of type int marks a call for RpcPoint, so the last two go there and the
    // first three to RpcNote. The size is tested first, as the empty list has no element 1.
    for (const TaggedList& arguments : misfits)
        view->ExecuteRpc(Call(arguments.size() == 2 && arguments[1].Is<int>() ? "RpcPoint" : "RpcNote", arguments));
    // Still the one note and the two points of the good calls above.
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->points.size(), 2u);
    EXPECT_EQ(CountLogged("failed"), int(std::size(misfits)));
}

// The second CallProbe on the object is logged as a duplicate when it spawns. The one on Arm is
// not, since a view leaves the methods of child objects out of its cache.
TEST_F(Views, ReachOnlyTheFirstMethodOfANameOnTheirOwnObject) {
    const Ref<SceneObject> object = world.Spawn(R"({"components": {"NetworkView": {}, "CallProbe": {},
        "CallProbe#second": {}}, "children": {"Arm": {"components": {"CallProbe": {}}}}})");
    EXPECT_EQ(CountLogged("Method with name RpcNote in CallProbe is already cached"), 1);
    object->FindComponent<NetworkView>()->ExecuteRpc(Call("RpcNote", {"x"}));
    const std::vector<Ref<CallProbe>> probes = object->FindAllInChildren<CallProbe>();
    ASSERT_EQ(probes.size(), 3u);
    // The object's own first probe leads the list; the second one and Arm's have heard nothing.
    EXPECT_EQ(probes[0]->calls.size(), 1u);
    EXPECT_TRUE(probes[1]->calls.empty() && probes[2]->calls.empty());
    object->FindComponent<NetworkView>()->ExecuteRpc(Call("RpcLost", {}));
    EXPECT_EQ(CountLogged("Rpc RpcLost not found in cache. Can't execute!"), 1);
}

// The two listeners of the template get 0 and 1 in the order of the list, so Leg, added later,
// gets 2.
TEST_F(Views, NumberTheirListenersInOrderAndRefuseOneTwice) {
    const Ref<SceneObject> object = world.Spawn(R"({"components": {"NetworkView": {"listeners": [":CallProbe",
        "Arm:CallProbe"]}, "CallProbe": {}}, "children": {"Arm": {"components": {"CallProbe": {}}},
        "Leg": {"components": {"CallProbe": {}}}}})");
    const Ref<NetworkView> view = object->FindComponent<NetworkView>();
    const Ref<CallProbe> leg = object->Child("Leg")->FindComponent<CallProbe>();
    view->AddListener(leg);
    EXPECT_EQ(view->FindListener(2), leg);
    ExpectError("is already listen!");
    view->AddListener(object->FindComponent<CallProbe>());
    EXPECT_EQ(view->FindListener(0), object->FindComponent<CallProbe>());
    // Had the refused listener been added again, it would be found here as number 3.
    EXPECT_EQ(view->FindListener(3), nullptr);
}

} // namespace
} // namespace Torvane
