/*
 * Turns '/'-separated number patterns into a character's stats by level, and applies those stats
 * to a player. A stat is parsed from its pattern and computed anew at each call, except for the
 * armour and attack power that Init caches. The library indexes the characters by id and must be
 * initialized before a lookup can find anything.
 */
#include "actors/characters/Character.h"

#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/materials/Texture.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Torvane {

REGISTER(Character);
REGISTER(CharactersLibrary);

template <class T> std::vector<T> ParsePatternNumbers(const std::string& pattern, const std::string& what) {
    std::vector<T> numbers;
    for (const std::string& piece : Strings::Split(pattern, '/')) {
        const std::string_view token = Strings::Trim(piece);
        T number = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
        // The whole token must be a number: "12a", an empty piece, or "3.5" in a whole-number
        // pattern is dropped. from_chars accepts "inf" and "nan", hence the finite test. A dropped
        // token moves the later ones down, so "0.2/x/0.6" gives 0.6 at level 1.
        if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(float(number))) {
            Log::Warning("[Character] Skip token [{0}] of {1} pattern [{2}]", token, what, pattern);
            continue;
        }
        numbers.push_back(number);
    }
    return numbers;
}

// The template's body is visible only here, so both types that the header declares extern must be
// instantiated in this place.
template std::vector<float> ParsePatternNumbers(const std::string&, const std::string&);
template std::vector<int> ParsePatternNumbers(const std::string&, const std::string&);

namespace {

// The number at the level, or the last one for levels beyond the table; 0 for an empty table.
float AtLevel(const std::vector<float>& numbers, int level) {
    if (numbers.empty()) return 0;
    // The level must not be negative, since the cast would turn it into a huge index and pick the
    // last number. The callers clamp it first.
    return numbers[std::min<size_t>(size_t(level), numbers.size() - 1)];
}

} // namespace

void LevelingParameter::Describe(Fields& f) {
    f("parameterStartingValue", parameterStartingValue);
    f("perfomanceImprovementRate", perfomanceImprovementRate);
    f("xCoefficientPattern", xCoefficientPattern);
}

float LevelingParameter::GetLeveledValue(int level) const {
    const int l = std::max(0, level);
    const float x = AtLevel(ParsePatternNumbers(xCoefficientPattern, "x coefficient"), l);
    // With the defaults, level 0 gives exp(0.2) * 1 * 10 + 10, about 22.2. Beyond the table the
    // exponent stays at its last number while the level factor still grows. An empty table gives
    // exp(0) = 1, which leaves straight linear growth.
    return std::exp(x) * float(l + 1) * perfomanceImprovementRate.value + parameterStartingValue.value;
}

void ArmorParameter::Describe(Fields& f) {
    LevelingParameter::Describe(f);
    f("armorPattern", armorPattern);
}

float ArmorParameter::GetLeveledValue(int level) const {
    const float v = LevelingParameter::GetLeveledValue(level);
    float last = 0;
    for (const std::string& range : Strings::Split(armorPattern.value, '@')) {
        const std::vector<float> numbersArray = ParsePatternNumbers(range, "armor");
        if (numbersArray.size() != 3) {
            Log::Warning("[Character] Skip armor range [{0}]", range);
            continue;
        }
        // The lower bound is exclusive and the upper one inclusive, so a value of exactly 100
        // belongs to 0/100 and not to 100/200.
        if (numbersArray[0] < v && v <= numbersArray[1]) return numbersArray[2];
        last = numbersArray[2];
    }
    // A value outside every range, whether above, below or in a gap, takes the number of the last
    // well-formed range, or 0 if there is none.
    return last;
}

void AttackPowerParameter::Describe(Fields& f) {
    LevelingParameter::Describe(f);
    f("attackPowerCoefficientPattern", attackPowerCoefficientPattern);
}

float AttackPowerParameter::GetLeveledValue(int level) const {
    // The base method clamps for itself, but AtLevel needs the clamped level as well. At level 1
    // the defaults give about 39.8 * 0.2, roughly 8, and an empty coefficient table gives 0.
    const int l = std::max(0, level);
    return LevelingParameter::GetLeveledValue(l) *
           AtLevel(ParsePatternNumbers(attackPowerCoefficientPattern, "attack power"), l);
}

void Character::Describe(Fields& f) {
    f("characterSprite", characterSprite);
    f("characterId", characterId);
    f("skinToSpawn", skinToSpawn);
    f("characterName", characterName);
    f("biography", biography);
    f("health", health);
    f("attackPower", attackPower);
    f("armor", armor);
    f("moveSpeed", moveSpeed);
    f("spellsPattern", spellsPattern);
}

void Character::SetLevel(int level) {
    // The level is stored before the event, so listeners read the new stats. The cached armour and
    // attack power, and the player's health and speed, keep their old values until Init runs, so
    // set the level first.
    currentLevel = level;
    OnLevelChanged();
}

void Character::Init(Ref<PlayerController> playerController) {
    // The cache is filled before ArmorProtection is subscribed, because the handler reads the
    // cached armour and not the current level's.
    cachedArmor = Armor();
    cachedAttackPower = AttackPower();
    if (playerController->health) {
        playerController->health->healthBar.OverrideMaxHealthPointsAndHeal(GetHealth());
        playerController->health->ModifyImpact.Add(this, &Character::ArmorProtection);
    }
    if (playerController->movementController) playerController->movementController->SetMoveSpeed(MoveSpeed());
}

void Character::ArmorProtection(Ref<Health>, Impact& impact) {
    if (!impact.IsHealImpact()) impact.SetCurrentValue(impact.CurrentValue() * (1 - cachedArmor));
}

std::vector<Shared<ImpactData>> Character::GetSpellsImpactData() const {
    std::vector<Shared<ImpactData>> spells;
    // Order and repeats are kept, so "13/13/13" yields three entries for the same id.
    for (const int id : ParsePatternNumbers<int>(spellsPattern, "spells"))
        spells.push_back(ImpactDataLibrary::Find(ImpactDataId(id)));
    return spells;
}

void CharactersLibrary::Describe(Fields& f) { f("characters", characters); }

void CharactersLibrary::Init() {
    idToCharacter.clear();
    // Null entries are passed over. With a repeated id the first character in the list stays, and
    // the later one is only logged.
    for (const Ref<Character>& character : characters)
        if (character && !idToCharacter.try_emplace(character->characterId, character).second)
            Log::Error("[CharactersLibrary] Two characters have the id {0}", EnumName(character->characterId));
}

Ref<Character> CharactersLibrary::Find(CharacterId id) const {
    const auto found = idToCharacter.find(id);
    return found == idToCharacter.end() ? nullptr : found->second;
}

Ref<Character> CharactersLibrary::FindOrFirst(CharacterId id) const {
    if (const Ref<Character> found = Find(id)) return found;
    Log::Warning("[CharactersLibrary] Character {0} not found! Take the first one", EnumName(id));
    // The result can still be null when the list is empty, so the caller has to check it.
    return characters.empty() ? nullptr : characters.front();
}

} // namespace Torvane
