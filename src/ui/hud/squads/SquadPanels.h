#pragma once

#include "actors/ActorEntity.h"
#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "ui/hud/indicators/Indicators.h"

#include <string>
#include <vector>

namespace Torvane {

class Texture;
class Button;
class GridLayout;
class Health;
class HpBarUi;
class Image;
class Label;
class PlayerController;
class PlayerSettings;
class Squad;
class SquadMember;
class UiRect;

// One member's name in a squad's entry of the squad panel; the local player's own is gold.
class SquadCoreHudPlayerNameText : public Component {
public:
    Ref<Label> textComponent;

    void Describe(Fields& f) override;
    void Init(Ref<SquadMember> member);

private:
    void WhenDestroyed() override;
    void OnLeft(Ref<Squad> squad, Ref<SquadMember> member);

    Ref<SquadMember> squadMember;
};

// One squad in the squad panel: its number, its count against the limit, its members and a join button.
class SquadCoreHudContainer : public Component {
public:
    static inline Event<> Confirm;
    Ref<Label> squadTitleText, squadMembersCountText;
    Ref<Button> squadJoinButton, confirmButton;
    Ref<UiRect> squadMembersGrid;
    Ref<SquadCoreHudPlayerNameText> squadCoreHudPlayerNamePref;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(Ref<Squad> squad);
    void PressButtonJoin();
    void PressConfirmButton() { Confirm(); }
    void DestroyContainer() { Host()->Destroy(); }
    Ref<Squad> CurrentSquad() const { return currentSquad; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnMemberJoined(Ref<Squad> squad, Ref<SquadMember> member);
    void OnMemberLeft(Ref<Squad> squad, Ref<SquadMember> member);
    void OnSquadRemoved(Ref<Squad> squad);
    void RefreshCount();

    Ref<Squad> currentSquad;
};

// The squad panel before the match: every squad with its members, to create or join one. It goes when the match
// prepares to start.
class SquadCoreHud : public Component {
public:
    Ref<UiRect> contentRectTransform, backgroundRectTransform;
    Ref<SquadCoreHudContainer> squadCoreHudContainerPref;
    Ref<Button> displayButton, createSquadButton, closeSquadHudButton;
    bool display = true;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void CreateSquad();
    void Display();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Hide();
    void Unsubscribe();
    void OnSquadAdded(Ref<Squad> squad);
    void OnLocalLeft(Ref<Squad> squad, Ref<SquadMember> member);
    void CreateSquadButtonLast();

    Ref<SquadMember> localMember;
};

// The local player's squad colour.
class SquadLocalPlayerColorIcon : public Component {
public:
    Ref<Image> iconImage;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> local);

    Ref<PlayerController> localPlayer;
};

// One squad mate in the match view: the name in the mate's colour and both health bars.
class SquadMemberContainerUi : public Component {
public:
    Event<Ref<SquadMemberContainerUi>> Destroyed;
    Ref<Squad> squad;
    Ref<SquadMember> member;
    Ref<Label> nameText;
    Ref<HpBarUi> hpBarMain, hpBarExtra;

    void Describe(Fields& f) override;
    void ConnectToPlayer(const std::string& playerName, Ref<Health> playerHealth, Color playerColor);
    void DisconnectFromPlayer(Ref<SquadMember> leaving);
    void DestroyContainer(Ref<Squad> leftSquad);
    void DestroyContainer(Ref<Squad> leftSquad, Ref<SquadMember>) { DestroyContainer(leftSquad); }

private:
    bool destroyed = false;
};

// The local player's squad during the match: a container and a world indicator for each other member.
class SquadMemberView : public Component {
public:
    Ref<SquadMemberContainerUi> squadMemberContainerUiPref;

    void Describe(Fields& f) override;
    const std::vector<Ref<SquadMemberContainerUi>>& Containers() const { return currentContainers; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnMemberJoined(Ref<Squad> squad, Ref<SquadMember> member);
    void OnMemberLeaved(Ref<Squad> squad, Ref<SquadMember> member);
    void OnContainerDestroyed(Ref<SquadMemberContainerUi> container);

    std::vector<Ref<SquadMemberContainerUi>> currentContainers;
};

class SquadMemberIndicatorFollowing;

// On every player: announces its member for a squad mate's world indicator, and hides its own name plate meanwhile.
class SquadMemberIndicator : public ActorComponent {
public:
    static inline Event<Ref<SquadMember>, Ref<IndicatorFollowing>> MemberTracked;
    static inline Event<Ref<SquadMember>> MembeReleased;
    Ref<IndicatorFollowing> indicatorPref;

    void Describe(Fields& f) override;
    void Connect();
    void Disconnect();
    Ref<SquadMember> Member() const { return member; }

private:
    Ref<SquadMember> member;
    Ref<BaseController> controller;
    Ref<PlayerSettings> playerSettings;
};

// A squad mate's world indicator: the mate's name and an icon in the mate's colour.
class SquadMemberIndicatorFollowing : public IndicatorFollowing {
public:
    Ref<Image> memberIcon;
    Ref<Label> memberName;
    Ref<SquadMember> squadMember;

    void Describe(Fields& f) override;
    void SetColorIcon(Color color);
    void SetIcon(Ref<Texture> sprite);
    void DisplayIcon(bool state);
    void AlignSizeAndPosition();

protected:
    void WhenStarted() override;
};

// Makes the squad mates' world indicators that their members announce.
class SquadMemberIndicatorDrawing : public Component {
public:
    // After the marks' own frame, which places each over its mate.
    static constexpr int HookOrder = 100;
    Ref<SquadMemberIndicatorFollowing> indicatorPref;

    void Describe(Fields& f) override;
    const std::vector<Ref<SquadMemberIndicatorFollowing>>& Indicators() const { return currentIndicators; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnTracked(Ref<SquadMember> member, Ref<IndicatorFollowing> ignored);
    void OnReleased(Ref<SquadMember> member);

    std::vector<Ref<SquadMemberIndicatorFollowing>> currentIndicators;
};

} // namespace Torvane
