#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"

#include <vector>

namespace Torvane {

class BaseAimController;
class Camera;
class Health;
class Image;
class ImpactSource;
class Label;
class MainMapController;
class MapsController;
class MiniMapController;
class PlayerController;
class Squad;
class SquadMember;
class UiRect;

// One squad member's map mark on one of the maps, in the member's colour while the mark is set, kept whole
// inside the map.
class SquadMemberMarkMapView : public Component {
public:
    Ref<Image> targetGraphic;

    void Describe(Fields& f) override;
    void Init(Ref<SquadMember> member, Ref<MapsController> maps, Ref<UiRect> parent);
    Ref<SquadMember> GetSquadMember() const { return squadMember; }

protected:
    virtual Vector2 ToMap(Vector2 world) const = 0;
    Ref<MapsController> mapsController;

private:
    void Update() override;

    Ref<SquadMember> squadMember;
    Ref<UiRect> parent;
    Vector2 margin;
};

class SquadMemberMarkMainMapUiController : public SquadMemberMarkMapView {
protected:
    Vector2 ToMap(Vector2 world) const override;
};

class SquadMemberMarkMiniMapUiController : public SquadMemberMarkMapView {
protected:
    Vector2 ToMap(Vector2 world) const override;
};

// One squad member's mark on the screen over the world, with its distance in metres.
class SquadMemberMarkWorldUiController : public Component {
public:
    Ref<Image> targetGraphic;
    Ref<Label> targetText;

    void Describe(Fields& f) override;
    void Init(Ref<SquadMember> member);
    Ref<SquadMember> GetSquadMember() const { return squadMember; }

private:
    void Update() override;

    Ref<SquadMember> squadMember;
    Ref<PlayerController> localPlayer;
    Vector2 margin;
};

// Keeps one mark view for each member of the local player's squad, its own included, in one place.
class SquadMarksController : public Component {
public:
    void Describe(Fields& f) override;
    const std::vector<Ref<Component>>& RemoteMarks() const { return remoteMarks; }
    Ref<Component> LocalMark() const { return localMark; }

protected:
    virtual Ref<Component> CreateView(Ref<SquadMember> member) = 0;
    Ref<UiRect> rectTransform;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void LocalPlayerSpawnedHandler(Ref<PlayerController> local);
    void SquadJoinedHandler(Ref<Squad> squad, Ref<SquadMember> member);
    void SquadMemberJoinedHandler(Ref<Squad> squad, Ref<SquadMember> member);
    void SquadMemberLeavedHandler(Ref<Squad> squad, Ref<SquadMember> member);
    void SquadLeavedHandler(Ref<Squad> squad, Ref<SquadMember> member);
    static Ref<SquadMember> MemberOf(const Ref<Component>& view);

    Ref<SquadMember> localSquadMember;
    Ref<Squad> joinedSquad;
    Ref<Component> localMark;
    std::vector<Ref<Component>> remoteMarks;
};

// The squad's marks on the big map.
class SquadMarksMainMapUiController : public SquadMarksController {
public:
    Ref<SquadMemberMarkMainMapUiController> markTemplate;
    Ref<MainMapController> mapController;

    void Describe(Fields& f) override;

protected:
    Ref<Component> CreateView(Ref<SquadMember> member) override;
};

// The squad's marks on the minimap.
class SquadMarksMiniMapUiController : public SquadMarksController {
public:
    Ref<SquadMemberMarkMiniMapUiController> markTemplate;
    Ref<MiniMapController> mapController;

    void Describe(Fields& f) override;

protected:
    Ref<Component> CreateView(Ref<SquadMember> member) override;
};

// The squad's marks on the screen.
class SquadMarksUiController : public SquadMarksController {
public:
    Ref<SquadMemberMarkWorldUiController> markTemplate;

    void Describe(Fields& f) override;

protected:
    Ref<Component> CreateView(Ref<SquadMember> member) override;
};

// On the player: sets, or clears, the squad's mark where the player aims when the mark key goes down. Only the local
// human player's runs: the bots of a host have no key of their own.
class SquadMemberMarkWorldController : public Component, public IUpdateable {
public:
    KeyCode setMarkKey = KeyCode::G;
    float range = 300;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> local);

    Ref<BaseAimController> aim;
    Ref<SquadMember> squadMember;
};

// A squad member's label on one of the maps.
class SquadMemberLabel : public Component {
public:
    NAMED_ENUM(CurrentMap, int, HugeMap, MiniMap);

    Ref<Image> image;

    void Describe(Fields& f) override;
    void OnValidate() override;
    virtual void Init(Ref<SquadMember> member, CurrentMap map);
    Ref<SquadMember> GetSquadMember() const { return squadMember; }

protected:
    Ref<SquadMember> squadMember;
    CurrentMap currentMap = CurrentMap::MiniMap;
};

// A squad mate's point on the minimap, which turns with the mate and fades while the mate is dead.
class SquadMemberPointMain : public SquadMemberLabel {
public:
    Vector3 targetRotation;

    void Describe(Fields& f) override;
    void Init(Ref<SquadMember> member, CurrentMap map) override;
    void DestroyPoint();

private:
    void Update() override;
    void WhenDestroyed() override;

    Ref<MapsController> mapsController;
    Ref<Health> health;
};

// Gives every other member of the local player's squad a point on the minimap.
class SquadMapManager : public Component {
public:
    Ref<SquadMemberPointMain> squadMemberPointTemplate;
    Ref<MapsController> mapsController;

    void Describe(Fields& f) override;
    const std::vector<Ref<SquadMemberPointMain>>& Points() const { return currentPoints; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> local);
    void OnMemberJoined(Ref<Squad> squad, Ref<SquadMember> member);
    void OnMemberLeaved(Ref<Squad> squad, Ref<SquadMember> member);

    Ref<PlayerController> localPlayer;
    std::vector<Ref<SquadMemberPointMain>> currentPoints;
};

} // namespace Torvane
