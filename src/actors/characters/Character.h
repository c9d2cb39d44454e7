#pragma once

#include "actors/CharacterId.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "visuals/SkinType.h"

#include <string>
#include <vector>

namespace Torvane {

class Health;
class PlayerController;
class Texture;

// A number that grows with the player's level along a curve.
struct LevelingParameter : Described {
    RemoteSettableFloat parameterStartingValue{"parameter_starting_value", 10};
    RemoteSettableFloat perfomanceImprovementRate{"perfomance_improvement_rate", 10};
    RemoteSettableString xCoefficientPattern{"x_coefficient", "0.2/0.4/0.6/0.8/1.2/1.8/2/2.565/2.575/3"};

    void Describe(Fields& f) override;
    virtual float GetLeveledValue(int level) const;
};

// The armour fraction of the range that the leveled value falls in.
struct ArmorParameter : LevelingParameter {
    RemoteSettableString armorPattern{"armor_pattern", "0/100/10@100/200/20@200/300/30@300/400/40"};

    void Describe(Fields& f) override;
    float GetLeveledValue(int level) const override;
};

struct AttackPowerParameter : LevelingParameter {
    RemoteSettableString attackPowerCoefficientPattern{"attack_power_coefficient_pattern", "0.1/0.2/0.4/0.6/0.9"};

    void Describe(Fields& f) override;
    float GetLeveledValue(int level) const override;
};

// One of the characters that a player chooses: its skin and, by the player's level, its health, armour, speed and
// attack power.
class Character : public Component {
public:
    Event<> OnLevelChanged;
    Ref<Texture> characterSprite;
    CharacterId characterId = CharacterId::Frost;
    SkinType skinToSpawn = SkinType::DefaultMan;
    std::string characterName, biography;
    LevelingParameter health;
    AttackPowerParameter attackPower;
    ArmorParameter armor;
    LevelingParameter moveSpeed;
    RemoteSettableString spellsPattern{"spells_pattern", "13/13/13"};

    void Describe(Fields& f) override;

    const std::string& GetName() const { return characterName; }
    const std::string& Biography() const { return biography; }
    float GetHealth() const { return health.GetLeveledValue(currentLevel); }
    float Armor() const { return armor.GetLeveledValue(currentLevel); }
    float MoveSpeed() const { return moveSpeed.GetLeveledValue(currentLevel); }
    float AttackPower() const { return attackPower.GetLeveledValue(currentLevel); }
    float AttackPowerCached() const { return cachedAttackPower; }
    int Level() const { return currentLevel; }

    void SetLevel(int level);
    // Fixes armour and attack power, sets the health maximum and the speed, and armours the player's impacts.
    void Init(Ref<PlayerController> playerController);
    void ArmorProtection(Ref<Health> health, Impact& impact);
    std::vector<Shared<ImpactData>> GetSpellsImpactData() const;

private:
    int currentLevel = 0;
    float cachedArmor = 0.1f;
    float cachedAttackPower = 1;
};

// Every character template by its id.
class CharactersLibrary : public Asset {
public:
    std::vector<Ref<Character>> characters;

    void Describe(Fields& f) override;
    void Init();
    // Null for an id that it lacks.
    Ref<Character> Find(CharacterId id) const;
    // What a player with an unknown character plays: the first of the list.
    Ref<Character> FindOrFirst(CharacterId id) const;

private:
    std::map<CharacterId, Ref<Character>> idToCharacter;
};

// The numbers of a '/'-separated pattern, decimal or whole; a malformed one is skipped with a warning.
template <class T = float> std::vector<T> ParsePatternNumbers(const std::string& pattern, const std::string& what);
extern template std::vector<float> ParsePatternNumbers(const std::string&, const std::string&);
extern template std::vector<int> ParsePatternNumbers(const std::string&, const std::string&);

} // namespace Torvane
