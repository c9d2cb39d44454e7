#include "actors/BaseController.h"

#include "combat/health/Health.h"
#include "match/squads/SquadMember.h"
#include "visuals/camera/CameraSnapGroup.h"

namespace Torvane {

void BaseController::Describe(Fields& f) {
    f("enemyLayer", enemyLayer);
    f("health", health);
    f("squadMember", squadMember);
    f("colliderRadius", colliderRadius);
    f("cameraSnapGroup", cameraSnapGroup);
    f("skinParentTransform", skinParentTransform);
    f("worldCanvas", worldCanvas);
}

void BaseController::OnValidate() {
    health = FindComponent<Health>();
    squadMember = FindComponent<SquadMember>();
}

void BaseController::LoadSkin(SkinType) {}

} // namespace Torvane
