#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane {

struct UserMoney {
    int usd = 0, uah = 0;
};

// The local user. The login is the player's nickname.
struct UserAccount {
    std::string login, email, password, avatar_path;
    int session_id = 0;
    std::string hash;
    std::vector<uint8_t> key;
    UserMoney money;

    // Login, e-mail and password, the last enciphered, in the preferences.
    void SaveCache() const;
    void LoadCache();
};

} // namespace Torvane
