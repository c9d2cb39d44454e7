/*
 * Keeps a short list of chat lines and shows it in a label. Received and typed messages both
 * append one line and then call `UpdateTextOutput`, which trims the list and rebuilds the whole
 * text. The session is looked up at each use, so without one the chat still shows what is typed
 * but sends nothing.
 */
#include "debug/network/ChatMessagesHandler.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/InputField.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/protocol/EventKey.h"

namespace Torvane {

REGISTER(ChatMessagesHandler);

namespace {

// The network manager's session, which is the one there is.
Ref<NetworkApi::InstanceServerClient> ChatSession() { return NetworkApi::InstanceServerClient::Instance(); }

} // namespace

void ChatMessagesHandler::Describe(Fields& f) {
    f("textOutput", textOutput);
    f("textInput", textInput);
    f("maxMessagesCount", maxMessagesCount);
}

void ChatMessagesHandler::DescribeOperations(Operations& op) {
    op("SendChatMessage", &ChatMessagesHandler::SendChatMessage);
}

void ChatMessagesHandler::WhenStarted() {
    if (const Ref<NetworkApi::InstanceServerClient> session = ChatSession())
        session->OnChatMessageReceived.Add(this, &ChatMessagesHandler::OnChatMessageReceived);
}

void ChatMessagesHandler::WhenDestroyed() {
    // The subscription is bound to this object, so it has to go before the object does.
    if (const Ref<NetworkApi::InstanceServerClient> session = ChatSession())
        session->OnChatMessageReceived.RemoveAll(this);
}

void ChatMessagesHandler::OnChatMessageReceived(const EventDictionary& parameters) {
    using NetworkBase::EventKey;
    const TaggedValue* text = parameters.Find(EventKey::ChatText);
    const TaggedValue* sender = parameters.Find(EventKey::PlayerId);
    // What came from the room is only trusted as far as it is of the expected kinds.
    if (!text || !text->Is<std::string>() || !sender || !sender->Is<int>()) {
        Log::Warning("[Chat] A chat message without its text or sender is dropped");
        return;
    }
    // A text "hi" from player 7 is listed as "7 say: hi".
    messages.push_back(std::to_string(sender->As<int>()) + " say: " + text->As<std::string>());
    UpdateTextOutput();
}

void ChatMessagesHandler::SendChatMessage(std::string message) {
    // The line is listed before it is sent and does not wait for an answer. `message` is a copy of
    // its own, so clearing the input field below cannot empty what is sent.
    messages.push_back("I say: " + message);
    UpdateTextOutput();
    if (textInput) textInput->SetText("");
    if (const Ref<NetworkApi::InstanceServerClient> session = ChatSession()) session->SendChatMesage(message);
}

void ChatMessagesHandler::UpdateTextOutput() {
    // Removes one line at most, which is enough because both callers add exactly one: at a maximum
    // of 5, the sixth message pushes out the oldest. Code that adds several lines at once would
    // have to call this after each.
    if (int(messages.size()) > maxMessagesCount) messages.erase(messages.begin());
    std::string text;
    for (const std::string& message : messages) text += message + "\n";
    // Players' texts are shown as they were typed, never read as markup.
    if (textOutput) textOutput->SetPlainText(text);
}

} // namespace Torvane
