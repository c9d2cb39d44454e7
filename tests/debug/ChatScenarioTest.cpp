#include "debug/network/ChatMessagesHandler.h"
#include "engine/ui/graphics/Label.h"
#include "support/InstanceScenario.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Three players of a room, each with the testers' chat: what the third says reaches the other two under his id, and
// comes back to nobody.
TEST(ChatScenario, WhatAPlayerSaysReachesTheOthersUnderHisId) {
    InstanceScenario scenario;
    const auto player = [&](const std::string& name) {
        // The third joins last, so that his id in the room is 3.
        scenario.Client(name, {.joins = name != "third"}, [&, name](ScenarioClient& client) {
            if (name == "third") {
                scenario.Await("first ready");
                scenario.Await("second ready");
                client.Connect();
                client.EnterRoom();
            }
            const Ref<ChatMessagesHandler> chat =
                Instantiate(Load<SceneObject>("debug/chat_panel"))->FindComponent<ChatMessagesHandler>();
            client.Frames(0.2);
            scenario.Signal(name + " ready", std::to_string(client.PlayerNetId()));
            if (name == "third") {
                chat->SendChatMessage("hello");
                EXPECT_EQ(chat->textOutput->Text(), "I say: hello\n");
                scenario.Signal("said", std::to_string(client.PlayerNetId()));
                client.Frames(1);
                EXPECT_EQ(chat->messages.size(), 1u) << "the sender hears himself only once";
            } else {
                const std::string id = scenario.Await("said");
                const std::string line = id + " say: hello";
                client.Until([&] { return !chat->messages.empty(); });
                EXPECT_EQ(chat->textOutput->Text(), line + "\n");
                EXPECT_EQ(id, "3");
            }
            scenario.Meet("done");
        });
    };
    player("first");
    player("second");
    player("third");
    scenario.Run();
}

} // namespace
} // namespace Torvane
