/*
 * Links a fighting actor to its main parts and gives it a visible skin. The component references
 * are gathered in OnValidate, Describe lists the fields by name, and LoadSkin later creates the
 * skin under the actor. Once the skin exists it is stored, initialised with this controller and
 * announced through onSkinLoaded, which IsSkinLoaded then reports.
 */
#include "actors/BaseController.h"

#include "actors/aim/TargetDetection.h"
#include "actors/money/MoneyController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "match/squads/SquadMember.h"
#include "shell/data/GameData.h"
#include "spells/controller/BattleStanceController.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "visuals/actors/MeshController.h"
#include "visuals/animation/AnimController.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/skins/Skin.h"
#include "visuals/skins/SnapPoint.h"

namespace Torvane {

void BaseController::Describe(Fields& f) {
    f("enemyLayer", enemyLayer);
    f("health", health);
    f("effectReceiver", effectReceiver);
    f("meshController", meshController);
    f("squadMember", squadMember);
    f("colliderRadius", colliderRadius);
    f("raycastDetector", raycastDetector);
    f("cameraSnapGroup", cameraSnapGroup);
    f("targetDetector", targetDetector);
    f("skinParentTransform", skinParentTransform);
    f("baseAnimController", baseAnimController);
    f("worldCanvas", worldCanvas);
    f("moneyController", moneyController);
    f("battleStanceController", battleStanceController);
    f("hitEffectCotroller", hitEffectCotroller);
}

bool BaseController::IsAlive() const { return health && health->IsAlive(); }

// Health, squad member and effect receiver are looked up afresh on every call, so a value set by
// hand is replaced. The other parts are searched for only while empty, which keeps an assigned
// reference.
void BaseController::OnValidate() {
    health = FindComponent<Health>();
    squadMember = FindComponent<SquadMember>();
    effectReceiver = FindComponent<EffectReceiver>();
    if (!meshController) meshController = FindComponent<MeshController>();
    if (!spellController) spellController = FindComponent<SpellController>();
    if (!runeweave) runeweave = FindComponent<Runeweave>();
    if (!moneyController) moneyController = FindComponent<MoneyController>();
    if (!battleStanceController) battleStanceController = FindComponent<BattleStanceController>();
}

void BaseController::LoadSkin(SkinType skinType) {
    const Ref<GameData> data = GameData::Current();
    if (!data || !data->skinLibrary) return;
    // Without a dedicated parent the skin hangs directly under the actor's own object.
    const Ref<SceneObject> parent = skinParentTransform ? skinParentTransform->Host() : Host();
    const Ref<Skin> made = data->skinLibrary->InstantiateSkin(parent, skinType);
    if (!made) return;
    skin = made;
    // Init comes before the event, so that listeners receive a skin that already knows its
    // controller.
    skin->Init(Ref<BaseController>(this));
    onSkinLoaded.InvokeEvent(skin);
}

} // namespace Torvane
