/*
 * Checks that the game's shipped content can be heard, by inspecting prefabs and loaded objects
 * for sound components and clips. Spells are judged by the slots of their own trigger;
 * projectiles, effects and a fixed list of match objects go through ExpectClips, which looks at
 * the slot, its three request lists and its triggers. The libraries come from the hub of the
 * TestGame that the fixture starts.
 */
#include "audio/players/SpellAudio.h"
#include "audio/triggers/AudioTriggers.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "engine/audio/SoundClip.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Every request of a slot has a sound to play.
void ExpectClips(const SceneObject& object) {
    const Ref<AudioFxSlot> slot = object.FindComponent<AudioFxSlot>();
    // A fatal check leaves this function alone, so an object without a slot is reported and the
    // caller's loop goes on to its next object.
    ASSERT_TRUE(slot) << object.Name() << " has no sound slot";
    EXPECT_FALSE(object.FindComponents<BaseAudioTrigger>().empty()) << object.Name() << " has no sound trigger";
    for (const std::vector<AudioFxParam>* requests : {&slot->bornFx, &slot->diedFx, &slot->audioFxs})
        for (const AudioFxParam& request : *requests) EXPECT_TRUE(request.audioClip) << object.Name();
    // The loop above passes on empty lists, so one of the three must hold a request.
    EXPECT_FALSE(slot->bornFx.empty() && slot->diedFx.empty() && slot->audioFxs.empty()) << object.Name();
}

class ShippedSounds : public testing::Test {
protected:
    TestGame game;
    // Bound from the game's hub, so it has to be declared after the game.
    GameData& data = *game.Hub().gameData;
};

TEST_F(ShippedSounds, EverySpellSoundsForItsCasterAndForTheOthers) {
    // An empty or half-loaded library would let the loop pass without checking much.
    ASSERT_GT(data.spellLibrary->spellPrefabs.size(), 40u);
    for (const Ref<Spell>& spell : data.spellLibrary->spellPrefabs) {
        const Ref<SpellAudioTrigger> trigger = spell->FindComponent<SpellAudioTrigger>();
        ASSERT_TRUE(trigger) << spell->Name();
        ASSERT_FALSE(trigger->SpellAudioSlots().empty()) << spell->Name();
        for (const SpellAudioSlot& slot : trigger->SpellAudioSlots()) EXPECT_TRUE(slot.Validated()) << spell->Name();
    }
}

TEST_F(ShippedSounds, EveryProjectileAndEffectHasASlotAndATrigger) {
    for (const Ref<Projectile>& projectile : data.projectileLibrary->projectilePrefabs)
        ExpectClips(*projectile->Host());
    for (const Ref<EffectBase>& effect : data.effectLibrary->effectPrefabs) ExpectClips(*effect->Host());
}

TEST_F(ShippedSounds, TheObjectsOfTheMatchSound) {
    // The second string names the child that carries the slot; an empty one means the loaded
    // object itself.
    const std::vector<std::pair<std::string, std::string>> objects{
        {"spawnables/antimatter", ""},         {"spawnables/bat", ""},
        {"spawnables/trampoline", ""},         {"spawnables/wind_field", ""},
        {"spawnables/stone_spikes", "Rumble"}, {"items/chests/airdrop_chest", ""},
        {"items/chests/common_chest", ""},     {"combat/fatalities/black_hole", ""},
        {"match/zones/dynamic_zone", ""},      {"springs/heal_spring", ""},
        {"spell_parts/stone_spike", ""},       {"vfx/common/respawn", ""},
        {"ui/hud/items/item_icon", ""},        {"shell/battle_hub", "Sounds"},
        {"ui/hud/maps/maps", "Landing"}};
    for (const auto& [id, child] : objects) {
        const Ref<SceneObject> loaded = Load<SceneObject>(id);
        const Ref<SceneObject> object = child.empty() ? loaded : loaded->Child(child);
        ASSERT_TRUE(object) << id;
        ExpectClips(*object);
    }
}

} // namespace
} // namespace Torvane
