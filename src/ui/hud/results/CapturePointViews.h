#pragma once

#include "engine/maths/Color.h"
#include "match/capture/CapturablePoint.h"
#include "ui/hud/modules/UIModule.h"

#include <vector>

namespace Torvane {

class Image;
class Label;
class MapsController;
class Texture;

// One point's marker: its letter, a fill that follows the capture, and a sign while it is contested.
class CapturablePointViewElement : public Component {
public:
    Ref<Image> bg, fillImage, pointName, contestImage;

    void Describe(Fields& f) override;

private:
    void WhenEnabled() override;
};

// A marker for every point of the map in a strip of the HUD, in the points' order, and another where it lies on the
// minimap.
class CapturablePointView : public UIModuleElement {
public:
    Ref<MapsController> mapsController;
    Ref<CapturablePointViewElement> markerTemplate;
    Ref<SceneObject> container;
    std::vector<Ref<Texture>> lettersArray;
    int currentLetter = 0;
    Color backGroundColor = ColorFromBytes(0x10, 0x18, 0x28, 0xC0), neutralColor = Colors::White;
    Color allyColor = Colors::Blue, enemyColor = Colors::Red, allyFillColor = Colors::Blue,
          enemyFillColor = Colors::Red;
    std::vector<Ref<CapturablePoint>> capturableFlags;
    std::vector<Ref<CapturablePointViewElement>> flagImages;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI> playerUi) override;

private:
    void Bind(Ref<CapturablePointViewElement> marker, Ref<CapturablePoint> point);
    void PlaceOnMiniMap(const Ref<CapturablePointViewElement>& marker, const Ref<CapturablePoint>& point) const;
};

// While the local player stands on a point: a big bar of its progress, and what is happening to it.
class CapturablePointCaptureFillView : public UIModuleElement {
public:
    Ref<Image> fillImage, backgroundImage, borderImage, contestedImage;
    Ref<Label> text;
    // The share of the way to the point's progress that the fill closes each frame.
    float speed = 0.2f;
    Color allyCaptureColor, enemyCaptureColor, allyNeutraliztionColor, enemyNeutraliztionColor, allyPointColor,
        enemyPointColor, allyTextColor, enemyTextColor, neutralTextColor, contestedColor;
    std::vector<Ref<CapturablePoint>> capturableFlags;
    Ref<CapturablePoint> currentCapturablePoint;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI> playerUi) override;

private:
    void WhenEnabled() override;
    void WhenDestroyed() override;
    void Update() override;
    void Enter(Ref<CapturablePoint> point);
    void Leave(Ref<CapturablePoint> point);
    void DetermineState();
    void ShowBar(bool shown);
};

// The points of the scene, by their order; equal orders keep the order found.
std::vector<Ref<CapturablePoint>> PointsInOrder();

} // namespace Torvane
