/*
 * Builds the squad panels: the list where squads are created and joined, the rows with squad
 * mates' names and health, and the marks that follow mates on the screen. SquadCoreHud adds a
 * SquadCoreHudContainer for each squad announced, and that container adds a name for each member.
 * SquadMemberView makes the health rows when a squad that holds the local player gains a member,
 * and connects the mate's SquadMemberIndicator. The indicator announces the mate through static
 * events, from which SquadMemberIndicatorDrawing creates and destroys the marks. Destroying a row
 * runs the same path backwards, so the row, the mark and the mate's hidden name text are undone
 * together.
 */
#include "ui/hud/squads/SquadPanels.h"

#include "actors/player/PlayerController.h"
#include "actors/player/PlayerSettings.h"
#include "combat/health/Health.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/NetworkPlayer.h"
#include "ui/hud/health/HealthViews.h"

#include <algorithm>
#include <vector>

namespace Torvane {

REGISTER(SquadCoreHudPlayerNameText);
REGISTER(SquadCoreHudContainer);
REGISTER(SquadCoreHud);
REGISTER(SquadLocalPlayerColorIcon);
REGISTER(SquadMemberContainerUi);
REGISTER(SquadMemberView);
REGISTER(SquadMemberIndicator);
REGISTER(SquadMemberIndicatorFollowing);
REGISTER(SquadMemberIndicatorDrawing);

namespace {

constexpr Color LocalNameColor{1, 0.92156863f, 0.015686275f, 1};

// Null while there is no squad manager or it knows no local member, so callers test the result and
// ask again on each event.
Ref<SquadMember> LocalMember() {
    const Ref<SquadManager> squads = MatchSquads();
    return squads ? squads->LocalPlayerSquadMember() : nullptr;
}

void SetButtonShown(const Ref<Button>& button, bool shown) {
    if (button) button->Host()->SetActive(shown);
}

// Falls back to 0 without a squad manager. Any squad then counts as full, so the container hides
// its join button and never shows it again.
uint8_t MembersLimit() { return MatchSquads() ? MatchSquads()->configs.squadMembersLimit : 0; }

} // namespace

void SquadCoreHudPlayerNameText::Describe(Fields& f) { f("textComponent", textComponent); }

// The controller's nickname comes first, then the nickname of the network owner; with neither the
// text is empty. The view then listens to its member and removes itself when that member leaves,
// so the container never has to look for it.
void SquadCoreHudPlayerNameText::Init(Ref<SquadMember> member) {
    squadMember = member;
    if (!member) return;
    std::string name;
    if (const Ref<BaseController> controller = member->FindComponent<BaseController>())
        name = controller->nickName;
    else if (const Ref<NetworkView> view = member->FindComponent<NetworkView>(); view && view->Owner())
        name = view->Owner()->Nickname();
    // A nickname is what its player typed, shown as it is.
    if (textComponent) {
        const Ref<SquadMember> local = LocalMember();
        if (local && local->NetId() == member->NetId())
            textComponent->SetText(DebugUtils::AddColorTag(RichText::Escape(name), LocalNameColor));
        else
            textComponent->SetPlainText(name);
    }
    member->SquadLeaved.Add(this, &SquadCoreHudPlayerNameText::OnLeft);
}

// Unsubscribes and destroys the whole row object. WhenDestroyed covers the other case, where the
// row goes while the member is still in the squad.
void SquadCoreHudPlayerNameText::OnLeft(Ref<Squad>, Ref<SquadMember>) {
    if (squadMember) squadMember->SquadLeaved.Remove(this, &SquadCoreHudPlayerNameText::OnLeft);
    Host()->Destroy();
}

void SquadCoreHudPlayerNameText::WhenDestroyed() {
    if (squadMember) squadMember->SquadLeaved.Remove(this, &SquadCoreHudPlayerNameText::OnLeft);
}

void SquadCoreHudContainer::Describe(Fields& f) {
    f("squadTitleText", squadTitleText);
    f("squadMembersCountText", squadMembersCountText);
    f("squadJoinButton", squadJoinButton);
    f("confirmButton", confirmButton);
    f("squadMembersGrid", squadMembersGrid);
    f("squadCoreHudPlayerNamePref", squadCoreHudPlayerNamePref);
}

void SquadCoreHudContainer::DescribeOperations(Operations& op) {
    op("PressButtonJoin", &SquadCoreHudContainer::PressButtonJoin);
    op("PressConfirmButton", &SquadCoreHudContainer::PressConfirmButton);
}

void SquadCoreHudContainer::WhenStarted() { SetButtonShown(confirmButton, false); }

// Members who are already in the squad are passed through OnMemberJoined, so they get their names
// and the join button its state in the same way as later arrivals. A null squad subscribes to
// nothing.
void SquadCoreHudContainer::Init(Ref<Squad> squad) {
    currentSquad = squad;
    if (!squad) return;
    if (squadTitleText) squadTitleText->SetText(FormatText("Squad {0}", int(squad->Id())));
    RefreshCount();
    if (const Ref<SquadManager> squads = MatchSquads())
        squads->SquadRemoved.Add(this, &SquadCoreHudContainer::OnSquadRemoved);
    squad->MemberJoined.Add(this, &SquadCoreHudContainer::OnMemberJoined);
    squad->MemberLeaved.Add(this, &SquadCoreHudContainer::OnMemberLeft);
    // Walks a copy of the list, so a change to the squad's own list during the calls cannot
    // invalidate the loop.
    for (const Ref<SquadMember>& member : std::vector(squad->membersList)) OnMemberJoined(squad, member);
}

void SquadCoreHudContainer::RefreshCount() {
    // Shows members against the limit, as in 2/4. The limit is a uint8_t, so it is widened to int
    // to be formatted as a number and not as a character.
    if (squadMembersCountText && currentSquad)
        squadMembersCountText->SetText(FormatText("{0}/{1}", int(currentSquad->Members().size()), int(MembersLimit())));
}

void SquadCoreHudContainer::OnMemberJoined(Ref<Squad> squad, Ref<SquadMember> member) {
    // Once the match has started the list is no longer kept up to date for joins: no name is
    // added, and the count and buttons stay as they are.
    if (MatchStarted()) return;
    if (!squad || !currentSquad || squad->Id() != currentSquad->Id()) return;
    RefreshCount();
    if (squadCoreHudPlayerNamePref && squadMembersGrid)
        Instantiate(squadCoreHudPlayerNamePref, squadMembersGrid->Host())->Init(member);
    const Ref<SquadMember> local = LocalMember();
    // Joining is offered only while there is room and the local player is outside. With a limit of
    // 4, the fourth member hides the button, and so does the local player's own arrival in a squad
    // of any size.
    if (squad->Members().size() >= MembersLimit() || (local && squad->Members().contains(local)))
        SetButtonShown(squadJoinButton, false);
}

// Only the count and buttons are handled here, as the leaver's name row destroys itself through
// SquadLeaved. The join button returns when there is room and the local player is not a member:
// with a limit of 4, a drop from 4 to 3 brings it back for an outsider but not for someone still
// inside.
void SquadCoreHudContainer::OnMemberLeft(Ref<Squad> squad, Ref<SquadMember>) {
    if (!squad || !currentSquad || squad->Id() != currentSquad->Id()) return;
    RefreshCount();
    const Ref<SquadMember> local = LocalMember();
    if (squad->Members().size() < MembersLimit() && !(local && squad->Members().contains(local))) {
        SetButtonShown(squadJoinButton, true);
        SetButtonShown(confirmButton, false);
    }
}

// The manager reports the removal of any squad, so the ids are compared before this container
// destroys itself.
void SquadCoreHudContainer::OnSquadRemoved(Ref<Squad> squad) {
    if (squad && currentSquad && squad->Id() == currentSquad->Id()) Host()->Destroy();
}

void SquadCoreHudContainer::PressButtonJoin() {
    const Ref<SquadMember> local = LocalMember();
    // A player alone in this squad who left it to join it again would empty it, and it would be gone.
    if (!local || !currentSquad || local->GetSquad() == currentSquad) return;
    // The old squad is left before the new one is joined, so the player is not asked into a second
    // squad while still in the first.
    if (local->IsInSquad()) local->LeaveSquad();
    local->JoinToSquad(currentSquad);
}

// The manager's event is removed before the test for currentSquad because it does not depend on
// the squad. Without a squad, Init subscribed to nothing, so there is nothing more to undo.
void SquadCoreHudContainer::WhenDestroyed() {
    if (const Ref<SquadManager> squads = MatchSquads())
        squads->SquadRemoved.Remove(this, &SquadCoreHudContainer::OnSquadRemoved);
    if (!currentSquad) return;
    currentSquad->MemberJoined.Remove(this, &SquadCoreHudContainer::OnMemberJoined);
    currentSquad->MemberLeaved.Remove(this, &SquadCoreHudContainer::OnMemberLeft);
}

void SquadCoreHud::Describe(Fields& f) {
    f("contentRectTransform", contentRectTransform);
    f("backgroundRectTransform", backgroundRectTransform);
    f("squadCoreHudContainerPref", squadCoreHudContainerPref);
    f("displayButton", displayButton);
    f("createSquadButton", createSquadButton);
    f("closeSquadHudButton", closeSquadHudButton);
    f("display", display);
}

void SquadCoreHud::DescribeOperations(Operations& op) {
    op("CreateSquad", &SquadCoreHud::CreateSquad);
    op("Display", &SquadCoreHud::Display);
}

// Confirm is a static event of SquadCoreHudContainer, so a confirmation in any container reaches
// this panel and toggles it.
void SquadCoreHud::WhenCreated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.WaitEvent(this, &SquadCoreHud::Hide);
    if (const Ref<SquadManager> squads = MatchSquads()) squads->SquadAdded.Add(this, &SquadCoreHud::OnSquadAdded);
    localMember = LocalMember();
    if (localMember) localMember->SquadLeaved.Add(this, &SquadCoreHud::OnLocalLeft);
    SquadCoreHudContainer::Confirm.Add(this, &SquadCoreHud::Display);
    const Ref<GameMode> mode = MatchGameMode();
    // Without a game mode the type counts as BattleRoyale, which leaves the create button visible.
    // The three modes listed below hide it.
    const GameModeType type = mode ? mode->Type() : GameModeType::BattleRoyale;
    if (type == GameModeType::TeamDeathmatch || type == GameModeType::CaptureThePoint ||
        type == GameModeType::KingOfTheHill)
        SetButtonShown(createSquadButton, false);
}

// Shared by Hide and WhenDestroyed, so an event added in WhenCreated needs its removal here and
// nowhere else.
void SquadCoreHud::Unsubscribe() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.StopWaitEvent(this, &SquadCoreHud::Hide);
    if (const Ref<SquadManager> squads = MatchSquads()) squads->SquadAdded.Remove(this, &SquadCoreHud::OnSquadAdded);
    if (localMember) localMember->SquadLeaved.Remove(this, &SquadCoreHud::OnLocalLeft);
    SquadCoreHudContainer::Confirm.Remove(this, &SquadCoreHud::Display);
}

void SquadCoreHud::WhenDestroyed() { Unsubscribe(); }

// Runs when the game prepares to start. The subscriptions go as well, so squads added later create
// no containers in the hidden panel.
void SquadCoreHud::Hide() {
    Unsubscribe();
    Host()->SetActive(false);
}

void SquadCoreHud::OnSquadAdded(Ref<Squad> squad) {
    if (!squadCoreHudContainerPref || !contentRectTransform) return;
    Instantiate(squadCoreHudContainerPref, contentRectTransform->Host())->Init(squad);
    // The new container is placed under the content object, so the create button is moved behind
    // it again to stay at the end of the list.
    CreateSquadButtonLast();
}

void SquadCoreHud::OnLocalLeft(Ref<Squad>, Ref<SquadMember>) { CreateSquadButtonLast(); }

void SquadCoreHud::CreateSquadButtonLast() {
    if (!createSquadButton) return;
    const Ref<SceneObject> button = createSquadButton->Host();
    // Sibling indices start at 0, so the last of 5 children has index 4.
    if (const Ref<SceneObject> parent = button->Parent()) button->SetSiblingIndex(parent->ChildCount() - 1);
}

// The local member may not have been known in WhenCreated, so it is looked up again here. Any
// present squad is left first, since the new one is meant to replace it.
void SquadCoreHud::CreateSquad() {
    if (!localMember) localMember = LocalMember();
    if (!localMember) return;
    if (localMember->IsInSquad()) localMember->LeaveSquad();
    localMember->CreateSquad();
}

// This is a toggle and not a setter: two calls cancel each other out. The open button and the
// background are always set to opposite states, so one of them remains to press or to look at.
void SquadCoreHud::Display() {
    display = !display;
    SetButtonShown(displayButton, !display);
    if (backgroundRectTransform) backgroundRectTransform->Host()->SetActive(display);
}

void SquadLocalPlayerColorIcon::Describe(Fields& f) { f("iconImage", iconImage); }

void SquadLocalPlayerColorIcon::OnValidate() {
    if (!iconImage) iconImage = FindComponent<Image>();
}

// The icon stays hidden until the local player joins a squad. Without an image the wait is never
// registered, which is why the handlers added after the spawn can use iconImage unchecked.
void SquadLocalPlayerColorIcon::WhenStarted() {
    if (!iconImage) return;
    iconImage->SetEnabled(false);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &SquadLocalPlayerColorIcon::OnLocalPlayerSpawned);
}

void SquadLocalPlayerColorIcon::OnLocalPlayerSpawned(Ref<PlayerController> local) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadLocalPlayerColorIcon::OnLocalPlayerSpawned);
    localPlayer = local;
    if (!local || !local->squadMember) return;
    local->squadMember->SquadJoined.Add(this, [this](Ref<Squad>, Ref<SquadMember> member) {
        iconImage->SetEnabled(true);
        iconImage->color = member->PlayerColor();
    });
    // Leaving hides the icon and also resets it to white, so the old member colour does not linger
    // on the image.
    local->squadMember->SquadLeaved.Add(this, [this](Ref<Squad>, Ref<SquadMember>) {
        iconImage->SetEnabled(false);
        iconImage->color = Colors::White;
    });
}

void SquadLocalPlayerColorIcon::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadLocalPlayerColorIcon::OnLocalPlayerSpawned);
}

void SquadMemberContainerUi::Describe(Fields& f) {
    f("nameText", nameText);
    f("hpBarMain", hpBarMain);
    f("hpBarExtra", hpBarExtra);
}

// Both bars follow the same Health, and either may be missing. The name is set as plain text
// because a nickname may contain markup characters.
void SquadMemberContainerUi::ConnectToPlayer(const std::string& playerName, Ref<Health> playerHealth, Color color) {
    if (nameText) {
        nameText->SetPlainText(playerName);
        nameText->color = color;
    }
    if (hpBarMain) hpBarMain->ConnectToHealth(playerHealth);
    if (hpBarExtra) hpBarExtra->ConnectToHealth(playerHealth);
}

// Releases the bars and also the mate's indicator, whose Disconnect removes the screen mark and
// brings back the name text on the player.
void SquadMemberContainerUi::DisconnectFromPlayer(Ref<SquadMember> leaving) {
    if (hpBarMain) hpBarMain->DisconnectToHealth();
    if (hpBarExtra) hpBarExtra->DisconnectToHealth();
    if (leaving)
        if (const Ref<SquadMemberIndicator> indicator = leaving->FindComponent<SquadMemberIndicator>())
            indicator->Disconnect();
}

void SquadMemberContainerUi::DestroyContainer(Ref<Squad> leftSquad) {
    // A container can be told to go by its mate's SquadLeaved and by SquadMemberView when the
    // local player leaves. The flag lets only the first call through.
    if (destroyed) return;
    destroyed = true;
    if (!leftSquad || !squad || leftSquad->Id() != squad->Id()) return;
    if (member) member->SquadLeaved.RemoveAll(this);
    DisconnectFromPlayer(member);
    // Raised before the object is destroyed, so SquadMemberView can still unsubscribe from it and
    // drop it from its list.
    Destroyed(this);
    Host()->Destroy();
}

void SquadMemberView::Describe(Fields& f) { f("squadMemberContainerUiPref", squadMemberContainerUiPref); }

void SquadMemberView::WhenStarted() {
    if (const Ref<SquadManager> squads = MatchSquads()) {
        squads->SquadMemberJoined.Add(this, &SquadMemberView::OnMemberJoined);
        squads->SquadMemberLeaved.Add(this, &SquadMemberView::OnMemberLeaved);
    }
}

void SquadMemberView::WhenDestroyed() {
    if (const Ref<SquadManager> squads = MatchSquads()) {
        squads->SquadMemberJoined.Remove(this, &SquadMemberView::OnMemberJoined);
        squads->SquadMemberLeaved.Remove(this, &SquadMemberView::OnMemberLeaved);
    }
}

void SquadMemberView::OnMemberJoined(Ref<Squad> squad, Ref<SquadMember>) {
    const Ref<SquadMember> local = LocalMember();
    if (!squad || !local || !squad->Members().contains(local)) return;
    // Goes through the whole squad on each join, not just the newcomer, because the local player
    // may be the one who joined and then needs rows for the mates already there. If C joins a
    // squad of the local player and B, B is found in currentContainers and skipped, and only C
    // gets a row.
    for (const Ref<SquadMember>& member : squad->membersList) {
        if (!member || member->NetId() == local->NetId()) continue;
        if (std::ranges::any_of(currentContainers, [&](const Ref<SquadMemberContainerUi>& container) {
                return container && container->member && container->member->NetId() == member->NetId();
            }))
            continue;
        const Ref<PlayerController> player = member->FindComponent<PlayerController>();
        // A mate whose nickname or health is not there yet is passed over without a row, and is
        // tried again the next time somebody joins this squad.
        if (!player || player->nickName.empty() || !player->health) continue;
        if (const Ref<SquadMemberIndicator> indicator = member->FindComponent<SquadMemberIndicator>())
            indicator->Connect();
        // The view keeps a container for each mate, which lets the mate go again when he leaves.
        if (!squadMemberContainerUiPref) continue;
        const Ref<SquadMemberContainerUi> container = Instantiate(squadMemberContainerUiPref, Host());
        container->squad = squad;
        container->member = member;
        container->ConnectToPlayer(player->nickName, player->health, member->PlayerColor());
        // DestroyContainer is overloaded, so the cast picks the version that takes the event's two
        // arguments. The container is registered as the owner, which is what lets its own
        // RemoveAll find this subscription.
        member->SquadLeaved.Add(container, static_cast<void (SquadMemberContainerUi::*)(Ref<Squad>, Ref<SquadMember>)>(
                                               &SquadMemberContainerUi::DestroyContainer));
        container->Destroyed.Add(this, &SquadMemberView::OnContainerDestroyed);
        currentContainers.push_back(container);
    }
}

// Only the local player's departure is handled here, and it clears the rows of all mates. A single
// mate who leaves is dealt with by his own container.
void SquadMemberView::OnMemberLeaved(Ref<Squad> squad, Ref<SquadMember> member) {
    const Ref<SquadMember> local = LocalMember();
    if (!member || !local || member->NetId() != local->NetId()) return;
    // The loop runs over a copy because DestroyContainer raises Destroyed, and
    // OnContainerDestroyed then erases from currentContainers while the loop is still going.
    for (const Ref<SquadMemberContainerUi>& container : std::vector(currentContainers))
        if (container) container->DestroyContainer(squad);
}

void SquadMemberView::OnContainerDestroyed(Ref<SquadMemberContainerUi> container) {
    if (container) container->Destroyed.Remove(this, &SquadMemberView::OnContainerDestroyed);
    std::erase(currentContainers, container);
}

void SquadMemberIndicator::Describe(Fields& f) { f("indicatorPref", indicatorPref); }

// Announces the mate to SquadMemberIndicatorDrawing, and then hides the player's own name text,
// since the mark carries the name from here on. Without a BaseController nothing is announced.
void SquadMemberIndicator::Connect() {
    controller = FindComponent<BaseController>();
    if (!controller) return;
    playerSettings = FindComponent<PlayerSettings>();
    member = controller->squadMember;
    MemberTracked(member, indicatorPref);
    if (playerSettings && playerSettings->playerNameText) playerSettings->playerNameText->Host()->SetActive(false);
}

// A null member means not connected, so a call without Connect or a second call does nothing. The
// release is announced while member is still set, because the drawing side finds its mark by that
// member.
void SquadMemberIndicator::Disconnect() {
    if (!member) return;
    MembeReleased(member);
    if (playerSettings && playerSettings->playerNameText) playerSettings->playerNameText->Host()->SetActive(true);
    member = nullptr;
    controller = nullptr;
}

void SquadMemberIndicatorFollowing::Describe(Fields& f) {
    IndicatorFollowing::Describe(f);
    f("memberIcon", memberIcon);
    f("memberName", memberName);
}

void SquadMemberIndicatorFollowing::SetColorIcon(Color color) {
    if (memberIcon) memberIcon->color = color;
}

void SquadMemberIndicatorFollowing::SetIcon(Ref<Texture> sprite) {
    if (memberIcon) memberIcon->sprite = sprite;
}

void SquadMemberIndicatorFollowing::DisplayIcon(bool state) {
    if (memberIcon) memberIcon->SetEnabled(state);
}

// The base class starts first and the layout comes after it, so the offsetFromBorders computed
// there is the value that remains.
void SquadMemberIndicatorFollowing::WhenStarted() {
    IndicatorFollowing::WhenStarted();
    AlignSizeAndPosition();
}

// Lays the icon to the left of the name and centres the pair on the mark. With an icon 20 wide and
// a name 100 wide, the name sits at x 10 and the icon at -60; with centred pivots they cover -70
// to -50 and -40 to 60. The border offset becomes 30 across and the text height upwards.
void SquadMemberIndicatorFollowing::AlignSizeAndPosition() {
    if (!memberIcon || !targetName) return;
    const Ref<UiRect> icon = memberIcon->GetRect(), name = targetName->GetRect();
    const float w = icon->Width(), n = name->Width();
    name->GetTransform()->SetLocalPosition({w / 2, 0, 0});
    const Vector3 at = icon->GetTransform()->LocalPosition();
    icon->GetTransform()->SetLocalPosition({w / 2 - (n / 2 + w), at.y, at.z});
    offsetFromBorders = {w / 2 + w, textHeightInPixels};
}

void SquadMemberIndicatorDrawing::Describe(Fields& f) { f("indicatorPref", indicatorPref); }

// The two events are static and outlive this object, so WhenDestroyed has to remove both handlers
// or they would be called on a destroyed object.
void SquadMemberIndicatorDrawing::WhenStarted() {
    SquadMemberIndicator::MemberTracked.Add(this, &SquadMemberIndicatorDrawing::OnTracked);
    SquadMemberIndicator::MembeReleased.Add(this, &SquadMemberIndicatorDrawing::OnReleased);
}

void SquadMemberIndicatorDrawing::WhenDestroyed() {
    SquadMemberIndicator::MemberTracked.Remove(this, &SquadMemberIndicatorDrawing::OnTracked);
    SquadMemberIndicator::MembeReleased.Remove(this, &SquadMemberIndicatorDrawing::OnReleased);
}

// A mate's mark keeps its name whole on the screen. Those behind the camera, or below it, keep to the bottom edge,
// where a squad that walks together would lay its names over each other: there they stand side by side instead, in the
// order of their places. This runs once the marks have followed their mates in this frame, before anything that
// draws the screen.
void SquadMemberIndicatorDrawing::Update() {
    const float screen = float(Screen::Width());
    const auto shift = [](const Ref<SquadMemberIndicatorFollowing>& indicator, float by) {
        if (by == 0) return;
        indicator->GetTransform()->SetPosition(indicator->GetTransform()->Position() + Vector3(by, 0, 0));
        // The name has to be placed again after the mark is moved, or it would stay where it was
        // before the shift.
        indicator->UpdateNamePosition();
    };
    const auto left = [](const Ref<SquadMemberIndicatorFollowing>& indicator) {
        return UiRect::Of(indicator->Host())->ScreenRect().x;
    };
    std::vector<Ref<SquadMemberIndicatorFollowing>> behind;
    float width = 0;
    for (const Ref<SquadMemberIndicatorFollowing>& indicator : currentIndicators) {
        if (!indicator || !indicator->Target()) continue;
        const Rect mark = UiRect::Of(indicator->Host())->ScreenRect();
        width = mark.width;
        // Pushes a mark back inside the screen. One starting at -30 moves right by 30; one from
        // 1850 to 2000 on a 1920 wide screen moves left by 80; one that fits gets 0, which shift
        // ignores.
        shift(indicator, mark.x < 0 ? -mark.x : std::min(0.f, screen - (mark.x + mark.width)));
        // Below the picture a mark is held at the bottom edge as well.
        if (indicator->Depth() < 0 || indicator->GetTransform()->Position().y <= indicator->offsetFromBorders.y + 0.5f)
            behind.push_back(indicator);
    }
    if (behind.size() < 2) return;
    std::ranges::sort(behind, {}, left);
    // Target positions are worked out in a separate list first, and the marks are moved only at
    // the end. The sort has to come before, as both passes below compare neighbours from left to
    // right.
    std::vector<float> lefts;
    for (const Ref<SquadMemberIndicatorFollowing>& indicator : behind) lefts.push_back(left(indicator));
    // Pushes each mark to the right until it clears the one before it. With a width of 100, left
    // edges at 100, 150 and 900 become 100, 200 and 900.
    for (size_t i = 1; i < lefts.size(); ++i) lefts[i] = std::max(lefts[i], lefts[i - 1] + width);
    // If the row now runs off the right edge, the last mark is pulled back and the others give way
    // to the left. On a 1920 wide screen with a width of 100, left edges 1750, 1850 and 1950
    // become 1620, 1720 and 1820.
    if (lefts.back() + width > screen) {
        lefts.back() = screen - width;
        // The index is unsigned, so the test decrements it after comparing: the body runs from the
        // last but one down to 0 and stops before it can wrap round.
        for (size_t i = lefts.size() - 1; i-- > 0;) lefts[i] = std::min(lefts[i], lefts[i + 1] - width);
    }
    for (size_t i = 0; i < behind.size(); ++i) shift(behind[i], lefts[i] - left(behind[i]));
}

// The member is stored on the mark because OnReleased searches by it. A member without a
// controller gets a mark with an empty name.
void SquadMemberIndicatorDrawing::OnTracked(Ref<SquadMember> member, Ref<IndicatorFollowing>) {
    if (!indicatorPref || !member) return;
    const Ref<SquadMemberIndicatorFollowing> indicator = Instantiate(indicatorPref, Host());
    indicator->squadMember = member;
    indicator->SetTarget(member);
    const Ref<BaseController> controller = member->FindComponent<BaseController>();
    indicator->SetName(controller ? controller->nickName : "", nullptr);
    indicator->SetColorIcon(member->PlayerColor());
    currentIndicators.push_back(indicator);
}

// Does nothing for a member who has no mark, for instance when no template was set at the time of
// tracking. The object is destroyed before the erase, which invalidates the iterator.
void SquadMemberIndicatorDrawing::OnReleased(Ref<SquadMember> member) {
    const auto found =
        std::ranges::find_if(currentIndicators, [&](const Ref<SquadMemberIndicatorFollowing>& indicator) {
            return indicator && indicator->squadMember == member;
        });
    if (found == currentIndicators.end()) return;
    if (*found) (*found)->Host()->Destroy();
    currentIndicators.erase(found);
}

} // namespace Torvane
