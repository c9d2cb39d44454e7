/*
 * Brings up the game's libraries, settings and user data, in an order that Init fixes. Init asks
 * for the remote settings, prepares the libraries that can do without them, reads the stored
 * settings and the user, and then announces that the data is loaded. InitTunedLibraries follows on
 * the remote settings event: it sets up characters and spells, repeats the weapons and matches the
 * player's preset with what exists. Settings and user live in the preferences, and values replaced
 * while reading are written back.
 */
#include "shell/data/GameData.h"

#include "actors/characters/Character.h"
#include "actors/input/KeyBindings.h"
#include "audio/libraries/GeneralSoundLibrary.h"
#include "audio/surfaces/TerrainSurfaces.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/fatality/Fatality.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "foundation/JsonSerializer.h"
#include "foundation/NameGenerator.h"
#include "foundation/PreferenceKeys.h"
#include "foundation/tuning/RemoteSettingsCollector.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "items/chests/Chest.h"
#include "items/library/ItemLibrary.h"
#include "items/passive/PassiveItem.h"
#include "match/presets/GameModeLibrary.h"
#include "match/squads/Squad.h"
#include "net/replication/objects/NetworkPrefabsLibrary.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "server/ServerMode.h"
#include "shell/GameManager.h"
#include "shell/data/LayerLibrary.h"
#include "shell/data/PhysicMaterialLibrary.h"
#include "shell/pools/PoolableObjectsLibrary.h"
#include "spells/blockers/SpellBlocker.h"
#include "spells/library/SpellLibrary.h"
#include "spells/projectors/SpellProjector.h"
#include "spells/weapons/SpellWeapon.h"
#include "ui/hud/maps/Compass.h"
#include "ui/menus/modals/ModalLibrary.h"
#include "vfx/effects/VfxManager.h"
#include "vfx/quality/QualityCustomisationLibrary.h"
#include "visuals/animation/AnimationDurationLibrary.h"
#include "visuals/animation/AnimatorParams.h"
#include "visuals/ragdoll/RagdollController.h"
#include "visuals/skins/Skin.h"

namespace Torvane {
namespace {

// Turns a DataError into an empty result, so that LoadSettings can tell unreadable text from
// settings that were read. Other exceptions pass through.
std::optional<GameSettings> ReadStoredGameSettings() {
    try {
        return JsonSerializer::Deserialize<GameSettings>(Preferences::GetString(PreferenceKeys::Settings));
    } catch (const DataError& error) {
        Log::Warning("[GameData] The stored settings are unreadable: {0}", error.what());
        return std::nullopt;
    }
}

} // namespace

REGISTER(GameData);

// Goes through the GameManager, so callers have to expect null while there is none.
Ref<GameData> GameData::Current() { return GameManager::instance ? GameManager::instance->gameData : nullptr; }

void GameData::Describe(Fields& f) {
    f("remoteSettingsCollector", remoteSettingsCollector);
    f("networkPrefabsLibrary", networkPrefabsLibrary);
    f("impactDataLibrary", impactDataLibrary);
    f("passiveItemLibrary", passiveItemLibrary);
    f("itemLibrary", itemLibrary);
    f("chestLibrary", chestLibrary);
    f("fatalityLibrary", fatalityLibrary);
    f("spellBlockersLibrary", spellBlockersLibrary);
    f("spellProjectorLibrary", spellProjectorLibrary);
    f("spellLibrary", spellLibrary);
    f("weaponLibrary", weaponLibrary);
    f("weaponUtilLibrary", weaponUtilLibrary);
    f("charactersLibrary", charactersLibrary);
    f("physicMaterialLibrary", physicMaterialLibrary);
    f("layerLibrary", layerLibrary);
    f("gameModeLibrary", gameModeLibrary);
    f("keyBindingLibrary", keyBindingLibrary);
    f("defaultKeyBindingLibrary", defaultKeyBindingLibrary);
    f("squadColorsLibrary", squadColorsLibrary);
    f("compassLibrary", compassLibrary);
    f("poolableObjectsLibrary", poolableObjectsLibrary);
    f("generalSoundLibrary", generalSoundLibrary);
    f("modalLibrary", modalLibrary);
    f("vfxLibrary", vfxLibrary);
    f("effectLibrary", effectLibrary);
    f("projectileLibrary", projectileLibrary);
    f("skinLibrary", skinLibrary);
    f("ragdollLibrary", ragdollLibrary);
    f("animatorLibrary", animatorLibrary);
    f("animationDurationLibrary", animationDurationLibrary);
    f("qualityCustomisationLibrary", qualityCustomisationLibrary);
    f("playerPreset", playerPreset);
    f("squadLimit", squadLimit);
}

void GameData::Init() {
    // Waits before asking, so that the event cannot slip by between the two. AccountServer, the
    // source that GameManager sets, lets a frame pass before it answers, so its answer comes after
    // the rest of Init has run.
    RemoteSettingsLinker::onRemoteSettingsLoaded.WaitEvent(this, &GameData::InitTunedLibraries);
    RemoteSettingsLinker::LoadRemoteSettings();
    remoteSettingsCollector->LoadToList();
    InitLibraries();
    LoadSettings();
    LoadPreferences();
    // Tells that the settings and the user are in. The characters and spells may still be waiting
    // for the remote settings, so a listener must not count on them yet.
    onDataLoaded.InvokeEvent();
    if (generalSoundLibrary) {
        generalSoundLibrary->SetUp();
        if (generalSoundLibrary->terrainDataLibrary) generalSoundLibrary->terrainDataLibrary->LoadAlphaMaps();
    }
    if (!ServerMode::IsDedicatedServer()) GetCurrentQualityProfile()->ApplySettings();
}

// The order matters: later libraries look into earlier ones. A library that content does not give is left out.
void GameData::InitLibraries() {
    // Generic, because the libraries are of different types. The characters and spells are not in
    // the list below, since InitTunedLibraries sets them up; the weapons are in both.
    const auto init = [](const auto& library) {
        if (library) library->Init();
    };
    init(effectLibrary);
    init(networkPrefabsLibrary);
    init(skinLibrary);
    init(modalLibrary);
    init(impactDataLibrary);
    init(spellBlockersLibrary);
    init(spellProjectorLibrary);
    // The preset is a plain member, not a reference that content may leave empty, so it needs no
    // check. Its choices are matched with the libraries later, in TakeKnownChoices.
    playerPreset.LoadCharacter();
    playerPreset.LoadWeapon();
    init(gameModeLibrary);
    init(animatorLibrary);
    init(vfxLibrary);
    init(poolableObjectsLibrary);
    init(squadColorsLibrary);
    init(passiveItemLibrary);
    init(itemLibrary);
    init(chestLibrary);
    init(fatalityLibrary);
    init(compassLibrary);
    init(projectileLibrary);
    init(weaponLibrary);
    init(weaponUtilLibrary);
}

// For the libraries whose content depends on tunable values. Later reloads do not repeat it.
void GameData::InitTunedLibraries() {
    auto& loaded = RemoteSettingsLinker::onRemoteSettingsLoaded;
    // Ending the wait is what makes this run once. Without it, a reload during a battle would set
    // up the character and spell libraries again while they are in use.
    loaded.StopWaitEvent(this, &GameData::InitTunedLibraries);
    Log::Info("Loading libraries after remote settings enabled: {0}", FormatBool(loaded.IsEventCaused()));
    if (charactersLibrary) charactersLibrary->Init();
    if (spellLibrary) spellLibrary->Init();
    // Again, so that the remote bans apply.
    if (weaponLibrary) weaponLibrary->Init();
    // The three lists hold what the libraries really offer, with null entries passed over, for the
    // preset to be matched against. A missing library leaves its list empty, or, for weapons, with
    // None alone. A weapon library of two entries, one of them null, gives two choices: None and
    // the type of the other.
    std::vector<CharacterId> characters;
    if (charactersLibrary)
        for (const Ref<Character>& character : charactersLibrary->characters)
            if (character) characters.push_back(character->characterId);
    std::vector<WeaponUtilType> utilities;
    if (weaponUtilLibrary)
        for (const Ref<SpellWeaponUtil>& utility : weaponUtilLibrary->weapons)
            if (utility) utilities.push_back(utility->type);
    // No weapon is the default choice.
    std::vector<WeaponType> weapons{WeaponType::None};
    if (weaponLibrary)
        for (const Ref<SpellWeapon>& weapon : weaponLibrary->weapons)
            if (weapon) weapons.push_back(weapon->type);
    playerPreset.TakeKnownChoices(characters, utilities, weapons);
}

// Refuses an empty name with a warning and ignores the name already in use, so the preferences are
// saved only on a real change.
void GameData::SetUserNickname(const std::string& nickname) {
    if (nickname.empty()) return Log::Warning("Try to set empty user name!");
    if (nickname == user.login) return;
    user.login = nickname;
    Log::Info("[GameData] Update player name: {0}", nickname);
    SavePreferences();
}

void GameData::LoadPreferences() {
    user.LoadCache();
    // Without a cached name the user gets a generated one. It goes through SetUserNickname so that
    // it is also saved, and the next start does not make up another.
    if (user.login.empty()) SetUserNickname(NameGenerator::GenerateName());
}

void GameData::LoadSettings() {
    // With nothing stored, the values that the members hold now become the stored ones. The checks
    // below are for values that were read, so they are skipped.
    if (!Preferences::Has(PreferenceKeys::Settings)) return SaveSettings();
    const std::optional<GameSettings> stored = ReadStoredGameSettings();
    // Unreadable text counts as a full set of defaults; no part of it is kept.
    settings = stored.value_or(GameSettings());
    if (!stored) SaveSettings();
    // The screen's list of resolutions is known only here; one that it no longer offers, as after a change of
    // monitor, is read as the first.
    if (const size_t offered = Screen::Resolutions().size();
        offered && (settings.currentIdResolution < 0 || size_t(settings.currentIdResolution) >= offered)) {
        // Valid numbers run from 0 to offered - 1: with 5 resolutions 4 is kept, while 5 and -1
        // both become 0. If the screen lists none there is nothing to compare with, and the stored
        // number stays.
        Log::Warning("[GameSettings] The stored resolution {0} is none of the screen's {1}; the first is taken instead",
                     settings.currentIdResolution, offered);
        settings.currentIdResolution = 0;
    }
    // What was read in place of a value that the game does not have is stored, so that it is told of only once.
    const std::string text = JsonSerializer::Serialize(settings);
    // Comparing whole texts catches any replaced value without tracking which one it was. A stored
    // resolution of 9 among 5 is now written as 0, so the texts differ and the new one is stored.
    // When they are equal, nothing is written.
    if (stored && text != Preferences::GetString(PreferenceKeys::Settings))
        Preferences::SetString(PreferenceKeys::Settings, text);
    if (keyBindingLibrary) keyBindingLibrary->LoadData();
}

// Stores the settings as one JSON text under a single key, so each save replaces the whole set.
// The key bindings are saved by their own library, if content gives one.
void GameData::SaveSettings() {
    Preferences::SetString(PreferenceKeys::Settings, JsonSerializer::Serialize(settings));
    if (keyBindingLibrary) keyBindingLibrary->SaveData();
}

} // namespace Torvane
