/*
 * Makes sure the host has a sky override, adding one at creation when none was assigned, so that
 * the enable and disable hooks can use it unchecked.
 */
#include "match/environment/SkyboxController.h"

#include "engine/content/Fields.h"
#include "engine/render/components/Atmosphere.h"

namespace Torvane {

REGISTER(SkyboxController);

void SkyboxController::Describe(Fields& f) { f("skybox", skybox); }

void SkyboxController::Init() {
    if (!skybox) skybox = Host()->AddComponent<SkyOverride>();
}

void SkyboxController::WhenEnabled() { skybox->SetEnabled(true); }

void SkyboxController::WhenDisabled() {
    skybox->material = nullptr;
    skybox->SetEnabled(false);
}

} // namespace Torvane
