/*
 * Drives fog, sun, ambient light and sky from the setting of the current biome. The first camera
 * gets the default biome's look at once, through ApplyBiom. After that SetBiom only picks the
 * target, starts the timer and changes the veil; Update blends a step per frame and finishes with
 * ApplyBiom. On a dedicated server no camera is awaited and Update does nothing.
 */
#include "vfx/biomes/BiomManager.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/components/Light.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "match/MatchHubs.h"
#include "server/ServerMode.h"
#include "shell/BattleManager.h"
#include "shell/GameHubs.h"
#include "vfx/filters/EnvironmentCameraFilterController.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(BiomManager);

void BiomSetting::Describe(Fields& f) {
    f("biom", biom);
    f("enableFog", enableFog);
    f("fogColor", fogColor);
    f("fogNear", fogNear);
    f("fogFar", fogFar);
    f("sunColor", sunColor);
    f("sunIntensity", sunIntensity);
    f("useColor", useColor);
    f("ambientColor", ambientColor);
    f("skyboxColor", skyboxColor);
    f("skyboxIntensity", skyboxIntensity);
}

void BiomManager::Describe(Fields& f) {
    f("defaultBiom", defaultBiom);
    f("transitionDuration", transitionDuration);
    f("transitionBoolThreshold", transitionBoolThreshold);
    f("bioms", bioms);
    f("skyboxColorName", skyboxColorName);
    f("skyboxIntensityName", skyboxIntensityName);
    f("bias", bias);
    f("normalBias", normalBias);
    f("nearPlane", nearPlane);
}

namespace {

constexpr std::string_view MissingSun = "[Biom manager] Missing sun, break down!";

// Gives null without an atmosphere, and callers also skip the sky when no material is set.
Ref<Material> SkyMaterial() {
    const Ref<Atmosphere> atmosphere = Atmosphere::Current();
    return atmosphere ? atmosphere->sky : nullptr;
}

} // namespace

void BiomManager::WhenCreated() {
    if (BattleManager::instance) BattleManager::instance->biomManger = this;
}

void BiomManager::WhenDestroyed() {
    // Clears the slot only while this manager is the registered one, so another that has taken its
    // place stays registered.
    if (MatchBiomes() == this) BattleManager::instance->biomManger = nullptr;
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.StopWaitEvent(this, &BiomManager::OnCameraAdded);
}

void BiomManager::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return;
    // ApplyBiom and BlendStep write the sky through these ids, so they are looked up before the
    // camera event can arrive.
    skyboxColorId = PropertyId(skyboxColorName);
    skyboxIntensityId = PropertyId(skyboxIntensityName);
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.WaitEvent(this, &BiomManager::OnCameraAdded);
}

void BiomManager::OnCameraAdded(Ref<CameraController> controller) {
    // Only the first camera counts. Without this, a later one would throw the look back to the
    // default biome.
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.StopWaitEvent(this, &BiomManager::OnCameraAdded);
    if (!controller || !controller->GetCamera()) {
        Log::Error("[Biom manager] Missing camera, break down!");
        return;
    }
    currentBiom = defaultBiom;
    // The scene's fog is always linear.
    if (const Ref<Light> sun = Light::Sun()) {
        sun->shadowBias = bias;
        sun->shadowNormalBias = normalBias;
        sun->shadowNearPlane = nearPlane;
    } else {
        Log::Error(MissingSun);
    }
    ApplyBiom();
}

// Calling this during a change restarts the timer, and the blend goes on from the look reached so
// far. The veil does not blend; it switches at once.
void BiomManager::SetBiom(Biom biom) {
    currentBiom = biom;
    transitionTime = transitionDuration;
    isChanging = true;
    ShowVeil();
}

std::optional<EnvironmentCameraFilterType> BiomManager::VeilOf(Biom biom) {
    switch (biom) {
    case Biom::Mountains: return EnvironmentCameraFilterType::Snow;
    case Biom::Desert: return EnvironmentCameraFilterType::Desert;
    case Biom::DarkForest: return EnvironmentCameraFilterType::Dark;
    case Biom::Swampland: return EnvironmentCameraFilterType::Swamp;
    // Plains and Forest have no veil, which makes ShowVeil clear the one in place.
    default: return std::nullopt;
    }
}

void BiomManager::ShowVeil() const {
    const Ref<EnvironmentCameraFilterController> veils = SceneObject::FindInScenes<EnvironmentCameraFilterController>();
    if (!veils) return;
    if (const auto veil = VeilOf(currentBiom))
        veils->SetEnvironmentFilter(*veil);
    else
        veils->ClearEnvironmentFilter();
}

// The first entry for a biome wins. A biome without an entry is logged and gives null, and both
// callers then leave the scene as it is. The pointer leads into bioms, so it must not be kept
// across changes to that list.
const BiomSetting* BiomManager::Setting() const {
    for (const BiomSetting& setting : bioms)
        if (setting.biom == currentBiom) return &setting;
    Log::Error("[Biom manager] No such biom: {0}", EnumName(currentBiom));
    return nullptr;
}

void BiomManager::ApplyBiom() {
    const BiomSetting* setting = Setting();
    const Ref<Atmosphere> atmosphere = Atmosphere::Current();
    if (!setting || !atmosphere) return;
    atmosphere->fog = setting->enableFog;
    atmosphere->fogColor = setting->fogColor;
    atmosphere->fogStart = setting->fogNear;
    atmosphere->fogEnd = setting->fogFar;
    const Ref<Light> sun = Light::Sun();
    // Fog is already set by now; without a sun, the ambient light and sky keep their old values.
    if (!sun) return Log::Error(MissingSun);
    sun->color = setting->sunColor;
    sun->intensity = setting->sunIntensity;
    // The ambient source is a choice that cannot be blended. BlendStep leaves it alone, so it
    // switches only here, at the end of a change.
    atmosphere->ambientSource = setting->useColor ? AmbientSource::Color : AmbientSource::Sky;
    atmosphere->ambientColor = setting->ambientColor;
    if (const Ref<Material> sky = SkyMaterial()) {
        sky->SetColor(skyboxColorId, setting->skyboxColor);
        sky->SetFloat(skyboxIntensityId, setting->skyboxIntensity);
    }
}

// Each step starts from where the last one left the look, so it closes in faster than linearly; the end of the
// change puts every value on its target.
void BiomManager::BlendStep() {
    const BiomSetting* setting = Setting();
    const Ref<Atmosphere> atmosphere = Atmosphere::Current();
    if (!setting || !atmosphere) return;
    // Share of the change that has passed: with a duration of 1 and 0.75 left, a is 0.25. A
    // duration of zero gives 1 and avoids dividing by it.
    const float a = transitionDuration > 0 ? 1 - transitionTime / transitionDuration : 1;
    // Fog is on or off, so it flips at one point: with a duration of 1 and a threshold of 0.5,
    // after half a second.
    if (a >= transitionBoolThreshold) atmosphere->fog = setting->enableFog;
    atmosphere->fogColor = Lerp(atmosphere->fogColor, setting->fogColor, a);
    // Going from 300 to 100, a step at 0.25 gives 250 and the next at 0.5 gives 175, where a
    // straight line would be at 200.
    atmosphere->fogStart = Lerp(atmosphere->fogStart, setting->fogNear, a);
    atmosphere->fogEnd = Lerp(atmosphere->fogEnd, setting->fogFar, a);
    const Ref<Light> sun = Light::Sun();
    if (!sun) return Log::Error(MissingSun);
    sun->color = Lerp(sun->color, setting->sunColor, a);
    sun->intensity = Lerp(sun->intensity, setting->sunIntensity, a);
    atmosphere->ambientColor = Lerp(atmosphere->ambientColor, setting->ambientColor, a);
    if (const Ref<Material> sky = SkyMaterial()) {
        sky->SetColor(skyboxColorId, Lerp(sky->GetColor(skyboxColorId), setting->skyboxColor, a));
        sky->SetFloat(skyboxIntensityId, Lerp(sky->GetFloat(skyboxIntensityId), setting->skyboxIntensity, a));
    }
}

void BiomManager::Update() {
    if (!isChanging || ServerMode::IsDedicatedServer()) return;
    // The timer is tested before it is lowered. With a duration of 1 and frames of 0.25, four
    // steps run with a at 0, 0.25, 0.5 and 0.75, and the fifth Update applies the exact target.
    // Blending alone would stop short of it.
    if (transitionTime <= 0) {
        isChanging = false;
        ApplyBiom();
        return;
    }
    BlendStep();
    transitionTime -= Time::Delta();
}

} // namespace Torvane
