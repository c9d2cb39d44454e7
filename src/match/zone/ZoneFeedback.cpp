/*
 * Turns the state of the damage zones into what players feel and see: damage at intervals, spell
 * upgrades, a camera filter and a wall that brightens near the camera. Damage and lighting begin
 * with a zone's `onInitialize`, upgrades follow its stage changes, and the filter asks the zone
 * again on each update. Damage and upgrades go through the players that this peer runs, while the
 * filter and the wall follow the game camera. The wall's logic is shared, and two subclasses
 * supply the border, the start event and the material property.
 */
#include "match/zone/ZoneFeedback.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "match/zone/StaticDamageZone.h"
#include "server/ServerMode.h"
#include "shell/BattleManager.h"
#include "shell/GameHubs.h"
#include "spells/controller/SpellController.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(DynamicDamageZoneHit);
REGISTER(DynamicDamageZoneSpellUpgrade);
REGISTER(DynamicDamageZoneCameraFilterController);
REGISTER(DynamicDamageZoneViewController);
REGISTER(StaticDamageZoneViewController);

namespace {

// This peer's players: its own and, on the master client, the bots.
std::vector<Ref<BaseController>> ExecutedPlayers() {
    // Builds a new list of references on each call, so a change to the manager's players while the
    // caller hits or upgrades them does not disturb the caller's loop. Without a player manager
    // the list is empty.
    std::vector<Ref<BaseController>> executed;
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players)
            if (player && player->IsExecutedHere()) executed.push_back(player);
    return executed;
}

} // namespace

void DynamicDamageZoneHit::Describe(Fields& f) { f("dynamicDamageZone", dynamicDamageZone); }
void DynamicDamageZoneHit::OnValidate() { dynamicDamageZone = FindComponent<DynamicDamageZone>(); }

void DynamicDamageZoneHit::WhenCreated() {
    if (dynamicDamageZone) dynamicDamageZone->onInitialize.WaitEvent(this, &DynamicDamageZoneHit::Init);
}

void DynamicDamageZoneHit::WhenDestroyed() {
    if (dynamicDamageZone) dynamicDamageZone->onInitialize.StopWaitEvent(this, &DynamicDamageZoneHit::Init);
    StopDamageLoop();
}

void DynamicDamageZoneHit::Init() {
    dynamicDamageZone->onInitialize.StopWaitEvent(this, &DynamicDamageZoneHit::Init);
    // One impact serves the whole loop. Its 0 is never dealt, because DamageLoop writes the
    // current stage's damage into it before each round of hits.
    impact = std::make_shared<Impact>(BattleManager::EnvironmentImpactSource(), 0.f);
    StartDamageLoop();
}

void DynamicDamageZoneHit::StartDamageLoop() {
    // Keeps to one loop at a time; a second would hit everyone twice as often.
    StopDamageLoop();
    damageLoop = StartRoutine(DamageLoop());
}

void DynamicDamageZoneHit::StopDamageLoop() {
    damageLoop.Stop();
    damageLoop = {};
}

Routine DynamicDamageZoneHit::DamageLoop() {
    while (true) {
        if (!dynamicDamageZone->IsInitialized()) {
            co_await NextFrame();
            continue;
        }
        // The interval is read before the wait and the damage after it. If a stage with interval 2
        // and damage 5 gives way to one with interval 1 and damage 10 during a wait, that wait
        // still lasts its 2 seconds but ends in a hit of 10; the next wait lasts 1.
        co_await Seconds(dynamicDamageZone->CurrentStageParameters().tickInterval);
        impact->value.OverrideValue(dynamicDamageZone->CurrentStageParameters().damagePerTick);
        for (const Ref<BaseController>& player : ExecutedPlayers())
            if (player->health && !player->health->IsDead()) TryDamagePlayer(*player, *impact);
    }
}

void DynamicDamageZoneHit::TryDamagePlayer(const BaseController& player, const Impact& hit) {
    // One whose input the landing holds, while he chooses where to drop or falls, cannot walk out of the zone: it
    // finds him once he stands.
    if (const auto* human = dynamic_cast<const PlayerController*>(&player); human && human->IsLanding()) return;
    // The place counts only at the moment of the tick: a player who steps out and back between two
    // ticks takes nothing. The caller must have checked that `health` is set, as DamageLoop does.
    if (dynamicDamageZone->IsInDamageArea(player.GetTransform())) player.health->ReceiveImpact(hit);
}

void DynamicDamageZoneSpellUpgrade::Describe(Fields& f) { f("dynamicDamageZone", dynamicDamageZone); }
void DynamicDamageZoneSpellUpgrade::OnValidate() { dynamicDamageZone = FindComponent<DynamicDamageZone>(); }

void DynamicDamageZoneSpellUpgrade::WhenCreated() {
    if (dynamicDamageZone) dynamicDamageZone->OnStageChanged.Add(this, &DynamicDamageZoneSpellUpgrade::UpgradeSpells);
}

void DynamicDamageZoneSpellUpgrade::WhenDestroyed() {
    if (dynamicDamageZone)
        dynamicDamageZone->OnStageChanged.Remove(this, &DynamicDamageZoneSpellUpgrade::UpgradeSpells);
}

void DynamicDamageZoneSpellUpgrade::UpgradeSpells() {
    // Runs once per stage change and, unlike the damage loop, does not leave out dead players.
    for (const Ref<BaseController>& player : ExecutedPlayers())
        if (player->spellController) player->spellController->LevelUpAutoAttackSpells();
}

void DynamicDamageZoneCameraFilterController::Describe(Fields& f) { f("dynamicDamageZone", dynamicDamageZone); }
void DynamicDamageZoneCameraFilterController::OnValidate() { dynamicDamageZone = FindComponent<DynamicDamageZone>(); }

void DynamicDamageZoneCameraFilterController::Update() {
    if (!dynamicDamageZone || !dynamicDamageZone->IsInitialized()) return;
    // Passes on false as well as true, so the camera also learns when it has left the area. Until
    // the zone is initialised the camera is told nothing.
    if (const Ref<CameraController> camera = GameCameraController())
        camera->SwitchDamageZoneFilter(dynamicDamageZone->IsInDamageArea(camera->GetTransform()));
}

void DamageZoneViewController::Describe(Fields& f) {
    f("damageZoneViewDistance", damageZoneViewDistance);
    f("brightnessChangeStep", brightnessChangeStep);
    f("damageCylinderRenderer", damageCylinderRenderer);
}

// Without a renderer this reads 0 and the setter does nothing, so View keeps looping with no
// effect.
float DamageZoneViewController::MaterialBrightness() const {
    return damageCylinderRenderer ? damageCylinderRenderer->OwnMaterial()->GetFloat(BrightnessProperty()) : 0;
}

void DamageZoneViewController::SetMaterialBrightness(float value) {
    if (damageCylinderRenderer) damageCylinderRenderer->OwnMaterial()->SetFloat(BrightnessProperty(), value);
}

void DamageZoneViewController::StopViewCoroutine() {
    viewCoroutine.Stop();
    viewCoroutine = {};
}

bool DamageZoneViewController::IsCameraNearZoneBorder() const {
    const Ref<CameraController> camera = GameCameraController();
    if (!camera) return false;
    // Height is left out: the wall is upright, so only the ground distance to its ring counts.
    const Vector3 at = camera->GetTransform()->Position();
    const float distance = glm::length(Vector2(at.x, at.z) - BorderCentre());
    // Measures to the ring itself, from either side. With radius 100 and a view distance of 40,
    // the camera is near from 60 to 140 units off the centre, both ends included.
    return std::abs(BorderRadius() - distance) <= damageZoneViewDistance;
}

// Keeps no brightness of its own but reads it back from the material each frame. The limit is
// tested before the step, so the last step may go slightly past it: at 0.03 a frame, 34 frames
// take the wall from 0 to about 1.02, where it rests while the camera stays near.
Routine DamageZoneViewController::View() {
    while (true) {
        const bool near = IsCameraNearZoneBorder();
        const float brightness = MaterialBrightness();
        if (near && brightness < 1)
            SetMaterialBrightness(brightness + brightnessChangeStep);
        else if (!near && brightness > 0)
            SetMaterialBrightness(brightness - brightnessChangeStep);
        co_await NextFrame();
    }
}

void DamageZoneViewController::WhenStarted() {
    if (ServerMode::IsDedicatedServer() || !ZoneInitialized()) return;
    // Must be read before the wall is darkened, since WhenDestroyed puts this value back.
    originValue = MaterialBrightness();
    SetMaterialBrightness(0);
    ZoneInitialized()->WaitEvent(this, &DamageZoneViewController::OnDamageZoneInit);
}

void DamageZoneViewController::OnDamageZoneInit() {
    ZoneInitialized()->StopWaitEvent(this, &DamageZoneViewController::OnDamageZoneInit);
    StopViewCoroutine();
    viewCoroutine = StartRoutine(View());
}

void DamageZoneViewController::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    if (ZoneInitialized()) ZoneInitialized()->StopWaitEvent(this, &DamageZoneViewController::OnDamageZoneInit);
    // Stops the routine before the brightness is restored, so no further step can alter the
    // restored value.
    StopViewCoroutine();
    SetMaterialBrightness(originValue);
}

void DynamicDamageZoneViewController::Describe(Fields& f) {
    DamageZoneViewController::Describe(f);
    f("dynamicDamageZone", dynamicDamageZone);
}

void DynamicDamageZoneViewController::OnValidate() { dynamicDamageZone = FindComponent<DynamicDamageZone>(); }

// Null without a zone. WhenStarted then returns early and View never starts, which is why the
// border methods below can use the zone without a check.
GameEvent<>* DynamicDamageZoneViewController::ZoneInitialized() const {
    return dynamicDamageZone ? &dynamicDamageZone->onInitialize : nullptr;
}

Vector2 DynamicDamageZoneViewController::BorderCentre() const { return dynamicDamageZone->DamageCircleCenter(); }
// View asks for this each frame, so the lit band moves inwards with the circle as it shrinks.
float DynamicDamageZoneViewController::BorderRadius() const { return dynamicDamageZone->CurrentDamageCircleRadius(); }

void StaticDamageZoneViewController::Describe(Fields& f) {
    DamageZoneViewController::Describe(f);
    f("brightnessPropertyName", brightnessPropertyName);
    f("staticDamageZone", staticDamageZone);
}

void StaticDamageZoneViewController::OnValidate() {
    staticDamageZone = FindComponent<StaticDamageZone>();
    // Looks the id up once, as BrightnessProperty is asked for it every frame. A name changed
    // later takes effect only when this runs again.
    brightnessPropertyId = PropertyId(brightnessPropertyName);
}

GameEvent<>* StaticDamageZoneViewController::ZoneInitialized() const {
    return staticDamageZone ? &staticDamageZone->onInitialize : nullptr;
}

Vector2 StaticDamageZoneViewController::BorderCentre() const { return staticDamageZone->Parameters().position; }
// With a diameter of 100 and a view distance of 40, the wall lights up from 10 to 90 units off the
// centre.
float StaticDamageZoneViewController::BorderRadius() const { return staticDamageZone->Radius(); }

} // namespace Torvane
