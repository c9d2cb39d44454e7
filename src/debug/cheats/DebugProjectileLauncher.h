#pragma once

#include "actors/ActorEntity.h"
#include "debug/DebugWindow.h"
#include "debug/NumberField.h"

#include <vector>

namespace Torvane {

class Projectile;

// A fixed turret for testers: it fires a projectile, or each auto attack's in turn, in the direction set in its window.
// Its object has a network view, so that its projectiles have an owner; it draws its window through an invoker of its
// own, with no test of debug mode: its key only works in debug mode.
class DebugProjectileLauncher : public ActorEntity, public IOnGuiInvokable {
public:
    bool useAllSpells = false;
    bool overrideProjectileParameters = false;
    float projectileSpeed = 200, projectileRange = 100;
    DebugKey launchKey{KeyCode::V};
    Ref<Projectile> projectilePrefab;
    // In degrees.
    Vector3 launchDirection;
    bool drawWindow = false;
    int windowId = 3000;
    DebugKey drawKey{KeyCode::Alpha1, KeyCode::Alpha2};
    Vector2 windowPosition{0, 0}, windowSize{400, 200};
    Rect windowRect;
    std::vector<Ref<Projectile>> projectiles;
    int currentId = 0;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Launch();
    Ref<Projectile> GetNextProjectile();
    std::string WindowHeader() const { return "Projectile launcher"; }
    std::string WindowInfoString() const;

    bool DrawGui() const override { return drawWindow; }
    void OnGui() override;

private:
    void WhenCreated() override;
    void Update() override;
    void DrawGuiWindow();

    NumberField<float> speedField, rangeField, xField, yField, zField;
};

} // namespace Torvane
