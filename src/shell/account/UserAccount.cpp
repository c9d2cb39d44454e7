/*
 * Carries the login, e-mail and password of the local user between runs; the other fields are not
 * stored.
 */
#include "shell/account/UserAccount.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SecretStore.h"
#include "foundation/PreferenceKeys.h"

namespace Torvane {

void UserAccount::SaveCache() const {
    Preferences::SetString(PreferenceKeys::UserNickname, login);
    Preferences::SetString(PreferenceKeys::UserEmail, email);
    // An empty password skips Protect. One that Protect cannot encipher is stored as empty text,
    // not in the clear.
    Preferences::SetString(PreferenceKeys::Password,
                           password.empty() ? "" : SecretStore::Protect(password).value_or(""));
}

void UserAccount::LoadCache() {
    login = Preferences::GetString(PreferenceKeys::UserNickname);
    email = Preferences::GetString(PreferenceKeys::UserEmail);
    // If Reveal yields nothing the password is left empty, and the name and e-mail still count.
    password = SecretStore::Reveal(Preferences::GetString(PreferenceKeys::Password)).value_or("");
    Log::Info("[UserAccount] Local cache loaded: name {0}", login);
}

} // namespace Torvane
