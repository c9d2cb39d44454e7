/*
 * Shows the state of the map's capture points in two ways, both driven by the points' own events.
 * One view makes markers for each point in a HUD strip and on the minimap, and each marker's
 * callbacks repaint that marker alone. The other view is a single bar that follows the point the
 * local player stands on and is hidden otherwise. Its callbacks all lead to `DetermineState`,
 * which derives words and colours afresh from the current point, while `Update` moves the fill.
 */
#include "ui/hud/results/CapturePointViews.h"

#include "engine/render/materials/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "match/MatchHubs.h"
#include "match/squads/SquadManager.h"
#include "ui/hud/maps/MapsController.h"

#include <algorithm>

namespace Torvane {

REGISTER(CapturablePointViewElement);
REGISTER(CapturablePointView);
REGISTER(CapturablePointCaptureFillView);

namespace {

// A point's mark on the minimap; its contested sign is twice as wide.
constexpr float MiniMapMarkSize = 32;

// A null squad counts as not local, so callers that need to tell "nobody" from "enemy" must test
// for null first.
bool IsLocalSquad(const Ref<Squad>& squad) {
    const Ref<SquadManager> squads = MatchSquads();
    return squad && squads && squads->IsLocalPlayerSquad(squad);
}

// Hides by alpha and leaves the object active, so components on it keep running.
void Reveal(const Ref<Graphic>& graphic, bool shown) {
    if (graphic) graphic->CrossFadeAlpha(shown ? 1 : 0);
}

} // namespace

std::vector<Ref<CapturablePoint>> PointsInOrder() {
    std::vector<Ref<CapturablePoint>> points = SceneObject::FindAllInScenes<CapturablePoint>();
    // Letters are handed out by position in this list, so a change of order changes which letter a
    // point gets.
    std::ranges::stable_sort(points, {}, [](const Ref<CapturablePoint>& point) { return point->orderId; });
    return points;
}

void CapturablePointViewElement::Describe(Fields& f) {
    f("bg", bg);
    f("fillImage", fillImage);
    f("pointName", pointName);
    f("contestImage", contestImage);
}

void CapturablePointViewElement::WhenEnabled() { Reveal(contestImage, false); }

void CapturablePointView::Describe(Fields& f) {
    f("mapsController", mapsController);
    f("markerTemplate", markerTemplate);
    f("container", container);
    f("lettersArray", lettersArray);
    f("backGroundColor", backGroundColor);
    f("neutralColor", neutralColor);
    f("allyColor", allyColor);
    f("enemyColor", enemyColor);
    f("allyFillColor", allyFillColor);
    f("enemyFillColor", enemyFillColor);
}

void CapturablePointView::Init(Ref<PlayerUI>) {
    capturableFlags = PointsInOrder();
    const Ref<UiRect> miniMap = mapsController ? mapsController->miniMap : nullptr;
    for (const Ref<CapturablePoint>& point : capturableFlags) {
        // Both markers of a point are bound before `currentLetter` moves on, which gives them the
        // same letter.
        if (markerTemplate && container) Bind(Instantiate(markerTemplate, container), point);
        if (markerTemplate && miniMap) {
            const Ref<CapturablePointViewElement> marker = Instantiate(markerTemplate, miniMap->Host());
            PlaceOnMiniMap(marker, point);
            Bind(marker, point);
        }
        // Points beyond the last letter repeat it: three letters and five points give the indices
        // 0, 1, 2, 2, 2. With no letters the upper bound is held at 0, so the clamp's range stays
        // valid.
        currentLetter = std::clamp(currentLetter + 1, 0, std::max(0, int(lettersArray.size()) - 1));
    }
}

// Under the minimap's other marks, where the point stands on the ground.
void CapturablePointView::PlaceOnMiniMap(const Ref<CapturablePointViewElement>& marker,
                                         const Ref<CapturablePoint>& point) const {
    // The position is read once, at creation, and the marker does not follow a point that moves.
    // Height is dropped: world z becomes the map's second axis.
    const Vector3 at = point->GetTransform()->Position();
    const Ref<UiRect> rect = UiRect::Of(marker->Host());
    rect->SetSize(Vector2(MiniMapMarkSize));
    rect->SetAnchoredPosition(mapsController->WorldToMiniMapPosition({at.x, at.z}));
    for (const Ref<Image>& image : {marker->bg, marker->fillImage, marker->pointName})
        if (image) image->GetRect()->SetSize(Vector2(MiniMapMarkSize));
    if (marker->contestImage) marker->contestImage->GetRect()->SetSize(Vector2(MiniMapMarkSize * 2));
    marker->Host()->SetSiblingIndex(0);
}

void CapturablePointView::Bind(Ref<CapturablePointViewElement> marker, Ref<CapturablePoint> point) {
    // A copy of a template that is kept inactive would otherwise stay hidden.
    marker->Host()->SetActive(true);
    flagImages.push_back(marker);
    if (marker->pointName && !lettersArray.empty()) marker->pointName->sprite = lettersArray[size_t(currentLetter)];
    if (marker->fillImage) {
        marker->fillImage->fillAmount = 0;
        marker->fillImage->color = backGroundColor;
    }
    Reveal(marker->contestImage, false);
    // The marker may be gone when the event comes, hence the test. A missing owner is checked
    // before `IsLocalSquad`, which would answer false and paint an unowned point in the enemy's
    // colours.
    point->OnSquadOwnerChanged.Add(this, [this, marker](Ref<Squad> owner, Ref<CapturablePoint>) {
        if (!marker) return;
        if (marker->fillImage)
            marker->fillImage->color = !owner ? backGroundColor : IsLocalSquad(owner) ? allyFillColor : enemyFillColor;
        if (marker->pointName)
            marker->pointName->color = !owner ? neutralColor : IsLocalSquad(owner) ? allyColor : enemyColor;
    });
    point->OnPointsCountChanged.Add(this, [this, marker](Ref<CapturablePoint> changed) {
        if (!marker || !changed || !marker->fillImage) return;
        marker->fillImage->fillAmount = changed->CapturePercentile01();
        // While progress changes, the fill takes its colour from the semi-owner rather than the
        // owner, and the letter keeps the owner's colour.
        marker->fillImage->color = IsLocalSquad(changed->SemiOwnerSquad()) ? allyFillColor : enemyFillColor;
    });
    point->OnCapturingSquadChanged.Add(this, [marker](Ref<Squad> capturing) {
        // No capturing squad is read as contested, as in `DetermineState`, so a null argument
        // shows the sign and a squad hides it.
        if (marker) Reveal(marker->contestImage, !capturing);
    });
}

void CapturablePointCaptureFillView::Describe(Fields& f) {
    f("fillImage", fillImage);
    f("backgroundImage", backgroundImage);
    f("borderImage", borderImage);
    f("contestedImage", contestedImage);
    f("text", text);
    f("speed", speed);
    f("allyCaptureColor", allyCaptureColor);
    f("enemyCaptureColor", enemyCaptureColor);
    f("allyNeutraliztionColor", allyNeutraliztionColor);
    f("enemyNeutraliztionColor", enemyNeutraliztionColor);
    f("allyPointColor", allyPointColor);
    f("enemyPointColor", enemyPointColor);
    f("allyTextColor", allyTextColor);
    f("enemyTextColor", enemyTextColor);
    f("neutralTextColor", neutralTextColor);
    f("contestedColor", contestedColor);
}

void CapturablePointCaptureFillView::ShowBar(bool shown) {
    // The casts give the list one element type; a mix of image and label references would not
    // deduce one.
    for (const Ref<Graphic>& graphic : {Ref<Graphic>(fillImage), Ref<Graphic>(backgroundImage),
                                        Ref<Graphic>(borderImage), Ref<Graphic>(contestedImage), Ref<Graphic>(text)})
        Reveal(graphic, shown);
}

void CapturablePointCaptureFillView::Init(Ref<PlayerUI>) {
    ShowBar(false);
    capturableFlags = PointsInOrder();
    for (const Ref<CapturablePoint>& point : capturableFlags) {
        // Every point is subscribed to up front, not just the one entered. Events from other
        // points do no harm to the display, because `DetermineState` looks only at
        // `currentCapturablePoint` and returns when there is none.
        point->OnLocalPlayerEntered.Add(this, &CapturablePointCaptureFillView::Enter);
        point->OnLocalPlayerLeaved.Add(this, &CapturablePointCaptureFillView::Leave);
        point->OnSemiOwnerChanged.Add(this, [this] { DetermineState(); });
        point->OnSquadOwnerChanged.Add(this, [this] { DetermineState(); });
        point->OnSquadLostOwnership.Add(this, [this] { DetermineState(); });
        point->OnCapturingStateChanged.Add(this, [this] { DetermineState(); });
        point->OnCapturingSquadChanged.Add(this, [this] { DetermineState(); });
    }
}

void CapturablePointCaptureFillView::WhenEnabled() { ShowBar(false); }

void CapturablePointCaptureFillView::WhenDestroyed() {
    for (const Ref<CapturablePoint>& point : capturableFlags) {
        // A point can be destroyed before this view. `RemoveAll` goes by owner and so also drops
        // the lambdas, which could not be named again for removal. An event newly subscribed to in
        // `Init` needs its line here too.
        if (!point) continue;
        point->OnLocalPlayerEntered.RemoveAll(this);
        point->OnLocalPlayerLeaved.RemoveAll(this);
        point->OnSemiOwnerChanged.RemoveAll(this);
        point->OnSquadOwnerChanged.RemoveAll(this);
        point->OnSquadLostOwnership.RemoveAll(this);
        point->OnCapturingStateChanged.RemoveAll(this);
        point->OnCapturingSquadChanged.RemoveAll(this);
    }
}

void CapturablePointCaptureFillView::Enter(Ref<CapturablePoint> point) {
    ShowBar(true);
    // Set outright so that the bar opens at this point's progress instead of gliding there from
    // the value left by the last one.
    if (fillImage) fillImage->fillAmount = point->CapturePercentile01();
    // Must come before `DetermineState`, which does nothing without a current point.
    currentCapturablePoint = point;
    DetermineState();
}

void CapturablePointCaptureFillView::Leave(Ref<CapturablePoint>) {
    ShowBar(false);
    currentCapturablePoint = nullptr;
}

void CapturablePointCaptureFillView::Update() {
    // Each frame closes a share of the remaining gap: at a speed of 0.2, a fill at 0 heading for 1
    // goes to 0.2, 0.36, 0.488.
    if (currentCapturablePoint && fillImage)
        fillImage->fillAmount = Lerp(fillImage->fillAmount, currentCapturablePoint->CapturePercentile01(), speed);
}

void CapturablePointCaptureFillView::DetermineState() {
    const Ref<CapturablePoint> point = currentCapturablePoint;
    if (!point) return;
    const auto say = [this](const char* words, Color textColor) {
        if (!text) return;
        text->SetText(words);
        // Keeps the label's present alpha, so new words do not alter how visible it is.
        text->color = textColor.WithAlpha(text->color.a);
    };
    const auto fill = [this](Color color) {
        if (fillImage) fillImage->color = color;
    };
    const auto sign = [this](Color color) {
        if (contestedImage) contestedImage->color = color;
    };
    switch (point->State()) {
    case CaptureState::None:
        // `None` covers two cases, told apart by the capturing squad: without one the point is
        // contested, with one it is at rest. At rest without an owner, only the sign is cleared,
        // and the words and fill stay as they were.
        if (!point->CapturingSquad()) {
            say("CONTESTED", IsLocalSquad(point->SemiOwnerSquad()) ? neutralTextColor : enemyTextColor);
            sign(contestedColor);
        } else {
            sign(Colors::Clear);
            if (IsLocalSquad(point->OwnerSquad())) {
                say("CAPTURED", allyTextColor);
                fill(allyPointColor);
            } else if (point->OwnerSquad()) {
                say("ENEMY CAPTURED", enemyTextColor);
                fill(enemyPointColor);
            }
        }
        break;
    case CaptureState::Increasing:
        // Rising progress is credited to the semi-owner. Until there is one, the bar keeps its
        // last words and colour.
        if (!point->SemiOwnerSquad()) break;
        if (IsLocalSquad(point->SemiOwnerSquad())) {
            say("CAPTURING", allyTextColor);
            fill(allyCaptureColor);
        } else {
            say("ENEMY CAPTURING", enemyTextColor);
            fill(enemyCaptureColor);
        }
        break;
    case CaptureState::Decreasing:
        if (!point->OwnerSquad()) break;
        // Falling progress is judged by the owner, who is the one losing the point. If that is the
        // local squad, an enemy is neutralizing it; otherwise the point is being taken from
        // another squad. The ally and enemy fill colours here likewise refer to the owner.
        if (IsLocalSquad(point->OwnerSquad())) {
            say("ENEMY NEUTRALIZING", neutralTextColor);
            fill(allyNeutraliztionColor);
        } else {
            say("NEUTRALIZING", neutralTextColor);
            fill(enemyNeutraliztionColor);
        }
        break;
    }
}

} // namespace Torvane
