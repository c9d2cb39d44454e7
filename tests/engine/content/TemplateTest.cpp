/*
 * Loads scene templates from JSON text and checks what becomes of their fields, references, bases
 * and errors. Tower has one field of each kind the reader must handle, and its Describe gives the
 * keys that the JSON uses. A test adds texts to the world's content, loads one by its id, and then
 * looks at the template itself or at a copy made with Instantiate. The last test loads the game's
 * own content the same way.
 */
#include "engine/scene/LayerMask.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {

NAMED_ENUM(TestMetal, int, Iron, Gold);

namespace {

// A plain struct with a Describe of its own can be a list element, and errors then reach into it,
// as in bars[1].max.
struct TowerBar {
    float max = 1;
    Ref<Transform> anchor;

    void Describe(Fields& f) {
        f("max", max);
        f("anchor", anchor);
    }
};

// The static type of Tower's rule field. The JSON picks the concrete class with $type, which must
// derive from this one.
struct TowerRule : Described {};
struct TowerCurfew : TowerRule {
    int hour = 0;
    void Describe(Fields& f) override { f("hour", hour); }
};
REGISTER(TowerCurfew);

// Records the group its source belongs to instead of reading a value. None of the texts has a
// "witness" key, so the tests count on ReadField being called for absent fields too.
struct GroupWitness {
    std::string group;
    void ReadField(const FieldSource& source) { group = source.Group(); }
};

struct Tower : Component {
    std::vector<TowerBar> bars;
    TestMetal metal = TestMetal::Iron;
    Ref<Tower> partner;
    Shared<TowerRule> rule;
    LayerMask sees;
    GroupWitness witness;
    Event<int> Rang;
    int floors = 1;

    void Describe(Fields& f) override {
        f("bars", bars);
        f("metal", metal);
        f("partner", partner);
        f("rule", rule);
        f("sees", sees);
        f("witness", witness);
        f("rang", Rang);
        f("floors", floors);
    }
    // The names that a "call" entry of an event may use. The argument's type comes from the
    // method, so "Gold" is read as a TestMetal.
    void DescribeOperations(Operations& op) override {
        op("Plate", &Tower::Plate);
        op("Raise", &Tower::Raise);
    }
    void Plate(TestMetal with) { metal = with; }
    void Raise(int by) { floors += by; }
};
REGISTER(Tower);

} // namespace

TEST(Templates, InstancesOwnTheirFieldsAndRemapReferencesInsideTheCopy) {
    TestWorld world;
    // The two templates refer to each other, so loading has to cope with a circle of references.
    world.GetContent().AddText("other", R"({"components": {"Tower": {"partner": "@tower"}}})");
    // A "#" finds an object by name, "@" names other content, and a bare path starts at the object
    // itself: "../..:Tower" climbs from Lamp past Arm to the root's Tower.
    world.GetContent().AddText("tower", R"({"components": {"Tower": {
            "bars": [{"anchor": "#Lamp"}], "partner": "@other", "rule": {"$type": "TowerCurfew", "hour": 9},
            "sees": {"except": ["Ui", 1]},
            "rang": [{"target": "Arm/Lamp", "call": "Plate", "argument": "Gold"}, {"call": "Raise"}]}},
        "children": {"Arm": {"children": {"Lamp": {"components": {"Tower": {"partner": "../..:Tower"}}}}}}})");
    const auto original = Load<Tower>("tower");
    // Changed after loading, so the copy shows that Instantiate takes the template's present
    // state.
    original->floors = 3;
    const Ref<Tower> tower = Instantiate(original);
    const auto lamp = tower->Host()->Child("Arm/Lamp")->FindComponent<Tower>();

    EXPECT_TRUE(tower->bars.at(0).anchor == lamp->GetTransform() && lamp->partner == tower);
    // References to other content aren't remapped: the partner is still the template, whose own
    // partner is the original and not the copy.
    EXPECT_TRUE(tower->partner->Host()->IsTemplate() && tower->partner->partner == original);
    EXPECT_TRUE(tower->rule != original->rule && static_cast<TowerCurfew&>(*tower->rule).hour == 9);
    // Everything but bit 1, given as a number, and bit 5, the layer named Ui.
    EXPECT_EQ(tower->sees.bits, ~0b100010u);

    // Plate gets its fixed argument, Gold. Raise has none and takes the event's 2, and without a
    // target it runs on the tower itself: 3 + 2 = 5.
    tower->Rang(2);
    EXPECT_EQ(lamp->metal, TestMetal::Gold);
    EXPECT_EQ(tower->floors, 5);
    EXPECT_EQ(original->floors, 3);
}

TEST(Templates, VariantsPatchTheirBasesAndGroupsAreInherited) {
    TestWorld world;
    Content& content = world.GetContent();
    content.AddText("t/keep", R"({"components": {"Tower": {"floors": 2, "metal": "Gold"}},
        "children": {"Flag": {}, "Gate": {"$group": "gates", "components": {"Tower": {}}}}})");
    // Its ".." needs a Tower on the parent, which exists only once this is merged into a castle;
    // being partial also keeps it out of List.
    content.AddText("t/moat",
                    R"({"partial": true, "children": {"Moat": {"components": {"Tower": {"partner": ".."}}}}})");
    // The bases apply in order, then the template's own keys: floors becomes 4, metal stays Gold,
    // and null removes Flag.
    content.AddText("t/castle", R"({"base": ["t/keep", "t/moat"], "components": {"Tower": {"floors": 4}},
        "children": {"Flag": null, "Annex": {"base": "t/keep"}}})");

    const auto castle = Load<SceneObject>("t/castle");
    std::string seen;
    for (const Ref<Tower>& tower : castle->FindAllInChildren<Tower>())
        seen += fmt::format("{}:{}:{} ", tower->Name(), tower->witness.group, tower->floors);
    // Parents come before their children. Without a $group an object takes its parent's, and the
    // root takes the last part of its id; Annex brings "keep" along from its base.
    EXPECT_EQ(seen, "castle:castle:4 Gate:gates:1 Moat:castle:1 Annex:keep:2 Gate:gates:1 ");
    EXPECT_TRUE(castle->FindComponent<Tower>()->metal == TestMetal::Gold && !castle->Child("Flag"));
    EXPECT_THAT(content.List("t"), testing::ElementsAre("t/castle", "t/keep"));
}

TEST(Templates, ErrorsNameFileAndField) {
    const auto tower = [](const std::string& fields) { return R"({"components": {"Tower": {)" + fields + "}}}"; };
    const std::pair<std::string, std::string> cases[] = {
        {tower(R"("bars": [{}, {"max": "x"}])"), "tower.json: components.Tower.bars[1].max: expected a number"},
        {tower(R"("flors": 1)"), "tower.json: components.Tower.flors: unknown field"},
        {tower(R"("floors": 1.5)"), "components.Tower.floors: expected a whole number"},
        {tower(R"("metal": "Tin")"), "components.Tower.metal: expected one of Iron, Gold"},
        {tower(R"("partner": "Arm")"), "components.Tower.partner: there is no object \"Arm\""},
        {tower(R"("partner": "@gone")"), "components.Tower.partner: there is no content \"gone\""},
        {tower(R"("rule": {"$type": "Tower"})"), "components.Tower.rule.$type: Tower is no TowerRule"},
        {tower(R"("rang": {"call": "Fly"})"), "components.Tower.rang.call: the target has no operation \"Fly\""},
        {tower(R"("floors": 1, "floors": 2)"), "tower.json: the key \"floors\" is given twice"},
        {R"({"children": {"A": {"components": {"Towr": {}}}}})", "children.A.components.Towr: there is no such"},
        {R"({"base": "loop"})", "tower.json: base: loop.json: base: tower.json: its bases form a cycle"},
        {"{,", "tower.json: parse error at line 1"},
    };
    for (const auto& [json, error] : cases) {
        // A new world for each case, so that "tower" can be added again with other text.
        TestWorld world;
        world.GetContent().AddText("tower", json);
        world.GetContent().AddText("loop", R"({"base": "tower"})");
        EXPECT_THAT([] { Load<SceneObject>("tower"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(error)));
    }
}

TEST(ShippedContent, EveryFileLoads) {
    World world;
    // List leaves out partial templates, so those are loaded only through the templates built on
    // them.
    for (const std::string& id : world.GetContent().List("")) EXPECT_NO_THROW(Load<Object>(id)) << id;
}

} // namespace Torvane
