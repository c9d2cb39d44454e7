#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Torvane {

class InputField;
class NetworkManager;

// The login form: it connects to the master server. E-mail and password stay in memory, and are never sent. Why a
// login came to nothing is told by the hub's `ConnectionNotice`.
class LoginUi : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SetUserEmail(const std::string& email);
    void SetUserPass(const std::string& password);
    void Login(bool isDebug);
    void ExitGame();

private:
    void WhenCreated() override;

    Ref<InputField> userEmailText, passwordText;
    Ref<NetworkManager> networkManager;
};

} // namespace Torvane
