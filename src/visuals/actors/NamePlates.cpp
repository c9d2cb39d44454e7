/*
 * Colours a player's floating name by squad and hides it with distance. The colouring waits for
 * the local player to spawn, since ally and enemy are judged from his side, and then repeats on
 * squad changes. The distance check runs from the updater at intervals and switches the label on
 * or off, leaving its text and colour alone.
 */
#include "visuals/actors/NamePlates.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(PlayerNameColor);
REGISTER(PlayerNameDistanceChecker);

void PlayerNameColor::Describe(Fields& f) {
    f("nameText", nameText);
    f("allyColorHex", allyColorHex);
    f("enemyColorHex", enemyColorHex);
}

// A colour text that does not parse gives white, so that the name still reads.
void PlayerNameColor::WhenStarted() {
    allyColor = ParseColor(allyColorHex.value).value_or(Colors::White);
    enemyColor = ParseColor(enemyColorHex.value).value_or(Colors::White);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PlayerNameColor::OnLocalPlayerSpawned);
}

void PlayerNameColor::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    // Stops waiting first, so that a later spawn does not add the squad handlers again.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PlayerNameColor::OnLocalPlayerSpawned);
    localPlayer = player;
    // The plate belongs to the player found among its parents, who may be the local player
    // himself.
    currentPlayer = FindInParents<PlayerController>();
    // A nickname is whatever its player typed: shown as it stands, never read as markup.
    if (nameText && currentPlayer) nameText->SetPlainText(currentPlayer->nickName);
    if (const Ref<SquadManager> squads = MatchSquads()) {
        squads->SquadMemberJoined.Add(this, &PlayerNameColor::OnSquadsChanged);
        squads->SquadMemberLeaved.Add(this, &PlayerNameColor::OnSquadsChanged);
    }
    // Comes after both players are set, because DetermineColor does nothing while either is
    // missing.
    DetermineColor();
}

void PlayerNameColor::WhenDestroyed() {
    // The plate may go before the local player has spawned, so the wait is ended here too.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PlayerNameColor::OnLocalPlayerSpawned);
    if (const Ref<SquadManager> squads = MatchSquads()) {
        squads->SquadMemberJoined.Remove(this, &PlayerNameColor::OnSquadsChanged);
        squads->SquadMemberLeaved.Remove(this, &PlayerNameColor::OnSquadsChanged);
    }
}

void PlayerNameColor::DetermineColor() {
    if (!localPlayer || !currentPlayer || !nameText) return;
    nameText->color = SquadUtility::IsAlly(*localPlayer, *currentPlayer) ? allyColor : enemyColor;
}

void PlayerNameDistanceChecker::Describe(Fields& f) {
    f("enableDistance", enableDistance);
    f("nameText", nameText);
    f("checkInterval", checkInterval);
}

// Counts from the start, so the first look comes one whole interval later.
void PlayerNameDistanceChecker::WhenStarted() { lastTime = Time::Now(); }

// A dedicated instance shows no names, and has no local player to measure from.
bool PlayerNameDistanceChecker::IsDrivenHere() const { return !ServerMode::IsDedicatedServer(); }

void PlayerNameDistanceChecker::UpdateComponent() {
    if (ServerMode::IsDedicatedServer() || Time::Now() <= lastTime + checkInterval) return;
    // Set before the checks below, so a missing local player is also looked for once per interval
    // and not each frame. With an interval of 1 and a last look at 5.0, the next comes after 6.0.
    lastTime = Time::Now();
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (!local || !nameText) return;
    // The limit itself is outside: at a distance of exactly 10 with the default setting, the name
    // is hidden.
    nameText->SetEnabled(Distance(local->GetTransform()->Position(), GetTransform()->Position()) < enableDistance);
}

} // namespace Torvane
