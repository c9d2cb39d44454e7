/*
 * Lets the player pick an auto attack spell or a weapon from a list, and turns the position of a
 * touch button into presses of the auto attack. Each chooser waits for the local player, switches
 * itself off if the player's weapon flag does not suit it, and fills its list in Init. Show then
 * copies a template button per entry, and the copy hands its index to Choose, which applies the
 * pick, shows it on the main button and closes the list. The touch controller works apart from the
 * choosers, by distance alone.
 */
#include "ui/hud/choosers/AutoAttackChooser.h"

#include "actors/aim/PlayerAutoRotateAndShoot.h"
#include "actors/player/PlayerController.h"
#include "actors/player/PlayerSettings.h"
#include "combat/impacts/Impact.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/library/SpellLibrary.h"
#include "spells/weapons/SpellWeapon.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/spells/SpellDraggable.h"

#include <fmt/core.h>

namespace Torvane {

REGISTER(AutoAttackChooser);
REGISTER(WeaponChooserButton);
REGISTER(WeaponChooser);
REGISTER(AutoAttackTouchController);

namespace {

// Gives null for a null player too, so one check of the result covers a missing player and a
// missing controller. The Choose methods lean on this when they use the player afterwards without
// a check of its own.
Ref<PlayerSpellController> SpellsOf(const Ref<PlayerController>& player) {
    return player ? player->FindComponent<PlayerSpellController>() : nullptr;
}

} // namespace

// A child named Icon decides even when it has no image: the result is then null and not the
// entry's own image, so callers have to check it.
Ref<Image> AutoAttackChooser::IconOf(const Ref<SceneObject>& entry) {
    if (const Ref<SceneObject> icon = entry->Child("Icon")) return icon->FindComponent<Image>();
    return entry->FindComponent<Image>();
}

void AutoAttackChooser::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("mainButton", mainButton);
    f("mainButtonText", mainButtonText);
    f("autoAttackButton", autoAttackButton);
    f("content", content);
    f("destroyOnGameStart", destroyOnGameStart);
}

void AutoAttackChooser::DescribeOperations(Operations& op) { op("Toggle", &AutoAttackChooser::Toggle); }

void AutoAttackChooser::WhenStarted() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        waitingForPlayer =
            players->onLocalPlayerSpawned.WaitEvent(this, [this](Ref<PlayerController> player) { Init(player); });
}

// Runs in Init and again on destruction; None leaves no handle to an ended wait behind for the
// second call.
void AutoAttackChooser::StopWaitingForPlayer() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(waitingForPlayer);
    waitingForPlayer = Subscription::None;
}

void AutoAttackChooser::WaitForGameStart() {
    if (const Ref<GameModeManager> modes = MatchModes())
        waitingForStart = modes->onGameStarted.WaitEvent(this, [this] { DestroyOnSessionStart(); });
}

void AutoAttackChooser::WhenDestroyed() {
    StopWaitingForPlayer();
    if (const Ref<GameModeManager> modes = MatchModes()) modes->onGameStarted.StopWaitEvent(waitingForStart);
}

Ref<PlayerController> AutoAttackChooser::Player() const { return playerUi ? playerUi->playerController : nullptr; }

// A null icon leaves the former picture in place, while the name is set in either case.
void AutoAttackChooser::ShowChoice(Ref<Texture> icon, const std::string& name) {
    if (mainButton)
        if (const Ref<Image> image = IconOf(mainButton->Host()); image && icon) image->sprite = icon;
    if (mainButtonText) mainButtonText->SetText(name);
}

void AutoAttackChooser::Init(Ref<PlayerController> localPlayer) {
    StopWaitingForPlayer();
    const Ref<PlayerSpellController> spells = SpellsOf(localPlayer);
    // The weapon chooser tests the same flag the other way round, which makes the two choosers
    // alternatives for a player.
    if (!spells || spells->enableWeapon) {
        Host()->SetActive(false);
        return;
    }
    const Ref<GameData> data = GameData::Current();
    // The order of this list gives the ids: the button made for place i calls Choose(i), so the
    // list must not change while the buttons are shown.
    autoAttacks = data && data->spellLibrary ? data->spellLibrary->GetAutoAttacks() : std::vector<Ref<Spell>>{};
    const Ref<Spell> current = spells->autoAttackSpellSlot ? spells->autoAttackSpellSlot->spell : nullptr;
    if (const Shared<ImpactData> impact = current ? current->GetImpactData() : nullptr)
        ShowChoice(impact->icon, impact->name);
    WaitForGameStart();
}

// The wait ends here whether or not the chooser goes too; without destroyOnGameStart it stays in
// place after the start.
void AutoAttackChooser::DestroyOnSessionStart() {
    if (const Ref<GameModeManager> modes = MatchModes()) modes->onGameStarted.StopWaitEvent(waitingForStart);
    waitingForStart = Subscription::None;
    if (destroyOnGameStart) Host()->Destroy();
}

void AutoAttackChooser::Toggle() {
    const bool wasOpened = isOpened;
    isOpened = !wasOpened;
    if (wasOpened) {
        Hide();
        return;
    }
    Show();
    if (!isOpened) Hide();
}

void AutoAttackChooser::Show() {
    std::vector<Ref<Texture>> icons;
    for (const Ref<Spell>& spell : autoAttacks) {
        const Shared<ImpactData> impact = spell ? spell->GetImpactData() : nullptr;
        // A spell without impact data still adds a null, which keeps the icons in step with
        // autoAttacks. Skipping it would shift the ids of the spells after it.
        icons.push_back(impact ? impact->icon : nullptr);
    }
    ListChoices(icons);
}

void AutoAttackChooser::ListChoices(const std::vector<Ref<Texture>>& icons) {
    if (!autoAttackButton || !content) return;
    // The template is switched on for the copying and off again afterwards, so that it does not
    // show as an entry of its own.
    autoAttackButton->Host()->SetActive(true);
    for (size_t i = 0; i < icons.size(); ++i) {
        btn = Instantiate(autoAttackButton, content);
        // The index is captured by value, so a button keeps its own number: the third one calls
        // Choose(2).
        btn->Clicked.Add(this, [this, i] { Choose(int(i)); });
        if (const Ref<Image> image = IconOf(btn->Host()); image && icons[i]) image->sprite = icons[i];
    }
    autoAttackButton->Host()->SetActive(false);
    isOpened = true;
}

// Clears everything under content and not just the entries made by Show, so a template has to sit
// outside content to survive the first closing.
void AutoAttackChooser::Hide() {
    if (content)
        for (const Ref<SceneObject>& entry : content->Children()) entry->Destroy();
    isOpened = false;
}

void AutoAttackChooser::Choose(int id) {
    const Ref<PlayerController> player = Player();
    const Ref<PlayerSpellController> spells = SpellsOf(player);
    if (id < 0 || size_t(id) >= autoAttacks.size() || !spells || !spells->autoAttackSpellSlot) return;
    const Ref<Spell> chosen = autoAttacks[size_t(id)];
    if (const Ref<Runeweave> runeweave = player->FindComponent<Runeweave>())
        runeweave->CraftSpell(*spells->autoAttackSpellSlot, chosen, 0);
    if (const Shared<ImpactData> impact = chosen ? chosen->GetImpactData() : nullptr)
        ShowChoice(impact->icon, impact->name);
    Hide();
}

void WeaponChooserButton::Describe(Fields& f) {
    f("onPointerUpEvent", OnPointerUpEvent);
    f("button", button);
    f("mainImage", mainImage);
    f("autoAttackImage", autoAttackImage);
    f("semiAttackImage", semiAttackImage);
    f("autoAttackClips", autoAttackClips);
    f("semiAttackClips", semiAttackClips);
}

void WeaponChooserButton::LoadWeapon(Ref<SpellWeapon> spellWeapon) {
    if (!spellWeapon) return;
    Ref<Texture> icon;
    // The picture belongs to the weapon's main spell, found in the library by its id. If a link of
    // this chain is missing, icon stays null.
    if (const Ref<GameData> data = GameData::Current(); data && data->spellLibrary)
        if (const Ref<Spell> main = data->spellLibrary->FindSpellPrefab(spellWeapon->MainSpellId()))
            if (const Shared<ImpactData> impact = main->GetImpactData()) icon = impact->icon;
    // A weapon without a picture keeps the entry's own.
    for (const Ref<Image>& image : {autoAttackImage, mainImage})
        if (image && icon) image->sprite = icon;
    // Both counts lose their fraction, and the ammo comes first: 30 and 4 read as 30/4.
    const std::string rounds = fmt::format("{0}/{1}", int(spellWeapon->ammoCount), int(spellWeapon->clipsCount));
    for (const Ref<Label>& label : {autoAttackClips, semiAttackClips})
        if (label) label->SetText(rounds);
}

void WeaponChooserButton::OnPointerEnter(const PointerEvent&) {
    if (button)
        if (const Ref<Image> face = button->FindComponent<Image>()) face->color = Colors::Green;
}

void WeaponChooserButton::OnPointerExit(const PointerEvent&) {
    if (button)
        if (const Ref<Image> face = button->FindComponent<Image>()) face->color = Colors::White;
}

void WeaponChooser::Describe(Fields& f) {
    AutoAttackChooser::Describe(f);
    f("weaponChooserButton", weaponChooserButton);
}

void WeaponChooser::Init(Ref<PlayerController> localPlayer) {
    StopWaitingForPlayer();
    // The HUD's own player decides whether weapons are enabled, and the spawned one stands in only
    // while the HUD has none. The current spell further down is read from the spawned player.
    const Ref<PlayerSpellController> spells = SpellsOf(Player() ? Player() : localPlayer);
    if (!spells || !spells->enableWeapon) {
        Host()->SetActive(false);
        return;
    }
    // Emptied first because the loop only appends, and a second Init would double the entries.
    // Null and banned weapons are dropped here, so Show and Choose can use the elements without
    // checking them.
    weapons.clear();
    if (const Ref<GameData> data = GameData::Current(); data && data->weaponLibrary)
        for (const Ref<SpellWeapon>& weapon : data->weaponLibrary->GetWeapons())
            if (weapon && !weapon->isBanned) weapons.push_back(weapon);
    const Ref<PlayerSpellController> own = SpellsOf(localPlayer);
    const Ref<Spell> current = own && own->autoAttackSpellSlot ? own->autoAttackSpellSlot->spell : nullptr;
    if (const Shared<ImpactData> impact = current ? current->GetImpactData() : nullptr)
        ShowChoice(impact->icon, impact->name);
    WaitForGameStart();
}

void WeaponChooser::Show() {
    if (!weaponChooserButton || !content) return;
    const Ref<PlayerSpellController> spells = SpellsOf(Player());
    const Ref<SpellWeapon> carried = spells ? spells->GetSpellWeapon() : nullptr;
    weaponChooserButton->Host()->SetActive(true);
    for (size_t i = 0; i < weapons.size(); ++i) {
        // The weapon type already carried gets no button, but i still counts it. With weapons A, B
        // and C and B carried, the two buttons call Choose(0) and Choose(2), which remain right as
        // places in weapons.
        if (carried && weapons[i]->type == carried->type) continue;
        currentButton = Instantiate(weaponChooserButton, content);
        // Raised by WeaponChooser::OnPointerUp for the entry under the pointer, as the choice is
        // made by letting go and not by a click of the entry.
        currentButton->OnPointerUpEvent.Add(this, [this, i] { Choose(int(i)); });
        currentButton->LoadWeapon(weapons[i]);
    }
    weaponChooserButton->Host()->SetActive(false);
    isOpened = true;
}

void WeaponChooser::Choose(int id) {
    const Ref<PlayerController> player = Player();
    const Ref<PlayerSpellController> spells = SpellsOf(player);
    if (id < 0 || size_t(id) >= weapons.size() || !spells) return;
    const Ref<SpellWeapon> weapon = weapons[size_t(id)];
    spells->LoadWeapon(weapon->type);
    if (const Shared<ImpactData> impact = weapon->MainSpellImpactData()) ShowChoice(impact->icon, impact->name);
    // The preset receives the same type as the weapon just loaded, so the two agree after a
    // choice.
    if (player->playerSettings) player->playerSettings->playerPreset.SetWeapon(weapon->type);
    Hide();
}

void WeaponChooser::OnPointerDown(const PointerEvent&) { Toggle(); }

// Ends the gesture begun by OnPointerDown: press to open, slide to an entry, let go to choose. The
// first hit that has a chooser button wins, and letting go elsewhere closes the list. If the press
// itself closed an open list, isOpened is already false and the release does nothing.
void WeaponChooser::OnPointerUp(const PointerEvent& event) {
    if (!isOpened) return;
    for (const Ref<SceneObject>& hit : UiSystem::Current().HitsAt(event.position))
        if (const Ref<WeaponChooserButton> entry = hit->FindComponent<WeaponChooserButton>()) {
            entry->OnPointerUpEvent();
            // Choosing closes the list and destroys its entries, so the search must not go on to
            // the remaining hits.
            return;
        }
    Toggle();
}

void AutoAttackTouchController::Describe(Fields& f) {
    f("autoAttackSpellDraggable", autoAttackSpellDraggable);
    f("fireImage", fireImage);
    f("tapDurationTime", tapDurationTime);
}

void AutoAttackTouchController::DescribeOperations(Operations& op) {
    op("FireDetectionLogic", &AutoAttackTouchController::FireDetectionLogic);
}

void AutoAttackTouchController::WhenStarted() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        waitingForPlayer = players->onLocalPlayerSpawned.WaitEvent(this, [this](Ref<PlayerController> player) {
            if (const Ref<PlayerManager> manager = MatchPlayers())
                manager->onLocalPlayerSpawned.StopWaitEvent(waitingForPlayer);
            waitingForPlayer = Subscription::None;
            playerAutoShoot = player ? player->FindComponent<PlayerAutoRotateAndShoot>() : nullptr;
        });
}

void AutoAttackTouchController::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(waitingForPlayer);
}

void AutoAttackTouchController::FireDetectionLogic() {
    if (!autoAttackSpellDraggable || !fireImage) return;
    const Vector3 at = fireImage->GetTransform()->Position();
    const Vector3 button = autoAttackSpellDraggable->GetTransform()->Position();
    // The image follows the button sideways before the distance is taken, so only the vertical gap
    // between the two counts.
    fireImage->GetTransform()->SetPosition({button.x, at.y, at.z});
    distance = Distance(Vector2(fireImage->GetTransform()->Position()), Vector2(button));
    const float width = fireImage->ScreenRect().width;
    // The pressed flag makes each crossing send one event. With an image 80 wide, a gap of 50
    // presses the button, staying there sends nothing more, and a gap of 100 releases it; at
    // exactly 80 the state is kept.
    if (!pressed && distance < width) {
        autoAttackSpellDraggable->OnPointerDown({});
        pressed = true;
        return;
    }
    if (pressed && distance > width) {
        autoAttackSpellDraggable->OnPointerUp({});
        pressed = false;
    }
}

void AutoAttackTouchController::OnPointerDown(const PointerEvent&) {
    isActive = isTap = true;
    StartRoutine(EndTap());
}

// Time alone ends the tap, whether or not the finger has been lifted; the release clears only
// isActive.
Routine AutoAttackTouchController::EndTap() {
    co_await Seconds(tapDurationTime);
    isTap = false;
}

void AutoAttackTouchController::OnPointerUp(const PointerEvent&) { isActive = false; }

} // namespace Torvane
