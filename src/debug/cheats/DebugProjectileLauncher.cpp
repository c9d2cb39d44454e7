/*
 * Fires test projectiles from the object's own position and rotation, which `Update` keeps equal
 * to the direction edited in the window. `WhenCreated` collects the projectile prefabs of the auto
 * attacks, and `Launch`, reached by key, button or operation, either steps through them or fires
 * the one configured. The window edits the same fields that `Describe` exposes, so a change there
 * counts from the next launch.
 */
#include "debug/cheats/DebugProjectileLauncher.h"

#include "combat/impacts/Impact.h"
#include "engine/content/Fields.h"
#include "engine/content/MathsFields.h"
#include "engine/scene/Transform.h"
#include "match/MatchHubs.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"
#include "spells/modules/SpawnModules.h"

namespace Torvane {

REGISTER(DebugProjectileLauncher);

void DebugProjectileLauncher::Describe(Fields& f) {
    f("useAllSpells", useAllSpells);
    f("overrideProjectileParameters", overrideProjectileParameters);
    f("projectileSpeed", projectileSpeed);
    f("projectileRange", projectileRange);
    f("launchKey", launchKey);
    f("projectilePrefab", projectilePrefab);
    f("launchDirection", launchDirection);
    f("drawWindow", drawWindow);
    f("windowId", windowId);
    f("drawKey", drawKey);
    f("windowPosition", windowPosition);
    f("windowSize", windowSize);
}

void DebugProjectileLauncher::DescribeOperations(Operations& op) { op("Launch", &DebugProjectileLauncher::Launch); }

void DebugProjectileLauncher::WhenCreated() {
    // The rectangle is derived once from position and size. From then on `OnGui` keeps it, so a
    // later change of `windowPosition` does not move the window.
    windowRect = {windowPosition.x, windowPosition.y, windowSize.x, windowSize.y};
    const Ref<GameData> data = GameData::Current();
    if (data && data->spellLibrary)
        for (const Ref<Spell>& spell : data->spellLibrary->GetAutoAttacks())
            if (const Ref<ProjectileSpawn> spawn = spell ? spell->FindComponent<ProjectileSpawn>() : nullptr)
                projectiles.push_back(spawn->projectilePrefab);
    // With `useAllSpells` the configured prefab is replaced, by null if no auto attack has a
    // `ProjectileSpawn`.
    if (useAllSpells) projectilePrefab = projectiles.empty() ? nullptr : projectiles.front();
}

void DebugProjectileLauncher::Update() {
    // Once the network object is initialized only its owner goes on; until then the keys and the
    // rotation work locally.
    if (IsNetworkObjectInitialized() && !IsMine()) return;
    // Set before the launch key is tested, so a shot fired by key in this frame already flies in
    // the current direction.
    GetTransform()->SetRotation(Euler(launchDirection));
    if (drawKey.IsPressed()) drawWindow = !drawWindow;
    if (launchKey.IsPressed()) Launch();
}

Ref<Projectile> DebugProjectileLauncher::GetNextProjectile() {
    if (projectiles.empty()) return nullptr;
    // The index moves before it is read and wraps at the end: with three projectiles and
    // `currentId` 0, successive calls return entries 1, 2 and 0.
    currentId = currentId + 1 >= int(projectiles.size()) ? 0 : currentId + 1;
    return projectiles[size_t(currentId)];
}

void DebugProjectileLauncher::Launch() {
    if (useAllSpells) projectilePrefab = GetNextProjectile();
    // This local hides the member list of the same name for the rest of the method, so the next
    // prefab is picked before it.
    const Ref<ProjectileManager> projectiles = MatchProjectiles();
    if (!projectilePrefab || !projectiles) return;
    const Ref<Transform> transform = GetTransform();
    const Ref<Projectile> projectile = projectiles->SpawnProjectile(
        projectilePrefab, transform->Position(), transform->Rotation(), Vector3(1),
        ImpactSource::Environment(MakeShared<ImpactOwner>(Ref<ActorEntity>(this))), transform->Forward(), nullptr);
    // The others have the spawn already: only this copy flies otherwise.
    if (projectile && overrideProjectileParameters) {
        projectile->speed.OverrideValue(projectileSpeed);
        projectile->range.OverrideValue(projectileRange);
    }
}

std::string DebugProjectileLauncher::WindowInfoString() const {
    return WindowHeader() + " [" + drawKey.PrintCombination() + " - to hide]";
}

void DebugProjectileLauncher::OnGui() {
    // The returned rectangle is stored and passed in again at the next pass; without that a
    // dragged window would not keep its place.
    windowRect = Gui::Window(windowId, windowRect, WindowInfoString(), [this](int) { DrawGuiWindow(); });
}

void DebugProjectileLauncher::DrawGuiWindow() {
    // Widths are shares of `windowSize.x`: at the default 400, a half is 200 and a direction field
    // is 60. Each number has a `NumberField` of its own, because the field remembers the
    // half-typed text.
    const float width = windowSize.x;
    overrideProjectileParameters = Gui::Toggle(overrideProjectileParameters, "Override projectile parameters");
    if (overrideProjectileParameters) {
        Gui::BeginHorizontal();
        Gui::Label("projectile speed", {width * 0.5f, 0});
        speedField.Draw(projectileSpeed, {width * 0.5f, 0});
        Gui::EndHorizontal();
        Gui::BeginHorizontal();
        Gui::Label("projectile range", {width * 0.5f, 0});
        rangeField.Draw(projectileRange, {width * 0.5f, 0});
        Gui::EndHorizontal();
    }
    Gui::Label("launch direction:");
    Gui::BeginHorizontal();
    xField.Draw(launchDirection.x, {width * 0.15f, 0});
    Gui::Label("x");
    yField.Draw(launchDirection.y, {width * 0.15f, 0});
    Gui::Label("y");
    zField.Draw(launchDirection.z, {width * 0.15f, 0});
    Gui::Label("z");
    Gui::EndHorizontal();
    if (Gui::Button("Launch " + launchKey.PrintCombination())) Launch();
    Gui::DragWindow();
}

} // namespace Torvane
