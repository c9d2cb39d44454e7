#pragma once

#include "actors/ActorEntity.h"
#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"

#include <vector>

namespace Torvane {

class BaseController;
class DelayedShutdownVFX;
class Health;
class Material;
class Shader;
class Skin;
class SkinnedMeshRenderer;
class VfxEffect;
class Impact;

// Switches an actor's shadow off while any sender asks it to.
class ShadowController : public Component {
public:
    // The shadow's projector.
    Ref<Component> shadow;

    void Describe(Fields& f) override;
    void Enable(Ref<Object> sender, bool enable);
    bool IsShadowShown() const { return visible.empty(); }

private:
    std::vector<Ref<Object>> visible;
};

// The material sets of an actor's skinned meshes: the skin's own, extras shown after them, blockers that replace
// everything while any is there, and hiding by sender together with the shadow. It also silences the particles of
// effects that are attached to its player while the player is invisible.
class MeshController : public ActorComponent {
public:
    Ref<ShadowController> shadow;

    void Describe(Fields& f) override;

    // Each time a skin is loaded: its renderers and their materials as they are.
    void InitSkin(const Skin& skin);

    Ref<ShadowController> Shadow() const { return shadow; }
    void AddMaterials(Ref<Material> material);
    void AddMaterials(const std::vector<Ref<Material>>& materials);
    // Every extra of that name; a copy counts as its original.
    void RemoveMaterial(Ref<Material> material);
    void SetBlockerMaterial(Ref<Material> material);
    void RemoveBlockerMaterial(Ref<Material> material);
    void ResetToCurrentMaterials();
    void ResetToStartingMaterials();
    void SetShader(Ref<Shader> shader);
    void ResetShader();
    void SetVisibility(Ref<Object> sender, bool turnOn);

    const std::vector<Ref<SkinnedMeshRenderer>>& MeshRenderers() const { return meshRenderers; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnSkinLoaded(Ref<Skin> skin);
    void OnVfxSpawned(Ref<VfxEffect> effect);
    void ApplyCurrent();
    void ApplyBlockers();

    std::vector<Ref<SkinnedMeshRenderer>> meshRenderers;
    // By renderer, in the order of `meshRenderers`.
    std::vector<std::vector<Ref<Material>>> startingMaterials;
    Ref<Shader> startingShader;
    std::vector<Ref<Object>> visibilityBlockers;
    std::vector<Ref<Material>> currentMaterials, blockerMaterials;
};

// Shows a spark where damage lands on its actor. It stands in its actor's updater, with nothing to do each frame.
class HitEffectController : public Component, public IUpdateable {
public:
    // A self-stopping effect, made once below this object.
    Ref<SceneObject> onHitVFXprefab;

    void Describe(Fields& f) override;
    void Health_ImpactReceived(Ref<Health> target, const Impact& impact, float receivedImpactValue);
    Ref<SceneObject> HitVisual() const { return onHitVFXobject; }
    bool IsComponentActive() const override { return IsEnabled(); }
    void UpdateComponent() override {}

private:
    void WhenStarted() override;
    void WhenDestroyed() override;

    Ref<SceneObject> onHitVFXobject;
    Ref<BaseController> owner;
};

// Gives each material slot of the renderer beside it its own copy of one material.
class CloneMaterial : public Component {
public:
    Ref<Material> mat;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
};

} // namespace Torvane
