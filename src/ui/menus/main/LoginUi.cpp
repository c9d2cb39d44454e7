/*
 * Fills the login form from the current user data, and on login starts the master server
 * connection and stores what the fields hold. The setters are also registered as operations, so
 * they can be called by name with a field's text.
 */
#include "ui/menus/main/LoginUi.h"

#include "engine/ui/widgets/InputField.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/online/NetworkManager.h"

namespace Torvane {

REGISTER(LoginUi);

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
}

// Changes the user data in memory only; `Login` is what saves the preferences.
void LoginUi::SetUserEmail(const std::string& email) { GameData::Current()->User().email = email; }

void LoginUi::SetUserPass(const std::string& password) { GameData::Current()->User().password = password; }

// The argument is ignored; the operation does the same for either value.
void LoginUi::Login(bool) {
    networkManager->ConnectToMasterServer();
    SetUserEmail(userEmailText->Text());
    SetUserPass(passwordText->Text());
    // The next start's form holds the e-mail that the player signed in with.
    GameData::Current()->SavePreferences();
}

void LoginUi::ExitGame() { GameManager::instance->ExitGame(); }

} // namespace Torvane
