/*
 * Animates a rim and an emission effect in two independent loops that share one property block.
 * WhenCreated checks the renderers, applies the starting values and sets running; after that each
 * Update advances both loops and puts the block on the renderers.
 */
#include "vfx/decorations/Blinker.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(Blinker);

void Blinker::Describe(Fields& f) {
    f("rimPowerPropertyName", rimPowerPropertyName);
    f("rimColorPropertyName", rimColorPropertyName);
    f("rimLoopDuration", rimLoopDuration);
    f("rimPowerCurve", rimPowerCurve);
    f("rimGradient", rimGradient);
    f("emissionPowerPropertyName", emissionPowerPropertyName);
    f("emissionColorPropertyName", emissionColorPropertyName);
    f("emissionLoopDuration", emissionLoopDuration);
    f("emissionPowerCurve", emissionPowerCurve);
    f("emissionGradient", emissionGradient);
    f("renderers", renderers);
}

void Blinker::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    rimPowerId = rimPowerPropertyName;
    rimColorId = rimColorPropertyName;
    emissionPowerId = emissionPowerPropertyName;
    emissionColorId = emissionColorPropertyName;
    // Start values for both effects, so the renderers already show the beginning of the loops
    // before the first Update.
    block.SetFloat(rimPowerId, rimPowerCurve.Evaluate(0));
    block.SetColor(rimColorId, rimGradient.Evaluate(0));
    block.SetFloat(emissionPowerId, emissionPowerCurve.Evaluate(0));
    block.SetColor(emissionColorId, emissionGradient.Evaluate(0));
    if (!renderers) {
        Log::Error("[Blinker] missing renderers!");
        // A missing list or entry destroys the whole object. running is still false then, so
        // Update never reaches the renderers.
        return Host()->Destroy();
    }
    for (size_t i = 0; i < renderers->size(); ++i)
        if (!(*renderers)[i]) {
            Log::Error("[Blinker] missing renderer[{0}]!", i);
            return Host()->Destroy();
        }
    SetPropertiesOn(*renderers, block);
    rimLoopTime = rimLoopDuration;
    emissionLoopTime = emissionLoopDuration;
    running = true;
}

void Blinker::Advance(float& loopTime, float duration, PropertyId powerId, const Curve& power, PropertyId colorId,
                      const Gradient& colors) {
    if (loopTime > 0) {
        const float at = 1 - loopTime / duration;
        block.SetFloat(powerId, power.Evaluate(at));
        block.SetColor(colorId, colors.Evaluate(at));
        loopTime -= Time::Delta();
    } else {
        // This frame only refills the timer, and the block keeps its last values. A duration of
        // zero always ends up here, so it is never divided by.
        loopTime = duration;
    }
}

void Blinker::Update() {
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    if (!running) return;
    Advance(rimLoopTime, rimLoopDuration, rimPowerId, rimPowerCurve, rimColorId, rimGradient);
    Advance(emissionLoopTime, emissionLoopDuration, emissionPowerId, emissionPowerCurve, emissionColorId,
            emissionGradient);
    SetPropertiesOn(*renderers, block);
}

} // namespace Torvane
