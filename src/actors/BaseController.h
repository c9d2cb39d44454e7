#pragma once

#include "actors/ActorEntity.h"
#include "foundation/GameEvent.h"
#include "foundation/helpers/StoredRecords.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "visuals/SkinType.h"

#include <string>

namespace Torvane {

class BaseAnimController;
class BattleStanceController;
class CameraSnapGroup;
class EffectReceiver;
class HitEffectController;
class Health;
class MeshController;
class MoneyController;
class RaycastDetector;
class Runeweave;
class SceneObject;
class Skin;
class SpellController;
class SquadMember;
class TargetDetector;

// The controller of an actor that fights: it links the actor's main parts, loads its skin and records readiness.
class BaseController : public ActorComponent {
public:
    // Latched: raised once the skin has been loaded.
    GameEvent<Ref<Skin>> onSkinLoaded;
    // Given to the actors that this peer does not control as its player.
    LayerField enemyLayer;
    Ref<Health> health;
    Ref<MeshController> meshController;
    Ref<SpellController> spellController;
    Ref<EffectReceiver> effectReceiver;
    Ref<SquadMember> squadMember;
    Ref<Runeweave> runeweave;
    RemoteSettableFloat colliderRadius{"collider_radius", 0.25f};
    Ref<RaycastDetector> raycastDetector;
    Ref<CameraSnapGroup> cameraSnapGroup;
    Ref<Transform> skinParentTransform;
    Ref<BaseAnimController> baseAnimController;
    Ref<TargetDetector> targetDetector;
    Ref<MoneyController> moneyController;
    Ref<BattleStanceController> battleStanceController;
    Ref<Skin> skin;
    Ref<HitEffectController> hitEffectCotroller;
    Ref<SceneObject> worldCanvas;
    std::string nickName;

    void Describe(Fields& f) override;
    // Wires the main parts of the same object.
    void OnValidate() override;

    bool IsReady() const { return isReady; }
    void SetIsReady(bool value) { isReady = value; }
    bool IsSkinLoaded() const { return onSkinLoaded.IsEventCaused(); }
    // False for an actor without a health bar, as well as for a downed or dead one.
    bool IsAlive() const;

    // Stops without a skin, after the library's error, for a type that it lacks.
    virtual void LoadSkin(SkinType skinType);
    virtual void ApplyColliderParameters() = 0;
    // The low, seated shape of the collider, or the standing one.
    virtual void SitDown(bool flag) = 0;

private:
    bool isReady = false;
};

} // namespace Torvane
