/*
 * Casts a table of spells one by one between two clients and checks what each does. Client A
 * readies, aims and casts the spell of each row and checks what it leaves behind, its heal and, if
 * asked, its picture; client B spawns the foes and checks that they are hurt but alive. Both walk
 * the same rows in the same order and meet at each row that has a foe, through the signals "cast"
 * and "hit" with the row's index.
 */
#include "support/SpellRange.h"

#include "actors/aim/TargetDetection.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/core/Format.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "projectiles/summons/SummonedObject.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/library/SpellLibrary.h"
#include "spells/modules/SpawnModules.h"
#include "spells/projectors/ProjectorController.h"
#include "support/InstanceScenario.h"
#include "support/Pictures.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace Torvane::SpellRange {
namespace {

// Finds a networked object by a part of its host's name and returns the first match, or null if
// there is none. Entries whose view is gone are passed over.
Ref<NetworkView> RoomHolds(const std::string& name) {
    const auto room = NetworkApi::InstanceServerClient::Instance()->GetRoom();
    for (const auto& [netId, view] : room->networkViews)
        if (view && view->Host()->Name().find(name) != std::string::npos) return view;
    return nullptr;
}

// The shipped spell in the player's slot of its kind, ready, charged and aimed at the foe.
Ref<Spell> Ready(const Ref<NetworkView>& player, ImpactDataId id, const Ref<EffectReceiver>& foe) {
    const Ref<Spell> prefab = SpellLibrary::Current()->FindSpellPrefab(id);
    const Ref<PlayerSpellController> controller = player->FindComponent<PlayerSpellController>();
    const Shared<SpellSlot> slot = controller->GetSlot(SpellSlotType(prefab->SpellType()));
    // The player's own dash stays in its slot.
    Ref<Spell> spell = slot->HasSpell() && slot->spell->impactDataId == id ? slot->spell : nullptr;
    if (!spell) {
        // The slot must be empty before the new spell goes in; a spell that already has the wanted
        // id was kept above.
        if (slot->HasSpell()) slot->RemoveSpell(true);
        spell = SpellLibrary::SpawnSpell(player->GetTransform(),
                                         MakeShared<ImpactOwner>(player->FindComponent<ActorEntity>()), prefab);
        slot->InsertSpell(spell);
    }
    // Clears what an earlier cast may have left, so that the row need not wait out a cooldown.
    slot->SkipSpellCooldown();
    if (const Ref<Charge> charge = spell->FindComponent<Charge>())
        charge->SetChargeValue(charge->LeveledMaxChargeCount());
    for (const Ref<SpellAimer>& aimer : spell->FindComponents<SpellAimer>()) aimer->SetForceTarget(foe);
    // The spell's own aimers and the player's detector are given the same foe, so they agree on
    // the target.
    player->FindComponent<TargetDetector>()->SetTarget(foe);
    return spell;
}

// Makes a name for picture files: FrostLance becomes frost_lance. Each capital but one at the
// start gets an underscore before it. The casts to unsigned char are needed because isupper and
// tolower are undefined for negative values.
std::string SnakeName(ImpactDataId id) {
    std::string name;
    for (const char c : std::string(EnumName(id))) {
        if (std::isupper(static_cast<unsigned char>(c)) && !name.empty()) name += '_';
        name += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// Pixels that a picture shows otherwise than another.
int Changed(const Screenshot& shown, const Screenshot& empty) {
    // Looks at a grid of points rather than at every pixel: about 38 each way, some 1,400 in all.
    // In a picture of 960 by 540 they lie 24 pixels apart across and 13.5 down, starting at 48 and
    // 27.
    int changed = 0;
    for (float x = 0.05f; x < 1; x += 0.025f)
        for (float y = 0.05f; y < 1; y += 0.025f) {
            const Vector2 at(x * float(shown.Pixels().width), y * float(shown.Pixels().height));
            const Color a = shown.At(at), b = empty.At(at);
            // The comparison yields 0 or 1, which is added to the count. A difference of 0.06 in
            // each channel sums to 0.18 and counts; 0.04 in each sums to 0.12 and does not.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
        }
    return changed;
}

} // namespace

std::vector<Row> HandSpells() {
    using enum ImpactDataId;
    // A row gives the spell, the foe it must hurt, a part of the name of the object it leaves, the
    // seconds its key is held, the seconds until its picture and whether it heals its caster. A
    // foe of -1 means that nobody need be hurt, and an empty object name that none is looked for.
    return {{RimeVolley, 0, {}, 0, 0.05f},
            {KindledFlame, 0, {}, 0.8f, 0.15f},
            {FaultLine, 0, {}, 0, 0.8f},
            {SparkBarrage, 0, {}, 0, 0.2f},
            {VenomWave, AnyFoe, "PoisonCloud", 0, 1.3f},
            {BloodBolt, 0, {}, 0, 0.1f},
            {ArcaneOrb, 3, "NetherVortex", 0, 0.6f},
            {ShieldSlam, 0}};
}

std::vector<Row> Ultimates() {
    using enum ImpactDataId;
    // BoulderToss must hurt foe 2 itself: its key is held for 0.6 s, and its picture comes 0.6 s
    // after the release.
    return {{BoulderToss, 2, {}, 0.6f, 0.6f},
            {StoneRing, 0, "RingFist", 0, 0.8f},
            {RuneBurst, 0, "RuneBlast", 0, 1.2f},
            {BlightMire, 1, "BlightMire", 0, 1},
            {Thunderstorm, -1, "LightningRain", 0, 1.4f},
            {Inferno, -1, "SummonFireSpirit", 0, 1},
            {WinterPack, PlayerFoe, "SummonWolf", 0, 1},
            {BatSwarm, -1, "SummonBat", 0, 1}};
}

std::vector<Row> Utilities() {
    using enum ImpactDataId;
    // Most of these hurt nobody and are checked by the object they leave. SecondWind names no foe,
    // object or heal, so without pictures its row checks little more than that it gets ready and
    // its cast ends.
    return {{Dash, 0, {}, 0, 0.1f},
            {Blink, -1, "ArcaneBlink", 0, 0.5f},
            {GroveWard, -1, "HealingWard", 0, 1},
            {SpringPad, -1, "Trampoline", 0, 0.6f},
            {WindWall, -1, "WindField", 0, 0.6f},
            {Aegis, -1, "ArcShield", 0, 1},
            {Cleanse, -1, "Geyser", 0, 0.3f},
            {SecondWind, -1, {}, 0, 0.4f}};
}

std::vector<Row> AutoAttacks() {
    using enum ImpactDataId;
    // Each of these must hurt foe 0; harm to another foe does not pass the row.
    return {{FrostShard, 0, {}, 0, 0.14f}, {EmberBolt, 0, {}, 0, 0.17f}, {PebbleShot, 0, {}, 0, 0.22f},
            {StaticSpark, 0, {}, 0, 0.3f}, {VenomSpit, 0, {}, 0, 0.17f}, {BloodDart, 0, {}, 0, 0.17f},
            {ArcaneBolt, 0, {}, 0, 0.17f}, {DarkOrb, 0, {}, 0, 0.3f},    {TurretBolt, 0, {}, 0, 0.17f}};
}

std::vector<Row> WeaponSpells() {
    using enum ImpactDataId;
    // With AnyFoe, as for RuneMine, harm to a single foe is enough, whichever it is.
    return {{FrostLance, 0, {}, 0, 0.25f},
            {FlameGrenade, 0, {}, 0, 0.4f},
            {Wildfire, 0, {}, 0, 0.35f},
            {RuneMine, AnyFoe, {}, 0, 0.5f}};
}

std::vector<Row> ScrollSpells() {
    using enum ImpactDataId;
    // The haste last: it carries its caster away from the range.
    return {{ScrollFireball, 0, {}, 0, 0.45f},
            {ScrollLightning, AnyFoe, {}, 0, 0.4f},
            {ScrollVenomWave, AnyFoe, "PoisonMark", 0, 0.5f},
            {ScrollHealing, -1, "Antimatter", 0, 0.9f, true},
            {ScrollWarding, AnyFoe, "ProjectileWard", 0, 0.8f},
            {ScrollHaste, -1, "TeleportTarget", 0, 0.35f}};
}

std::vector<Row> LootSpells() {
    using enum ImpactDataId;
    // The rows that end in true must raise the caster's health above the 50 points it is set to
    // before each cast.
    return {{EmberTouch, 0, {}, 0, 0.3f},
            {Mend, -1, {}, 0, 0.5f, true},
            {StoneSkin, -1, {}, 0, 0.5f},
            {MedkitHealLight, -1, {}, 0, 0.6f, true},
            {MedkitHealNormal, -1, {}, 0, 0.6f, true},
            {MedkitHealHuge, -1, {}, 0, 0.6f, true}};
}

void CastEach(const std::vector<Row>& rows, bool pictures) {
    ScenarioClient::Setup arena{.scene = {"vfx/hub", "shell/battle_hub", "combat/players", "spells/arena"}};
    if (pictures) arena.scene.push_back("environment/studio");
    InstanceScenario scenario;
    scenario.Client("A", arena, [&](ScenarioClient& a) {
        const Ref<NetworkView> player = a.Spawn("actors/player");
        a.Until([&] { return player->NetId() > 0; });
        scenario.Signal("player", std::to_string(player->NetId()));
        std::vector<Ref<EffectReceiver>> foes;
        // PlayerFoe is the last index, hence the <=. B numbers its foes in the same order, so an
        // index means the same foe on both sides.
        for (int i = 0; i <= PlayerFoe; ++i) {
            const int id = std::stoi(scenario.Await("foe" + std::to_string(i)));
            a.Until([&] { return a.View(id) != nullptr; });
            foes.push_back(a.Find<EffectReceiver>(id));
        }
        const Ref<PlayerSpellController> controller = player->FindComponent<PlayerSpellController>();
        a.Until([&] { return controller->autoAttackSpellSlot->HasSpell(); });
        std::optional<Screenshot> empty;
        if (pictures) {
            OpenGraphics({960, 540});
            // The player's own camera: the spell as its caster sees it.
            Instantiate(Load<SceneObject>("camera/battle_camera"));
            a.Frames(0.5);
            // Takes the picture of the arena before any cast, against which each spell's picture
            // is compared.
            empty.emplace();
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            SCOPED_TRACE(EnumName(row.spell));
            const Ref<Health> health = player->FindComponent<Health>();
            health->healthBar.SetCurrentHealthPoints(50);
            // The clamp keeps the index within the foes: a row with -1 still aims at foe 0, though
            // it need not hurt it.
            const Ref<Spell> spell = Ready(player, row.spell, foes[std::clamp(row.foe, 0, PlayerFoe)]);
            a.Until([&] { return spell->IsReady(); }, 5);
            spell->SendControlSignal(SpellControlSignal::KeyDown);
            // Starts out true if there is no marker to picture; otherwise it turns true with the
            // first marker picture, so that only one is saved per row.
            bool aimed = !pictures || !spell->FindComponent<ProjectorController>();
            const auto pictureTheMarker = [&] {
                if (!aimed) Screenshot().Save("tour_marker_" + SnakeName(row.spell));
                aimed = true;
            };
            if (row.hold > 0) {
                // As the controller does in every frame while the key is held.
                const auto start = std::chrono::steady_clock::now();
                const auto until = start + std::chrono::duration<float>(row.hold);
                a.Until([&] {
                    spell->SendControlSignal(SpellControlSignal::KeyHold);
                    // The marker is pictured halfway through the hold, while it still shows: after
                    // 0.4 s for a hold of 0.8 s.
                    if (std::chrono::steady_clock::now() >= start + (until - start) / 2) pictureTheMarker();
                    return std::chrono::steady_clock::now() >= until;
                });
                spell->SendControlSignal(SpellControlSignal::KeyUp);
            } else if (!aimed) {
                // Without a hold there is no loop to picture the marker in, so it gets a moment to
                // appear after the key goes down.
                a.Frames(0.1);
                pictureTheMarker();
            }
            if (pictures) {
                a.Frames(row.picture);
                const Screenshot shown;
                shown.Save("tour_spell_" + SnakeName(row.spell));
                EXPECT_GT(Changed(shown, *empty), 20) << "the picture shows the spell";
            }
            if (!row.object.empty()) {
                a.Until([&] { return RoomHolds(row.object) != nullptr; }, 5);
                // However the caster's hand was turned as it cast, what it leaves on the ground stands upright; a
                // creature that it calls up leans at its prey.
                const Ref<NetworkView> left = RoomHolds(row.object);
                if (left && spell->FindComponent<SpawnableObjectSpawn>() && !left->FindComponent<SummonedObject>()) {
                    EXPECT_LT(Angle(left->GetTransform()->Up(), Directions::Up), 1) << row.object << " leans";
                }
            }
            // The next row may take this spell out of its slot, so its cast has to end first.
            a.Until([&] { return !spell->IsCasting(); }, 8);
            // The heal comes back from the owner of the health a moment later.
            const auto healed = [&] { return health->healthBar.CurrentHealthPoints() > 50; };
            // Looks every 0.05 s for up to 3 s and stops as soon as the heal shows; a row that
            // does not heal skips the wait.
            for (float t = 0; row.heals && t < 3 && !healed(); t += 0.05f) a.Frames(0.05);
            EXPECT_TRUE(!row.heals || healed()) << "it healed its caster";
            if (const Ref<ProjectorController> projector = spell->FindComponent<ProjectorController>()) {
                EXPECT_FALSE(projector->spawnedSpellProjector) << "its marker is gone";
            }
            if (row.foe >= 0) {
                scenario.Signal("cast" + std::to_string(i));
                // Holds back the next cast until B has checked the foes and restored their health.
                scenario.Await("hit" + std::to_string(i));
            }
        }
        scenario.Signal("done");
    });
    scenario.Client("B", arena, [&](ScenarioClient& b) {
        const int playerId = std::stoi(scenario.Await("player"));
        b.Until([&] { return b.View(playerId) != nullptr; });
        std::vector<Ref<Health>> foes;
        for (int i = 0; i <= PlayerFoe; ++i) {
            // All foes but the last stand in a line along z, and the last stands off to the side
            // at x 4, z 6.
            const Ref<NetworkView> foe = b.Spawn(
                "actors/player", i == PlayerFoe ? Vector3(4, 0, 6) : Vector3(0, 0, FoeDistances[i]), Euler(0, 180, 0));
            b.Until([&] { return foe->NetId() > 0; });
            foes.push_back(foe->FindComponent<Health>());
            scenario.Signal("foe" + std::to_string(i), std::to_string(foe->NetId()));
        }
        const auto hurt = [](const Ref<Health>& foe) {
            return foe->healthBar.CurrentHealthPoints() < foe->healthBar.MaxHealthPoints();
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            // A sends no "cast" signal for such a row, so waiting for one here would never end.
            if (rows[i].foe < 0) continue;
            SCOPED_TRACE(EnumName(rows[i].spell));
            scenario.Await("cast" + std::to_string(i));
            if (rows[i].foe == AnyFoe)
                b.Until([&] { return std::ranges::any_of(foes, hurt); }, 8);
            else
                b.Until([&] { return hurt(foes[rows[i].foe]); }, 8);
            // No one spell kills from full health, whatever it leaves burning.
            b.Frames(0.5);
            // Covers all the foes, not just the target, since a spell may hurt others too. Full
            // health again means that the next row's harm is its own.
            for (const Ref<Health>& foe : foes) {
                EXPECT_GT(foe->healthBar.CurrentHealthPoints(), 0);
                foe->healthBar.SetCurrentHealthPoints(foe->healthBar.MaxHealthPoints());
            }
            scenario.Signal("hit" + std::to_string(i));
        }
        // The last rows may have no foe, so B can be through long before A; it stays until then to
        // keep its foes in the room.
        scenario.Await("done");
    });
    scenario.Run();
}

} // namespace Torvane::SpellRange
