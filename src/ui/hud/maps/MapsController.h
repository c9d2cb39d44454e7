#pragma once

#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"

#include <vector>

namespace Torvane {

class Airdrop;
class AirdropZone;
class BaseController;
class Canvas;
class IZoneParametersProvider;
class Image;
class MainMapController;
class MiniMapAirdropPointer;
class MiniMapController;
class MiniMapDeathLabel;
class PlayerController;
class PlayerUI;
class PopUpElement;
class UiRect;

// Ties the HUD's two maps to the world: the minimap, which always shows the whole island, and the big map that the
// player opens. World (0, 0) lies at the middle of each picture, and one factor per map turns world metres into map
// units. It draws the player's marker and heading on both and, on the big map, the zone's circles as they move.
class MapsController : public Component, public IUpdateable {
public:
    Ref<MainMapController> mainMapController;
    Ref<MiniMapController> miniMapController;
    Ref<UiRect> miniMap, miniMapMask, mapPlayer, hugeMap, hugeMapPlayer;
    Ref<Image> hugemapDamageAreaImage, hugemapSaveAreaImage;
    Ref<AirdropZone> circle;
    Ref<MiniMapAirdropPointer> miniMapAirdropPointer;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    Vector2 WorldToMiniMapPosition(Vector2 position) const { return position / miniMapPointToMapCoef; }
    Vector2 WorldToMainMapPosition(Vector2 position) const { return position / mainMapPointToMapCoef; }
    void SwitchMap();
    void SwitchMap(bool state);
    // Rings the crate of that chest on both maps, with a pointer at the minimap's rim, once the chest is known here.
    void SpawnAidropZone(Vector2 position, float radius, int chestId);
    float MiniMapProportion() const { return miniMapProportion; }
    float HugeMapProportion() const { return hugeMapProportion; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnGameModeInstantiated();
    void OnZoneInitiated();
    void PlaceCircle(const Ref<Image>& image, Vector2 centre, float radius) const;
    Routine PlaceAirdropZone(Vector2 position, float radius, int chestId);
    Ref<AirdropZone> MakeAirdropZone(const Ref<UiRect>& map, Vector2 position, float radius, float pointToMapCoef,
                                     const Ref<Airdrop>& airdrop);

    float mainMapPointToMapCoef = 1, miniMapPointToMapCoef = 1, miniMapProportion = 0, hugeMapProportion = 0;
    Vector2 miniMapStartPos;
    Ref<PlayerController> mainPlayer;
    Ref<IZoneParametersProvider> zoneParametersProvider;
    Vector3 DistanceFromMiddle;
    float playerAngle = 0;
    Vector2 damageAreaSize, damageAreaPos, saveAreaSize, saveAreaPos;
    bool isInitiated = false;
};

// The minimap's picture and its damage-zone arrow.
class MiniMapController : public Component, public IUpdateable {
public:
    Ref<MapsController> mapsController;
    Ref<Image> miniMapImage, arrowImage;
    Ref<UiRect> arrowParent, arrow;
    // A negative length hides the arrow.
    float height = -1;
    Vector3 dir{0, 1, 0};

    void Describe(Fields& f) override;

    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;
    void AddAirdropPointer(Ref<MiniMapAirdropPointer> pointer);

private:
    void WhenCreated() override;
    void UpdateArrow();

    std::vector<Ref<MiniMapAirdropPointer>> airdropPointers;
    Ref<UiRect> mapRectTransform;
    float angle = 0, rotate = 0;
};

// An arrow at the minimap's rim toward an airdrop's circle outside what the minimap shows.
class MiniMapAirdropPointer : public Component {
public:
    Event<Ref<MiniMapAirdropPointer>> OnDestroy;
    Ref<Image> image;
    Ref<UiRect> rectTransform;

    void Describe(Fields& f) override;

    void Connect(Ref<AirdropZone> airdropZone, Ref<MapsController> mapsController);
    void UpdatePointer();
    void DestroySelf();
    float CenterToIntersectionDistance(Vector2 direction) const;
    Vector2 FindIntersectionPoint(Vector2 direction) const;
    static Vector2 GetIntersectionPointCoordinates(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2);

private:
    Ref<AirdropZone> airdropZone;
    Ref<MapsController> mapsController;
    Vector2 direction;
    float distance = 0;
};

// One death label on the minimap for every other player.
class MiniMapDeathIndicator : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<MiniMapDeathLabel> labelTemplate;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void AddLabel(Ref<BaseController> player);
    void RemoveLabel(Ref<BaseController> player);

    std::vector<Ref<MiniMapDeathLabel>> labels;
    Ref<MapsController> mapsController;
};

// The big map's window: hidden once the HUD is bound, and opened and closed by the map control.
class MainMapController : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<MapsController> mapsController;
    Ref<Canvas> mapCanvas;
    // The big-map picture, whose width gives the big map's scale.
    Ref<UiRect> mapRectTransform;

    void Describe(Fields& f) override;

    void Enable(bool flag);
    void Enable() { Enable(!isEnabled); }
    bool IsEnabled() const { return isEnabled; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnHudInit();

    bool isEnabled = false;
};

// Raises its events as its object is switched on and off.
class MapStateBehaviour : public Component {
public:
    Event<> OnActivate, OnDeactivate;

    void Describe(Fields& f) override;

private:
    void WhenEnabled() override { OnActivate(); }
    void WhenDisabled() override { OnDeactivate(); }
};

// Marks a map's ping.
class MapPing : public Component {};

} // namespace Torvane
