#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class Image;
class Label;
class Spell;
class UiRect;

// A window of details beside a HUD element: the icon, name, description, type, rarity and statistics of a spell.
class InfoWindow : public Component {
public:
    Event<Ref<InfoWindow>> OnDestroy;
    Ref<Image> image;
    Ref<Label> nameText, descriptionText, statsText, spellTypeText, rarityText;
    Ref<UiRect> rectTransform, statsBg, nameBg, infoWindowBg;

    void Describe(Fields& f) override;

    void Init(Ref<Spell> spell);
    void Init(Ref<Spell> spell, int spellLevel);
    // Tells its manager first; then goes, if it is still there.
    void DestroyInfoWindow();

    // "Common" to "Legendary" for the levels 0 to 3, else the number.
    static std::string RarityName(int level);

private:
    void FitStatsPanel();
};

// Makes the detail windows beside the element that the pointer is over, keeps them on the screen, and takes them
// away on request.
class InfoWindowManager : public Component {
public:
    // Between the element and its window.
    float offset = 40;
    Ref<InfoWindow> infoWindow;

    void Describe(Fields& f) override;

    Ref<InfoWindow> SpawnInfoWindow(Ref<UiRect> observableObject, Ref<Spell> spell);
    Ref<InfoWindow> SpawnInfoWindow(Ref<UiRect> observableObject, Ref<Spell> spell, int spellLevel);
    // Without telling the windows.
    void DestroyAllWindows();
    const std::vector<Ref<InfoWindow>>& InfoWindows() const { return infoWindows; }

    // Above and to the left, else above and to the right, else below and to the left, else below and to the right.
    static Vector3 PositionWindow(Vector3 element, Vector2 windowSize, float offset);
    static bool CheckIfInsideScreen(Vector3 centre, Vector2 size);

private:
    Ref<InfoWindow> Spawn(Ref<UiRect> observableObject);
    void Track(Ref<InfoWindow> window);
    void OnWindowDestroy(Ref<InfoWindow> window);

    std::vector<Ref<InfoWindow>> infoWindows;
};

} // namespace Torvane
