/*
 * Turns the local player's heading into a sliding strip and places markers for sources around the
 * player. CompassBar starts working once the local player has spawned, then converts the player's
 * rotation into a number and a strip offset on each update. CompassManager makes markers, takes
 * their icons from CompassLibrary, whose cache has to be filled by its Init, and updates the
 * active ones until they are destroyed. A marker works out its bearing first, then its distance,
 * scale and visibility, and last its remaining life.
 */
#include "ui/hud/maps/Compass.h"

#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Log.h"
#include "engine/maths/Scalar.h"
#include "engine/render/materials/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "shell/data/GameData.h"

#include <cmath>
#include <stdexcept>

namespace Torvane {

REGISTER(CompassBar);
REGISTER(CompassLibrary);
REGISTER(CompassIndicator);
REGISTER(CompassManager);
REGISTER(CompassIndicatorSteps);

namespace {

// Unsigned angle in degrees, from 0 to 180, so it cannot tell left from right; UpdatePosition
// takes a second angle for that. A zero-length vector, such as a source right at the player, gives
// 0 instead of a division by zero.
float AngleBetween(Vector3 from, Vector3 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths <= 0) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN; hence the
    // clamp.
    return std::acos(std::clamp(glm::dot(from, to) / lengths, -1.f, 1.f)) * DegreesPerRadian;
}

} // namespace

void CompassBar::Describe(Fields& f) {
    f("cursorText", cursorText);
    f("horizontalGroup", horizontalGroup);
    f("indicatorsParentLowPriority", indicatorsParentLowPriority);
    f("indicatorsParentHigtPriority", indicatorsParentHigtPriority);
}

void CompassBar::WhenCreated() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &CompassBar::OnLocalPlayerSpawned);
}

void CompassBar::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &CompassBar::OnLocalPlayerSpawned);
}

void CompassBar::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    // Stops waiting at the first spawn, so the strip's resting place is read only once, before
    // UpdateComponent has moved it.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &CompassBar::OnLocalPlayerSpawned);
    localPlayer = player;
    if (!horizontalGroup) return;
    const Vector2 at = horizontalGroup->AnchoredPosition();
    horizontalGroupPos = {at.x, at.y, 0};
    originPosition = at.x;
}

void CompassBar::UpdateComponent() {
    if (!localPlayer) return;
    currentRotation = localPlayer->GetTransform()->Rotation();
    const Quaternion& q = currentRotation;
    // Heading about the y axis. For a quarter turn w and y are both about 0.7071, which gives
    // atan2(1, 0), or 90 degrees.
    yaw = std::atan2(2 * (q.w * q.y - q.x * q.z), 1 - 2 * (q.y * q.y + q.z * q.z));
    currentAngle = yaw * 57.29578f;
    // atan2 returns -180 to 180, while the strip and the text count upwards from 0: -90 becomes
    // 270.
    if (currentAngle < 0) currentAngle += 360;
    if (cursorText) cursorText->SetText(std::to_string(int(std::nearbyint(currentAngle))));
    if (horizontalGroup)
        horizontalGroup->SetAnchoredPosition({originPosition - UnitsPerDegree * currentAngle, horizontalGroupPos.y});
}

void CompassData::Describe(Fields& f) {
    f("compassIndicatorType", compassIndicatorType);
    f("compassIndicatorSprite", compassIndicatorSprite);
}

void CompassLibrary::Describe(Fields& f) { f("compassData", compassData); }

// Clears the cache first, so it can be run again after compassData changes. When a kind is listed
// twice, the first entry stays and the later one is only logged.
void CompassLibrary::Init() {
    cachedIndicators.clear();
    for (const CompassData& data : compassData) {
        if (!cachedIndicators.try_emplace(data.compassIndicatorType, data.compassIndicatorSprite).second)
            Log::Error("Duplicate prefab: [{0}]", EnumName(data.compassIndicatorType));
    }
}

// Returns null in two cases, told apart in the log: an error for a kind that is not in the cache,
// which covers every kind before Init has run, and a warning for a kind listed without an icon.
Ref<Texture> CompassLibrary::FindCompassIndicator(CompassIndicatorType type) const {
    const auto found = cachedIndicators.find(type);
    if (found == cachedIndicators.end()) {
        Log::Error("Not found compass indicator key {0}", EnumName(type));
        return nullptr;
    }
    if (!found->second) Log::Warning("CompassIndicator prefab with name [{0}] not found!", EnumName(type));
    return found->second;
}

void CompassIndicator::Describe(Fields& f) {
    f("iconImageComponent", iconImageComponent);
    f("backgroundImageComponent", backgroundImageComponent);
    f("targetParent", targetParent);
    f("corfIndicatorScale", corfIndicatorScale);
    f("minIndicatorScale", minIndicatorScale);
    f("maxIndicatorScale", maxIndicatorScale);
    f("maxDistanceDisplay", maxDistanceDisplay);
}

// Common end of the other two overloads. An out-of-range type throws before any of the fields here
// are changed.
void CompassIndicator::Init(Ref<Texture> sprite, CompassIndicatorType type, float life, float hearingDistance,
                            std::vector<std::function<bool()>> conditions) {
    if (int(type) < 0 || int(type) > 4) throw std::out_of_range("a compass marker's type runs from 0 to 4");
    predicate = std::move(conditions);
    lifeTime = life;
    // Counts up despite its name: UpdateIndicator adds each frame's time until it reaches
    // lifeTime.
    lifeTimeLeft = 0;
    indicatorType = type;
    indicatorSprite = sprite;
    if (iconImageComponent) iconImageComponent->sprite = sprite;
    currentMaxDistanceDisplay = hearingDistance;
    // Places and scales the marker at once, so it need not wait for the manager's next update to
    // stand in the right spot.
    UpdateIndicator();
    isActive = true;
}

void CompassIndicator::Init(Vector3 position, Ref<Texture> sprite, CompassIndicatorType type, float life,
                            float hearingDistance, std::vector<std::function<bool()>> conditions) {
    // Set before the shared Init, which already reads lastPosition through UpdateIndicator.
    lastPosition = position;
    Init(sprite, type, life, hearingDistance, std::move(conditions));
}

void CompassIndicator::Init(Ref<Transform> ownerTransform, Ref<Texture> sprite, CompassIndicatorType type, float life,
                            float hearingDistance, std::vector<std::function<bool()>> conditions) {
    owner = ownerTransform;
    if (owner) lastPosition = owner->Position();
    Init(sprite, type, life, hearingDistance, std::move(conditions));
}

// Without a local player nothing moves and the life does not run down either. UpdatePosition goes
// first because UpdateScale measures from the lastPosition it has just set.
void CompassIndicator::UpdateIndicator() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players || !players->LocalPlayer()) return;
    UpdatePosition();
    UpdateScale();
    // A life of zero or less means no expiry; such a marker stays until DestroyIndicator is
    // called.
    if (lifeTime <= 0) return;
    lifeTimeLeft += Time::Delta();
    if (lifeTime <= lifeTimeLeft) DestroyIndicator();
}

void CompassIndicator::UpdatePosition() {
    const Ref<Transform> player = MatchPlayers()->LocalPlayer()->GetTransform();
    // With no owner, the marker goes on pointing at the last known position.
    if (owner) lastPosition = owner->Position();
    const Vector3 at = player->Position();
    // Levels the source with the player, so height counts neither in the bearing nor in the
    // distance UpdateScale takes.
    lastPosition.y = at.y;
    direction = lastPosition - at;
    const float a = AngleBetween(player->Forward(), direction);
    const float b = AngleBetween(direction, player->Right());
    // More than 90 degrees from the player's right means the source is on the left, which counts
    // as positive; the right side counts as negative.
    angle = b > 90 ? a : -a;
    // The factor is -1/180, so half a turn covers one full parent width. For a source 45 degrees
    // to the right, angle is -45 and a parent 800 wide gives x = 200. Markers keep pace with the
    // strip when that width is 856, as 856 / 180 equals UnitsPerDegree.
    resultPosition = {(targetParent ? targetParent->Width() : 0) * angle * -0.0055555557f, 0, 0};
    if (const Ref<UiRect> rect = UiRect::Of(Host())) rect->SetAnchoredPosition({resultPosition.x, 0});
}

bool CompassIndicator::IsShown() const {
    return backgroundImageComponent && backgroundImageComponent->Host()->IsActiveSelf();
}

void CompassIndicator::UpdateScale() {
    distance = glm::length(lastPosition - MatchPlayers()->LocalPlayer()->GetTransform()->Position());
    // The distance is tested first, so the conditions are not run for a source out of range. An
    // empty list of conditions passes.
    const bool audible = distance < currentMaxDistanceDisplay &&
                         std::ranges::all_of(predicate, [](const auto& check) { return check(); });
    if (audible) {
        // Equals corfIndicatorScale / distance, held within the limits. With 10, 0.5 and 1, a
        // distance of 8 gives 1.25, cut to 1; 15 gives 0.67; 30 gives 0.33, raised to 0.5. At
        // distance 0 the quotient is infinite and the upper limit applies.
        const float scale =
            std::clamp(1 / (distance / corfIndicatorScale), float(minIndicatorScale), float(maxIndicatorScale));
        GetTransform()->SetLocalScale(Vector3(scale));
    }
    // Only the background's object is switched, and only on a change. isActive stays as it is, so
    // the manager keeps updating a hidden marker and it can come back.
    if (backgroundImageComponent && backgroundImageComponent->Host()->IsActiveSelf() != audible)
        backgroundImageComponent->Host()->SetActive(audible);
}

void CompassIndicator::DestroyIndicator() {
    isActive = false;
    // Raised before the host is destroyed, so that listeners are handed the marker first; the
    // manager drops it from its list here.
    Destroyed(this);
    Host()->Destroy();
}

void CompassManager::Describe(Fields& f) { f("compassIndicatorPref", compassIndicatorPref); }

// Gives null without a local player or a prefab, or when the source is the local player and is to
// be ignored. The marker comes back listed but not yet active: the manager skips it until Init has
// run.
Ref<CompassIndicator> CompassManager::Make(bool ignoreLocalPlayer, int netId) {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players || !players->LocalPlayer() || !compassIndicatorPref) return nullptr;
    if (ignoreLocalPlayer && netId == players->LocalPlayer()->NetId()) return nullptr;
    // Markers lie on the strip's window, which gives their travel.
    const Ref<CompassBar> bar = FindComponent<CompassBar>();
    const Ref<UiRect> parent =
        bar && bar->GetIndicatorsParentLowPriority() ? bar->GetIndicatorsParentLowPriority() : UiRect::Of(Host());
    const Ref<CompassIndicator> made = Instantiate(compassIndicatorPref, parent->Host());
    // A targetParent already set in the prefab is kept.
    if (!made->targetParent) made->targetParent = parent;
    made->Destroyed.Add(this, [this](Ref<CompassIndicator> gone) { std::erase(compassIndicators, gone); });
    compassIndicators.push_back(made);
    return made;
}

Ref<CompassIndicator> CompassManager::CreateIndicator(Vector3 sourceTransformPosition, CompassIndicatorType sourceType,
                                                      float lifeTime, float hearingDistance, bool ignoreLocalPlayer,
                                                      int netId, std::vector<std::function<bool()>> predicate) {
    const Ref<CompassIndicator> made = Make(ignoreLocalPlayer, netId);
    if (!made) return nullptr;
    const Ref<CompassLibrary> library = GameData::Current() ? GameData::Current()->compassLibrary : nullptr;
    // Without a library the marker is still made, only with a null icon.
    made->Init(sourceTransformPosition, library ? library->FindCompassIndicator(sourceType) : nullptr, sourceType,
               lifeTime, hearingDistance, std::move(predicate));
    return made;
}

Ref<CompassIndicator> CompassManager::CreateIndicator(Ref<Transform> sourceTransform, CompassIndicatorType sourceType,
                                                      float lifeTime, float hearingDistance, bool ignoreLocalPlayer,
                                                      int netId, std::vector<std::function<bool()>> predicate) {
    const Ref<CompassIndicator> made = Make(ignoreLocalPlayer, netId);
    if (!made) return nullptr;
    const Ref<CompassLibrary> library = GameData::Current() ? GameData::Current()->compassLibrary : nullptr;
    made->Init(sourceTransform, library ? library->FindCompassIndicator(sourceType) : nullptr, sourceType, lifeTime,
               hearingDistance, std::move(predicate));
    return made;
}

void CompassManager::UpdateComponent() {
    // Walks a copy, because UpdateIndicator may destroy a marker, whose Destroyed listener erases
    // it from compassIndicators and would invalidate a loop over the list itself.
    for (const Ref<CompassIndicator>& indicator : std::vector(compassIndicators))
        if (indicator && indicator->IsActive()) indicator->UpdateIndicator();
}

void CompassIndicatorSteps::Describe(Fields& f) {
    f("indicatorType", indicatorType);
    f("hearingDistance", hearingDistance);
    f("ignoreLocalClient", ignoreLocalClient);
}

void CompassIndicatorSteps::WhenStarted() {
    controller = FindComponent<MovementController>();
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &CompassIndicatorSteps::OnLocalPlayerSpawned);
}

void CompassIndicatorSteps::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &CompassIndicatorSteps::OnLocalPlayerSpawned);
}

void CompassIndicatorSteps::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &CompassIndicatorSteps::OnLocalPlayerSpawned);
    StartRoutine(WaitForHud(player));
}

// Checks once a frame, and also ends when the player reference is empty.
Routine CompassIndicatorSteps::WaitForHud(Ref<PlayerController> player) {
    while (player && !player->GetPlayerUi()) co_await NextFrame();
}

} // namespace Torvane
