#pragma once

#include "engine/core/Enum.h"
#include "engine/input/KeyCode.h"
#include "engine/maths/Vector.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Torvane {

// What a monkey can do. Points are shares of the screen, from its bottom left.
//   Tap      a finger down and up again at `from`, `frames` apart
//   Drag     a finger from `from` to `to` over `frames`
//   Widget   a tap on the shown widget at `pick` of their list
//   Key      `key` pressed and let go `frames` later
//   Text     `text` typed
//   Wheel    the mouse wheel turned by `to`
//   Pause    the game sent to the background for `frames`
//   Wait     hands off for `frames`
//   Play     the main menu's play button, with the preset at `pick` of those offered
//   Shop     goes up to a shop stand and presses the interaction key, facing it or not by `pick`
//   Wound    takes a deadly blow from the other player at `pick` of those in the match
//   Finish   goes up to the downed foe at `pick` and presses the interaction key; with none down, strikes down a foe
//            (a player first, who goes down where the match allows it, and is then finished)
//   Leave    leaves the match's room, as the results' leave button does
//   Quit     closes the window
NAMED_ENUM(MonkeyMove, int, Tap, Drag, Widget, Key, Text, Wheel, Pause, Wait, Play, Shop, Wound, Finish, Leave, Quit);

struct MonkeyAction {
    using Kind = MonkeyMove;

    Kind kind = Kind::Wait;
    Vector2 from, to;
    KeyCode key = KeyCode::None;
    int frames = 1;
    float pick = 0;
    std::string text;

    // One line, which names every value that the action uses.
    std::string Describe() const;
};

// The monkey's stream of actions. It depends on its seed alone, never on the game, so that a seed replays the same
// actions however the game answers them.
class MonkeyPlan {
public:
    explicit MonkeyPlan(uint64_t seed) : numbers(seed) {}

    MonkeyAction Next();

    // From 0 up to but not including `count`.
    int Below(int count) { return int(numbers() % uint64_t(count)); }
    // From 0 up to but not including 1.
    float Share() { return float(numbers() >> 40) / float(1 << 24); }

private:
    std::mt19937_64 numbers;
};

// The seed of one life of one monkey: each life of each differs, and all follow from the run's seed.
uint64_t MonkeySeed(uint64_t runSeed, std::string_view monkey, int life);

} // namespace Torvane
