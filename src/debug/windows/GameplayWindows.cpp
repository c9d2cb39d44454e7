// The testers' windows of a battle: impacts, effects, items, blockers, crafting, players, squads and bots.
#include "actors/player/PlayerController.h"
#include "ai/managers/BotManager.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "debug/DebugWindow.h"
#include "debug/windows/ImpactLogHud.h"
#include "engine/content/Fields.h"
#include "engine/core/Format.h"
#include "engine/maths/Random.h"
#include "engine/scene/Transform.h"
#include "engine/ui/immediate/Gui.h"
#include "items/library/ItemLibrary.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/passive/PassiveItem.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "match/start/GameModeStarter.h"
#include "net/replication/session/InstanceServerClient.h"
#include "server/ServerMode.h"
#include "shell/data/GameData.h"
#include "spells/blockers/SpellBlocker.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/library/SpellLibrary.h"
#include "statistics/BattleLog.h"
#include "statistics/CommonStatistics.h"
#include "statistics/PlayerStatistic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane {
namespace {

// Windows that need the local player draw this line in place of their content and leave at once.
// It returns void, so a void DrawGuiWindow can end with return NotSpawned().
void NotSpawned() { Gui::Label("Local player not spawned"); }

// What a row of a scroll view has left beside a label half the window wide: a label there stands at its right.
float RightOfHalf(const Rect& window) { return std::max(0.0f, window.width * 0.5f - 48); }

// A source that gives no impact data still gets a readable name: that of its impactDataId.
std::string ImpactDataName(const ImpactSource& source) {
    const Shared<ImpactData> data = source.GetImpactData();
    return data ? data->name : EnumName(source.impactDataId);
}

} // namespace

// The battle log stands beside the hub in the map's scene: it is there by the first frame. A dedicated instance
// shows no window, and its lines would only pile up for the whole match.
void ImpactLogHud::WhenStarted() {
    // Leaving here keeps battleLog null, which WhenDestroyed takes to mean that there is nothing
    // to unsubscribe.
    if (ServerMode::IsDedicatedServer()) return;
    battleLog = MatchBattleLog();
    if (!battleLog) return;
    // All four handlers capture this and are added under this as their key. WhenDestroyed removes
    // them by the same key; a handler left behind would be called on a window that is gone. A
    // handler for another event added here needs its RemoveAll there.
    battleLog->Healed.Add(this, [this](Ref<Health> target, const Impact& impact, float value) {
        Changed(target, impact, value, "healed", Colors::Green, false);
    });
    battleLog->Damaged.Add(this, [this](Ref<Health> target, const Impact& impact, float value) {
        Changed(target, impact, value, "damaged", Colors::Red, true);
    });
    // Killed and Knocked bring only the source, with no impact and no amount, so they go through
    // Ended and not through Changed.
    battleLog->Killed.Add(this, [this](Ref<Health> target, ImpactSourceRef source) { Ended(target, source, "kill"); });
    battleLog->Knocked.Add(this,
                           [this](Ref<Health> target, ImpactSourceRef source) { Ended(target, source, "knoked"); });
}

// Undoes WhenStarted after the base class has done its own part. The battle log may outlive this
// window, so the handlers have to be taken off it here.
void ImpactLogHud::WhenDestroyed() {
    DebugWindow::WhenDestroyed();
    if (!battleLog) return;
    battleLog->Healed.RemoveAll(this);
    battleLog->Damaged.RemoveAll(this);
    battleLog->Killed.RemoveAll(this);
    battleLog->Knocked.RemoveAll(this);
}

// The causer may have left the match already: then there is no name to give, and the line is skipped.
std::optional<std::string> ImpactLogHud::OwnerName(const ImpactSourceRef& source) {
    // The source, its impactOwner and the actor behind that may each be null, and each of these
    // cases ends in nullopt.
    const Ref<ActorEntity> owner = source && source->impactOwner ? source->impactOwner->Actor() : nullptr;
    if (!owner) return std::nullopt;
    return owner->Name();
}

// Turns one heal or hit into a line of the log. With owner A, target B, a value of 12.5, data
// named X and type Y, a heal reads "[A] healed [B] on 12.5 hp by [X] (Y)". The damaged flag picks
// the pattern, while the word and the colour come from the handler.
void ImpactLogHud::Changed(const Ref<Health>& target, const Impact& impact, float value, const char* word, Color color,
                           bool damaged) {
    const std::optional<std::string> owner = OwnerName(impact.impactSource);
    // OwnerName accepts a null source, so it can run before this test. The target and the source
    // are dereferenced below, so both have to be checked by now.
    if (!owner || !target || !impact.impactSource) return;
    const std::string format =
        damaged ? "[{0}] {1} [{2}] on {3} hp by [{4} ({5})]" : "[{0}] {1} [{2}] on {3} hp by [{4}] ({5})";
    logs.push_back({FormatText(format, *owner, word, target->Name(), FormatText("{0}", value),
                               ImpactDataName(*impact.impactSource), EnumName(impact.impactSource->type)),
                    color});
}

void ImpactLogHud::Ended(const Ref<Health>& target, const ImpactSourceRef& source, const char* word) {
    if (!target || !source) return;
    std::optional<std::string> owner = OwnerName(source);
    // The environment need not have an owner, and without a name the next check would drop the
    // line. The name therefore has to be set between the lookup and that check. It also replaces
    // an owner that was found.
    if (source->type == ImpactSourceType::Environment) owner = "Enviroment";
    if (!owner) return;
    logs.push_back({FormatText("[{0}] {1} [{2}] by [{3} ({4})]", *owner, word, target->Name(), ImpactDataName(*source),
                               EnumName(source->type)),
                    Colors::Magenta});
}

void ImpactLogHud::DrawGuiWindow(int) {
    followTail = Gui::Toggle(followTail, "Follow tail");
    scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 70});
    for (const Line& line : logs) Gui::Label(line.text, {}, {.color = line.color});
    Gui::EndScrollView();
    // BeginScrollView has already used the position for this draw, so the infinite value asks for
    // the far end at the next one. While followTail is on, each draw sets it again and scrolling
    // by hand doesn't last.
    if (followTail) scrollPosition.y = std::numeric_limits<float>::infinity();
    Gui::DragWindow();
}

// The local player's effects, each with its remove button, and every effect of the library to give it.
class EffectApplierHud : public DebugWindow {
public:
    // Right Control unless the described field gives another key. The button that does the same
    // prints the combination, so its text follows the setting.
    DebugKey allEffectRemoveKey{KeyCode::RightControl};

    void Describe(Fields& f) override {
        DebugWindow::Describe(f);
        f("allEffectRemoveKey", allEffectRemoveKey);
    }
    std::string WindowHeader() const override { return "Effect applier"; }

private:
    // Copies the prefabs out of the library once, so the list to give from stays fixed while the
    // window lives. Without game data or an effect library it stays empty, and the rest of the
    // window still works.
    void WhenStarted() override {
        const Ref<GameData> data = GameData::Current();
        if (data && data->effectLibrary)
            for (const Ref<EffectBase>& effect : data->effectLibrary->effectPrefabs)
                if (effect) effects.push_back(effect);
        std::ranges::sort(effects, {}, [](const Ref<EffectBase>& effect) { return effect->Name(); });
        // unique drops only neighbours that are equal, so it has to come after the sort. It
        // compares the refs and not the names: two different prefabs that share a name both stay.
        const auto repeats = std::ranges::unique(effects);
        // unique only moves the kept elements to the front. Without erase the leftovers would
        // still be drawn at the end.
        effects.erase(repeats.begin(), repeats.end());
        // The two lists share nine tenths of the height, and a row's name and button nine tenths
        // of the width. A window of 500 by 800 gives lists 320 and 400 high, names 300 wide and
        // buttons 150 wide.
        currentHeight = windowSize.y * 0.4f;
        allHeight = windowSize.y * 0.5f;
        nameWidth = windowSize.x * 0.6f;
        removeWidth = windowSize.x * 0.3f;
    }

    void DrawGuiWindow(int) override {
        const Ref<PlayerController> player = MatchLocalPlayer();
        // Both the player and its receiver are looked up at each draw, so the window follows a
        // player that spawns later or is replaced.
        if (!player || !player->effectReceiver) return NotSpawned();
        const Ref<EffectReceiver> receiver = player->effectReceiver;
        Gui::Label("----------------------------- Current effects --------------------------------");
        currentScroll = Gui::BeginScrollView(currentScroll, {windowRect.width - 20, currentHeight});
        // The list changes when an effect ends.
        for (const Ref<EffectBase>& effect : std::vector(receiver->Effects())) {
            if (!effect) continue;
            Gui::BeginHorizontal();
            Gui::Label(effect->Name(), {nameWidth, 0});
            // The click is only noted here and carried out after EndHorizontal, so the row is
            // complete before the effect is destroyed.
            const bool remove = Gui::Button("Remove ", {removeWidth, 0});
            Gui::EndHorizontal();
            if (remove) effect->DestroyEffect();
        }
        Gui::EndScrollView();
        // The button stands first in the condition, so it is drawn whether or not the key is down.
        // The other way round, a key press would skip drawing it. The key is read inside the draw,
        // so it works only when this method runs.
        if (Gui::Button("Remove all effects " + allEffectRemoveKey.PrintCombination()) ||
            allEffectRemoveKey.IsPressed())
            receiver->RemoveAllEffects();
        Gui::Label("------------------------------------------------------------------------");
        allScroll = Gui::BeginScrollView(allScroll, {windowRect.width - 20, allHeight});
        // The source passed with the effect is the environment one made from the local player, so
        // the effect isn't put down to an opponent.
        for (const Ref<EffectBase>& effect : effects)
            if (effect && Gui::Button(effect->Name()))
                receiver->ReceiveEffect(effect, ImpactSource::Environment(*player));
        Gui::EndScrollView();
    }

    std::vector<Ref<EffectBase>> effects;
    Vector2 currentScroll, allScroll;
    float currentHeight = 0, allHeight = 0, nameWidth = 0, removeWidth = 0;
};

// A button for every consumable, which throws one in front of the local player.
class ItemSpawnHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "Item spawn"; }

private:
    void DrawGuiWindow(int) override {
        const Ref<GameData> data = GameData::Current();
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 50});
        // The cast to ConsumableItem gives null for other kinds of item, which keeps them off the
        // list. The button comes last in the condition, so it is drawn only for items that passed
        // every test.
        if (data && data->itemLibrary)
            for (const Shared<ItemMetadata>& item : data->itemLibrary->itemsData)
                if (item && item->prefab && item->prefab.As<ConsumableItem>() && Gui::Button(item->name, {0, 65}))
                    Spawn(item->prefab);
        Gui::EndScrollView();
        Gui::DragWindow();
    }

    // Throws the item from one unit above and one unit ahead of the player. A player at (2, 0, 3)
    // with a forward axis of (0, 0, 1) gets it at (2, 1, 4), turned as the player is and sent
    // along that axis.
    void Spawn(const Ref<NetworkBehaviourItem>& item) {
        // Looked up again at each click, so an earlier player is never reused after a respawn or a
        // change of match.
        playerController = MatchLocalPlayer();
        const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current();
        if (!playerController || !spawner) return;
        const Ref<Transform> at = playerController->GetTransform();
        spawner->SpawnConsumableItem(item, at->Position() + Vector3(0, 1, 0) + at->Forward(),
                                     EulerAngles(at->Rotation()), at->Forward());
    }

    Vector2 scrollPosition;
    Ref<PlayerController> playerController;
};

// Passive items of a chosen rarity to drop beside the local player, and the worn ones to take off.
class PassiveItemHud : public DebugWindow {
public:
    // An index into rareTypeStrings, which RarityItem turns into an ItemId. The strings must stay
    // in the order of the passive item ids.
    int rareTypeInt = 0;
    std::vector<std::string> rareTypeStrings{"Common", "Rare", "Epic", "Legendary"};

    std::string WindowHeader() const override { return "Passive Item spawn"; }

    // The kind of world item of that toolbar index.
    static ItemId RarityItem(int index) {
        // Relies on the four passive item ids following one another in the order of the toolbar:
        // index 2, "Epic", becomes CommonPassiveItem + 2. An index outside 0 to 3 falls back to
        // the common kind instead of reaching an unrelated id.
        return index >= 0 && index <= 3 ? ItemId(int(ItemId::CommonPassiveItem) + index) : ItemId::CommonPassiveItem;
    }

    // Between the controller's forward axis and 45 degrees to its right, and up at 1.
    static Vector3 DropDirection(const Transform& at) {
        const Vector3 forward = at.Forward(), right = at.Right();
        // The random factor slides from forward + right at 0 to twice forward at 1. At 0.5 the sum
        // is 1.5 forward and 0.5 right, about 18 degrees to the right.
        Vector3 direction = forward + right + (forward - right) * Random::Range(0.0f, 1.0f);
        // The direction is flattened before it is normalized, so its level part has length 1
        // whatever the random factor gave. Setting y to 1 afterwards makes it climb at 45 degrees,
        // and the result is about 1.41 long, not a unit vector.
        direction.y = 0;
        direction = glm::normalize(direction);
        direction.y = 1;
        return direction;
    }

private:
    void DrawGuiWindow(int) override {
        Gui::Space(10);
        Gui::Label("Select a rarity of a passive item.");
        rareTypeInt = Gui::Toolbar(rareTypeInt, rareTypeStrings);
        templatesScroll = Gui::BeginScrollView(templatesScroll, {windowRect.width - 20, 200});
        Gui::Space(5);
        Gui::Label("Select a passive item from the list.");
        const Ref<PassiveItemLibrary> library = PassiveItemLibrary::Current();
        if (library)
            for (const Ref<PassiveItem>& item : library->passiveItemPrefabs)
                if (item && Gui::Button(item->Name())) Spawn(item);
        Gui::EndScrollView();
        Gui::Space(5);
        wornScroll = Gui::BeginScrollView(wornScroll, {windowRect.width - 20, 200});
        // Only Spawn sets passiveItemController, so the worn items show up once an item of the
        // list above has been clicked.
        if (passiveItemController) DrawWorn();
        Gui::EndScrollView();
        Gui::Space(10);
        Gui::DragWindow();
    }

    // Takes the controller anew from the current local player at each click. When there is no
    // player it becomes null, which also hides the worn list.
    void Spawn(const Ref<PassiveItem>& item) {
        const Ref<PlayerController> player = MatchLocalPlayer();
        passiveItemController = player ? player->passiveItemController : nullptr;
        const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current();
        if (!passiveItemController || !spawner) return;
        const Transform& at = *passiveItemController->GetTransform();
        // Two ids go along: the toolbar's rarity gives the kind of world item, and itemId tells
        // which passive item was picked.
        spawner->SpawnPassiveItem(RarityItem(rareTypeInt), at.Position() + Vector3(0, 1, 0), Vector3(0),
                                  DropDirection(at), item->itemId);
    }

    void DrawWorn() {
        Gui::Label("Current passive items on the player.");
        Gui::Label("Click to remove the item!");
        for (const Shared<PassiveItemSlot>& slot : passiveItemController->slots) {
            const Ref<PassiveItem> item = slot ? slot->Item() : nullptr;
            if (!item) continue;
            // A worn item carries its rarity in id, as one of the four passive kinds, and not in
            // itemId.
            const auto [rarity, color] = Rarity(item->id);
            Gui::BeginHorizontal();
            const bool drop = Gui::Button(item->Name() + " [" + rarity + "]");
            Gui::Label(rarity, {}, {.color = color});
            Gui::EndHorizontal();
            // Returns at once because DropItem may change the slots that the loop walks. The row
            // is already closed, and the caller still ends the scroll view; the remaining rows are
            // back at the next draw.
            if (drop) return passiveItemController->DropItem(item);
        }
    }

    static std::pair<std::string, Color> Rarity(ItemId id) {
        switch (id) {
        case ItemId::CommonPassiveItem: return {"Common", Colors::White};
        case ItemId::RarePassiveItem: return {"Rare", Colors::Cyan};
        case ItemId::EpicPassiveItem: return {"Epic", Colors::Magenta};
        case ItemId::LegendaryPassiveItem: return {"Legendary", Colors::Yellow};
        // An id that is none of the four kinds is shown in red rather than hidden, so a tester
        // notices it.
        default: return {"Error!", Colors::Red};
        }
    }

    Ref<PassiveItemController> passiveItemController;
    Vector2 templatesScroll, wornScroll;
};

// What keeps the local player from casting now.
class SpellBlockersHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "Spell Blockers"; }

private:
    void DrawGuiWindow(int) override {
        const Ref<PlayerController> player = MatchLocalPlayer();
        if (!player || !player->spellController) {
            NotSpawned();
            // The window can still be dragged while there is no player.
            return Gui::DragWindow();
        }
        const Ref<GameData> data = GameData::Current();
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 80});
        for (SpellBlockerId id : player->spellController->ActiveSpellBlockers()) {
            // A blocker without an entry in the library gets no line, so the list can be shorter
            // than the set of active blockers.
            const Shared<SpellBlocker> blocker =
                data && data->spellBlockersLibrary ? data->spellBlockersLibrary->Find(id) : nullptr;
            if (blocker) Gui::Label(FormatText("SpellBlocker [{0}]: {1}", EnumName(blocker->id), blocker->message));
        }
        Gui::EndScrollView();
        // Stands after the loop, so clearing can't change the blockers while they are being
        // listed.
        if (Gui::Button("Clear SpellBlockers")) player->spellController->ClearSpellBlockers();
        Gui::DragWindow();
    }

    Vector2 scrollPosition;
};

// Crafts any spell of the library into a chosen slot of the local player, at a chosen level.
class RuneweaveHud : public DebugWindow {
public:
    // Indexes slotNames and the controller's spellSlots alike. The names are therefore added in
    // slot order, with "?" for a null slot, so that the two never shift against each other.
    int selectedSlotId = 0;
    // Counted from 0: the button "4" gives 3, and that index goes to CraftSpell as it is.
    int spellLevel = 0;
    std::vector<std::string> slotNames;

    std::string WindowHeader() const override { return "Runeweave"; }

private:
    void DrawGuiWindow(int) override {
        // Runs until a local player with a spell controller is found, and then no more while that
        // ref holds. The names are appended, so filling them at every draw would make the grid
        // grow.
        if (!spellController) {
            const Ref<PlayerController> player = MatchLocalPlayer();
            // Until the local player stands there is nothing to craft into.
            if (!player || !player->spellController) return NotSpawned();
            spellController = player->spellController;
            runeweave = player->runeweave;
            // A slot without a key of its own is named by the input that casts it.
            for (const Shared<SpellSlot>& slot : spellController->spellSlots)
                slotNames.push_back("Slot " + (!slot                        ? std::string("?")
                                               : slot->key != KeyCode::None ? EnumName(slot->key)
                                                                            : EnumName(slot->connectedInputType)));
        }
        // Static, so the labels are built once and not at every draw.
        static const std::vector<std::string> levels{"1", "2", "3", "4"};
        Gui::Label("Spell level:");
        spellLevel = Gui::SelectionGrid(spellLevel, levels, 4);
        Gui::Label("Spell slot:");
        selectedSlotId = Gui::SelectionGrid(selectedSlotId, slotNames, 4);
        Gui::Label("Available spells:");
        const std::vector<Shared<SpellSlot>>& slots = spellController->spellSlots;
        // The grid's index is checked against the slots of this moment. Outside them, or with no
        // slots at all, slot is null and no spell is offered.
        const Shared<SpellSlot> slot =
            selectedSlotId >= 0 && selectedSlotId < int(slots.size()) ? slots[size_t(selectedSlotId)] : nullptr;
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height * 0.5f});
        const Ref<GameData> data = GameData::Current();
        if (slot && data && data->spellLibrary)
            for (const Ref<Spell>& spell : data->spellLibrary->spellPrefabs) {
                // Only spells whose type equals the chosen slot's are offered, so picking another
                // slot changes the list. Banned spells are left out.
                if (!spell || spell->isBanned || spell->SpellType() != int(slot->type)) continue;
                // The button is tested before runeweave, so the spell is drawn even when the
                // player has none; a click then does nothing.
                if (Gui::Button(spell->Name(), {0, 65}) && runeweave)
                    runeweave->CraftSpell(selectedSlotId, spell, spellLevel);
            }
        Gui::EndScrollView();
    }

    Ref<SpellController> spellController;
    Ref<Runeweave> runeweave;
    Vector2 scrollPosition;
};

// Every player of the match with its health, and the start of the battle for the master client.
class PlayerManagerHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "Player Manager"; }

private:
    // The match's registries stand beside the hub in the map's scene: they are there by the first frame.
    void WhenStarted() override {
        playerManager = MatchPlayers();
        gameModeManager = MatchModes();
    }

    void DrawGuiWindow(int) override {
        // Read once per draw, so the label and the start button below agree.
        const bool started = gameModeManager && gameModeManager->IsGameStarted();
        Gui::Label(FormatText("Session state: {0}", started));
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 90});
        if (playerManager)
            for (const auto& [netId, player] : playerManager->players) {
                // Health is dereferenced below, so a player without it gets no row.
                if (!player || !player->health) continue;
                const Ref<ActorEntity> actor = player->Actor();
                // The local player's test comes first, so its own row is green whatever else
                // holds. Bots are yellow. A player without an actor can't be told to be a bot and
                // comes out red.
                const Color color = player == playerManager->LocalPlayer() ? Colors::Green
                                    : actor && actor->IsBot()              ? Colors::Yellow
                                                                           : Colors::Red;
                Gui::Label(FormatText("{0} hp:({1}/{2})", player->Name(), player->health->MaxHealthPoints(),
                                      player->health->CurrentHealthPoints()),
                           {}, {.fontSize = 16, .bold = true, .color = color});
            }
        Gui::EndScrollView();
        const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
        const Ref<GameModeStarter> starter = MatchStarter();
        // The order of the tests matters. Those before the button decide whether it is drawn: only
        // for the master client and only until the game starts. The starter comes after it, so the
        // button shows without one and a click does nothing.
        if (!started && session && session->IsMasterClient() && Gui::Button("Start battle") && starter)
            starter->StartGameSession();
        Gui::DragWindow();
    }

    Ref<PlayerManager> playerManager;
    Ref<GameModeManager> gameModeManager;
    Vector2 scrollPosition;
};

// Kills, knock-downs, damage and heals of every player.
class PlayerStatisticsHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "Players statistics"; }

private:
    void DrawGuiWindow(int) override {
        // Fetched at each draw, so the table appears as soon as the match has its statistics and
        // is empty before that.
        const Ref<CommonPlayerStatistic> common = MatchPlayerStatistics();
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 50});
        if (common)
            for (const auto& [netId, statistic] : common->playersStatistic) {
                if (!statistic) continue;
                const bool local = MatchPlayers() && MatchPlayers()->IsLocalPlayer(statistic->NetId());
                const Ref<ActorEntity> actor = statistic->Actor();
                Gui::BeginHorizontal();
                // The actor may be gone while its statistic is still listed; the statistic's own
                // object name then stands in.
                Gui::Label(actor ? actor->Name() : statistic->ObjectName(), {windowRect.width * 0.5f, 0},
                           {.fontSize = 16, .bold = true, .color = local ? Colors::Green : Colors::Red});
                // Amounts are rounded to two decimals, so 12.346 reads 12.35, while counts stay
                // whole. In a window 600 wide the name takes 300 and this label 252, its text at
                // the right edge.
                Gui::Label(
                    FormatText("k/d/a : {0}/{1}/{2} | ", statistic->kills, statistic->death, statistic->assists) +
                        FormatText("kn/knby : {0}/{1} | ", statistic->knockedOut, statistic->knockedOutBy) +
                        FormatText("dmg/pdmg : {0:F2}/{1:F2} | ", statistic->AllDamage(), statistic->potentialDamage) +
                        FormatText("hl/phl : {0:F2}/{1:F2}", statistic->heal, statistic->potentialHeal),
                    {RightOfHalf(windowRect), 0},
                    {.fontSize = 16, .bold = true, .color = Colors::White, .alignment = Alignment::Right});
                Gui::EndHorizontal();
            }
        Gui::EndScrollView();
        Gui::DragWindow();
    }

    Vector2 scrollPosition;
};

// Makes, joins and leaves squads by hand, and lists their members.
class SquadManagerHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "Squad manager"; }

private:
    void DrawGuiWindow(int) override {
        const Ref<PlayerController> player = MatchLocalPlayer();
        const Ref<SquadManager> squads = MatchSquads();
        // Without a local player there is nobody to put in a squad.
        if (!player || !player->squadMember || !squads) {
            NotSpawned();
            return Gui::DragWindow();
        }
        // All joining and leaving goes through the local player's member. The manager is used to
        // fetch and list the squads.
        const Ref<SquadMember> member = player->squadMember;
        Gui::BeginHorizontal();
        // Each button gives up 12 of its half, so in a window 600 wide both are 288 and 24 is left
        // for the gaps.
        if (Gui::Button("Create squad", {windowRect.width * 0.5f - 12, 65})) member->CreateSquad();
        if (Gui::Button("Fetch squads", {windowRect.width * 0.5f - 12, 65})) squads->FetchSquads();
        Gui::EndHorizontal();
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 130});
        // Joining or leaving changes the registry.
        std::vector<Shared<Squad>> listed;
        // The copies are shared pointers, so a squad that the registry drops during the loop stays
        // alive until the loop is done.
        for (const auto& [id, squad] : squads->Squads())
            if (squad) listed.push_back(squad);
        for (const Shared<Squad>& squad : listed) {
            Gui::BeginHorizontal();
            Gui::Label(FormatText("squad [{0}]", squad->Id()));
            // Read once before the button, so the word on it and what the click does can't
            // disagree.
            const bool inIt = squad->IsSquadMember(member);
            const bool clicked = Gui::Button(inIt ? "Leave" : "Join", {0, 65});
            Gui::EndHorizontal();
            Gui::BeginHorizontal();
            Gui::Label("Members: ");
            for (const Ref<SquadMember>& each : squad->membersList)
                if (each) Gui::Label(FormatText("{0}; ", each->NetId()), {}, {.color = each->PlayerColor()});
            Gui::EndHorizontal();
            // Acts only after both rows are closed and the members are drawn, because leaving or
            // joining may change the membersList walked above.
            if (clicked) {
                if (inIt)
                    member->LeaveSquad();
                else
                    member->JoinToSquad(Ref<Squad>(squad.get()));
            }
        }
        Gui::EndScrollView();
        Gui::DragWindow();
    }

    Vector2 scrollPosition;
};

// Kills, deaths and damage of every squad.
class SquadStatisticHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "Squad statistics"; }

private:
    void DrawGuiWindow(int) override {
        // Looked up at each draw; until the match has squad statistics the list is simply empty.
        const Ref<CommonSquadStatistic> common = MatchSquadStatistics();
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 50});
        if (common)
            for (const auto& [id, statistic] : common->squadsStatistic) {
                if (!statistic) continue;
                // Marks the local player's own squad in green and the others in red. Without a
                // squad manager no squad counts as local.
                const bool local = MatchSquads() && MatchSquads()->IsLocalPlayerSquad(statistic->SquadId());
                Gui::BeginHorizontal();
                // A squad is shown by its id, the same one that the squad manager window lists.
                Gui::Label(FormatText("{0}", statistic->SquadId()), {windowRect.width * 0.5f, 0},
                           {.fontSize = 16, .bold = true, .color = local ? Colors::Green : Colors::Red});
                Gui::Label(FormatText("kills/death : {0}/{1} | ", statistic->SquadKills(), statistic->SquadDeath()) +
                               FormatText("dmg : {0:F2} | ", statistic->SquadDamage()),
                           {RightOfHalf(windowRect), 0}, {.color = Colors::White, .alignment = Alignment::Right});
                Gui::EndHorizontal();
            }
        Gui::EndScrollView();
        Gui::DragWindow();
    }

    Vector2 scrollPosition;
};

// The bots' difficulty and whom they attack.
class BotDebugHud : public DebugWindow {
public:
    // Filled from the scene's content through Describe, or else by Bots.
    Ref<BotManager> botManager;

    void Describe(Fields& f) override {
        DebugWindow::Describe(f);
        f("botManager", botManager);
    }
    std::string WindowHeader() const override { return "Bot manager"; }

private:
    // Where the scene names none, the current game mode's.
    Ref<BotManager> Bots() {
        // A manager named by the scene wins, and one found here is kept. As long as there is no
        // game mode or it has no manager, each draw looks again.
        if (!botManager && MatchModes() && MatchModes()->gameMode)
            botManager = MatchModes()->gameMode->FindComponent<BotManager>();
        return botManager;
    }

    void DrawGuiWindow(int) override {
        const Ref<BotManager> bots = Bots();
        if (!bots) return Gui::Label("No bot manager in this mode");
        // These two labels are drawn before the buttons, so after a click they show the new choice
        // at the next draw.
        Gui::Label(FormatText("Current bot Difficulty: {0}", EnumName(bots->difficulty)));
        Gui::Label(FormatText("Current bot Attack mode: {0}", EnumName(bots->attackMode)));
        Gui::Space(20);
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 110});
        Gui::Label("Difficulty selection:");
        // The buttons come from the enum itself, so a new difficulty gets one without a change
        // here. A click writes straight into the manager's field.
        for (BotDifficulty difficulty : EnumValues<BotDifficulty>())
            if (Gui::Button(EnumName(difficulty))) bots->difficulty = difficulty;
        Gui::Label("AttackMode selection:");
        for (AttackMode mode : EnumValues<AttackMode>())
            if (Gui::Button(EnumName(mode))) bots->attackMode = mode;
        Gui::EndScrollView();
    }

    Vector2 scrollPosition;
};

// Apart from ImpactLogHud, these window classes are declared only in this source, so they have to
// be registered here too.
REGISTER(ImpactLogHud);
REGISTER(EffectApplierHud);
REGISTER(ItemSpawnHud);
REGISTER(PassiveItemHud);
REGISTER(SpellBlockersHud);
REGISTER(RuneweaveHud);
REGISTER(PlayerManagerHud);
REGISTER(PlayerStatisticsHud);
REGISTER(SquadManagerHud);
REGISTER(SquadStatisticHud);
REGISTER(BotDebugHud);

} // namespace Torvane
