#include "ui/menus/main/LoginUi.h"

#include "engine/ui/widgets/InputField.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/modals/ModalManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "ui/menus/modals/ModalParameters.h"

namespace Torvane {

REGISTER(LoginUi);

namespace {

// What the player is told when the connection that the form opened ends before the main menu.
std::string WhyTheLoginFailed(NetworkBase::DisconnectionReasonCode reason) {
    switch (reason) {
        using enum NetworkBase::DisconnectionReasonCode;
    case IdleTimeOut: return "The game server does not answer. Check the connection and log in again!";
    case NotCompatibleNetworkApiVersion:
    case NotCompatibleBuildVersion: return "This version of the game is not the server's. Update the game to play!";
    default: return "The game server ended the connection. Log in again!";
    }
}

} // namespace

void LoginUi::Describe(Fields& f) {
    f("userEmailText", userEmailText);
    f("passwordText", passwordText);
}

void LoginUi::DescribeOperations(Operations& op) {
    op("SetUserEmail", &LoginUi::SetUserEmail);
    op("SetUserPass", &LoginUi::SetUserPass);
    op("Login", &LoginUi::Login);
    op("ExitGame", &LoginUi::ExitGame);
}

void LoginUi::WhenCreated() {
    networkManager = GameNetwork();
    userEmailText->SetText(GameData::Current()->User().email);
    // The stored password is never shown.
    passwordText->SetText("");
    networkManager->masterServerClient->OnDisconnect.Add(this, [](NetworkBase::DisconnectionReasonCode reason) {
        GameModals()->CreateModal(MakeShared<InfoModalParameters>("Info", WhyTheLoginFailed(reason)));
    });
}

void LoginUi::WhenDestroyed() {
    if (networkManager) networkManager->masterServerClient->OnDisconnect.RemoveAll(this);
}

void LoginUi::SetUserEmail(const std::string& email) { GameData::Current()->User().email = email; }

void LoginUi::SetUserPass(const std::string& password) { GameData::Current()->User().password = password; }

void LoginUi::Login(bool) {
    networkManager->ConnectToMasterServer();
    SetUserEmail(userEmailText->Text());
    SetUserPass(passwordText->Text());
}

void LoginUi::ExitGame() { GameManager::instance->ExitGame(); }

} // namespace Torvane
