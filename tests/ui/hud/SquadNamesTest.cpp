#include "engine/ui/graphics/Label.h"
#include "match/MatchFixture.h"
#include "match/squads/SquadMember.h"
#include "ui/hud/squads/SquadPanels.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A nickname is what its player typed: a tag in it is shown, never obeyed, in the squad entries and the mates' list.
struct SquadNames : MatchFixture, testing::Test {
    SquadNames() {
        mine->nickName = Typed;
        other->nickName = Typed;
        MakeLocal(mine);
        game.Step(Time::FixedStep);
    }

    Ref<Label> Spawned(const std::string& path) { return Instantiate(Load<SceneObject>(path))->FindComponent<Label>(); }
    Ref<SquadMemberContainerUi> Mate() {
        return Instantiate(Load<SceneObject>("ui/hud/squads/mate"))->FindComponent<SquadMemberContainerUi>();
    }
    // How wide the name's entry lays it out, against the same style holding the typed characters as they stand.
    float Width(const Ref<Label>& label) const { return label->PreferredSize().x; }

    static constexpr const char* Typed = "<color=#FF0000>Rook</color>";
    Ref<PlayerController> mine = AddPlayer(), other = AddPlayer();
};

TEST_F(SquadNames, ShowTheTagsOfANicknameAsTyped) {
    const Ref<Label> asTyped = Spawned("ui/hud/squads/name");
    asTyped->SetPlainText(Typed);
    for (const Ref<PlayerController>& player : {mine, other}) {
        const Ref<Label> entry = Spawned("ui/hud/squads/name");
        entry->FindComponent<SquadCoreHudPlayerNameText>()->Init(player->squadMember);
        EXPECT_FLOAT_EQ(Width(entry), Width(asTyped)) << (player == mine ? "this peer's own" : "a mate's");
    }
    const Ref<SquadMemberContainerUi> mate = Mate(), mateAsTyped = Mate();
    mate->ConnectToPlayer(Typed, other->health, Colors::Green);
    mateAsTyped->nameText->SetPlainText(Typed);
    EXPECT_FLOAT_EQ(Width(mate->nameText), Width(mateAsTyped->nameText)) << "the mates' list";
}

} // namespace
} // namespace Torvane
