#pragma once

#include <string>

namespace Torvane {

struct UserAccount;

// Canned replies of the account service, as JSON.
namespace AccountServerEmulator {

// The shipped settings document.
std::string LoadRemoteSettings();

std::string LogIn(const UserAccount& user);
std::string GetUser(const UserAccount& user);
std::string SuccessRequest();

} // namespace AccountServerEmulator

} // namespace Torvane
