#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class Image;
class Label;
class NetworkBehaviourItem;
class PassiveItem;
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
    // A world item: a spell item as its spell, a consumable from its metadata, a scroll with its spell's figures.
    void Init(Ref<NetworkBehaviourItem> item);
    // A worn item, with the figures of its effects at its level.
    void Init(Ref<PassiveItem> item);
    // Tells its manager first; then goes, if it is still there.
    void DestroyInfoWindow();

    // "Common" to "Legendary" for the levels 0 to 3, else the number.
    static std::string RarityName(int level);

private:
    void FitStatsPanel();
    void SetRarity(int level);
};

// An element of the HUD that opens a window of details while the pointer is over it.
class IInfoWindowObservable {
public:
    virtual Ref<InfoWindow> GetInfoWindow() const = 0;
    virtual void SetInfoWindow(Ref<InfoWindow> window) = 0;
    // Closes the element's window, if it has one open.
    void CloseInfoWindow();
    // A fresh window beside the element, through the window manager of the HUD that the element is part of.
    template <class Shown> void OpenInfoWindow(Ref<UiRect> element, Shown shown);

protected:
    ~IInfoWindowObservable() = default;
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
    Ref<InfoWindow> SpawnInfoWindow(Ref<UiRect> observableObject, Ref<NetworkBehaviourItem> item);
    Ref<InfoWindow> SpawnInfoWindow(Ref<UiRect> observableObject, Ref<PassiveItem> item);
    // Without telling the windows.
    void DestroyAllWindows();
    const std::vector<Ref<InfoWindow>>& InfoWindows() const { return infoWindows; }

    // Above and to the left, else above and to the right, else below and to the left, else below and to the right.
    static Vector3 PositionWindow(Vector3 element, Vector2 windowSize, float offset);
    static bool CheckIfInsideScreen(Vector3 centre, Vector2 size);

private:
    Ref<InfoWindow> Spawn(Ref<UiRect> observableObject);
    void Place(const Ref<InfoWindow>& window, const Ref<UiRect>& observableObject) const;
    template <class Shown> Ref<InfoWindow> SpawnFilled(Ref<UiRect> observableObject, const Shown& shown);
    void Track(Ref<InfoWindow> window);
    void OnWindowDestroy(Ref<InfoWindow> window);

    std::vector<Ref<InfoWindow>> infoWindows;
};

// The window manager of the HUD that holds the element; none outside a HUD.
Ref<InfoWindowManager> HudInfoWindows(const Ref<UiRect>& element);

template <class Shown> void IInfoWindowObservable::OpenInfoWindow(Ref<UiRect> element, Shown shown) {
    CloseInfoWindow();
    if (const Ref<InfoWindowManager> manager = HudInfoWindows(element); manager && shown)
        SetInfoWindow(manager->SpawnInfoWindow(element, shown));
}

} // namespace Torvane
