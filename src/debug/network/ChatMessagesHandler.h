#pragma once

#include "engine/scene/Component.h"
#include "net/transport/serialization/TaggedValue.h"

#include <string>
#include <vector>

namespace Torvane {

class InputField;
class Label;

// A small chat of the instance room, for trying its chat message: the last messages in a label, and a field to type
// in. It belongs to a test scene, and answers in any mode.
class ChatMessagesHandler : public Component {
public:
    Ref<Label> textOutput;
    Ref<InputField> textInput;
    int maxMessagesCount = 5;
    // Oldest first.
    std::vector<std::string> messages;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SendChatMessage(std::string message);
    void OnChatMessageReceived(const EventDictionary& parameters);
    void UpdateTextOutput();

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
};

} // namespace Torvane
