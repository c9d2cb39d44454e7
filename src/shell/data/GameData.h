/*
 * Gathers the content libraries and the user's own state in one asset that other code reaches
 * through Current(). ModalManager finds its window prefabs here, for instance, and
 * AvailableRoomInfo its game mode presets. Account and settings are loaded and saved by separate
 * pairs of methods, while the preset writes each choice to the preferences through its own
 * setters. The quality getters turn the number held in the settings into an entry of the profile
 * array.
 */
#pragma once

#include "engine/content/Asset.h"
#include "foundation/GameEvent.h"
#include "shell/account/UserAccount.h"
#include "shell/data/GameSettings.h"
#include "shell/data/PlayerPreset.h"

#include <array>
#include <string>

namespace Torvane {

class AnimationDurationLibrary;
class AnimatorLibrary;
class CharactersLibrary;
class ChestLibrary;
class CompassLibrary;
class EffectLibrary;
class FatalityLibrary;
class GameModeLibrary;
class GeneralSoundLibrary;
class ImpactDataLibrary;
class ItemLibrary;
class KeyBindingLibrary;
class LayerLibrary;
class ModalLibrary;
class NetworkPrefabsLibrary;
class PassiveItemLibrary;
class PhysicMaterialLibrary;
class PoolableObjectsLibrary;
class ProjectileLibrary;
class QualityCustomisationLibrary;
class RagdollLibrary;
class RemoteSettingsCollector;
class SkinLibrary;
class SpellBlockersLibrary;
class SpellLibrary;
class SpellProjectorLibrary;
class SquadColorsLibrary;
class VfxLibrary;
class WeaponLibrary;
class WeaponUtilLibrary;

// The root of the application's data: every library, and the user's settings, account and preset.
class GameData : public Asset {
public:
    GameEvent<> onDataLoaded;

    Ref<PassiveItemLibrary> passiveItemLibrary;
    Ref<SpellLibrary> spellLibrary;
    Ref<EffectLibrary> effectLibrary;
    Ref<ItemLibrary> itemLibrary;
    Ref<SpellBlockersLibrary> spellBlockersLibrary;
    Ref<NetworkPrefabsLibrary> networkPrefabsLibrary;
    Ref<SkinLibrary> skinLibrary;
    Ref<FatalityLibrary> fatalityLibrary;
    Ref<ModalLibrary> modalLibrary;
    Ref<ImpactDataLibrary> impactDataLibrary;
    Ref<RemoteSettingsCollector> remoteSettingsCollector;
    Ref<PhysicMaterialLibrary> physicMaterialLibrary;
    Ref<GeneralSoundLibrary> generalSoundLibrary;
    Ref<KeyBindingLibrary> keyBindingLibrary;
    // Same type as keyBindingLibrary but a separate reference, so the defaults can be kept apart
    // from the bindings in use.
    Ref<KeyBindingLibrary> defaultKeyBindingLibrary;
    Ref<ChestLibrary> chestLibrary;
    Ref<RagdollLibrary> ragdollLibrary;
    Ref<LayerLibrary> layerLibrary;
    Ref<WeaponLibrary> weaponLibrary;
    Ref<WeaponUtilLibrary> weaponUtilLibrary;
    Ref<AnimationDurationLibrary> animationDurationLibrary;
    Ref<GameModeLibrary> gameModeLibrary;
    Ref<SquadColorsLibrary> squadColorsLibrary;
    Ref<AnimatorLibrary> animatorLibrary;
    Ref<VfxLibrary> vfxLibrary;
    Ref<CompassLibrary> compassLibrary;
    Ref<ProjectileLibrary> projectileLibrary;
    Ref<PoolableObjectsLibrary> poolableObjectsLibrary;
    Ref<SpellProjectorLibrary> spellProjectorLibrary;
    Ref<CharactersLibrary> charactersLibrary;
    // By quality level; the last is the user's own.
    std::array<Ref<QualityCustomisationLibrary>, GameSettings::QualityLevels> qualityCustomisationLibrary;
    PlayerPreset playerPreset;
    GameSettings settings;
    // Members per squad in a room that this client creates.
    uint8_t squadLimit = 4;

    // The hub's game data, or null before the game has started and after it has shut down.
    static Ref<GameData> Current();

    void Describe(Fields& f) override;
    // Called once, by the hub.
    void Init();

    // Hands out the account itself, not a copy: the master server client writes the login name
    // straight through this reference.
    UserAccount& User() { return user; }
    void SetUser(UserAccount account) { user = std::move(account); }
    const std::string& UserNickname() const { return user.login; }
    // Refuses an empty name, and stores a new one.
    void SetUserNickname(const std::string& nickname);
    void LoadPreferences();
    // Covers the account alone; settings have SaveSettings, and the preset stores itself.
    void SavePreferences() const { user.SaveCache(); }

    void LoadSettings();
    void SaveSettings();

    // With the default level of 3 this is the fourth of the five profiles. GameSettings::FromData
    // keeps a loaded level within 0 to 4; code that assigns the field directly has to keep to that
    // range too.
    Ref<QualityCustomisationLibrary> GetCurrentQualityProfile() const {
        return GetQualityProfile(settings.currentQualityLvl);
    }
    // An index outside the array throws std::out_of_range. That includes negative ones, since -1
    // turns into a huge unsigned index.
    Ref<QualityCustomisationLibrary> GetQualityProfile(int index) const {
        return qualityCustomisationLibrary.at(index);
    }
    Ref<QualityCustomisationLibrary> GetUserCustomisationProfile() const { return qualityCustomisationLibrary.back(); }

private:
    void InitLibraries();
    void InitTunedLibraries();

    UserAccount user;
};

} // namespace Torvane
