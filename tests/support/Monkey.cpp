/*
 * Turns a seed into a repeatable stream of test input. `MonkeySeed` folds the run's seed, the
 * monkey's name and the life into one number; a `MonkeyPlan` made with it hands out actions
 * through `Next`, and `Describe` puts an action into words. The plan's generator is the sole
 * state, so the order of the draws is part of the result: one draw more, less or elsewhere changes
 * all the actions that follow under the same seed. The same holds for the order and length of the
 * tables below.
 */
#include "support/Monkey.h"

#include <array>
#include <fmt/core.h>

namespace Torvane {
namespace {

using Kind = MonkeyAction::Kind;

// How often each kind comes, out of the sum: mostly the hands on the screen and keys, now and then a push towards
// the places where a match is most fragile, and seldom an end.
constexpr std::array<std::pair<Kind, int>, 14> Weights{{{Kind::Tap, 90},
                                                        {Kind::Drag, 60},
                                                        {Kind::Widget, 90},
                                                        {Kind::Key, 90},
                                                        {Kind::Text, 9},
                                                        {Kind::Wheel, 6},
                                                        {Kind::Pause, 3},
                                                        {Kind::Wait, 24},
                                                        {Kind::Play, 30},
                                                        {Kind::Shop, 12},
                                                        {Kind::Wound, 6},
                                                        {Kind::Finish, 15},
                                                        {Kind::Leave, 2},
                                                        {Kind::Quit, 1}}};

// The keys of play, the testers' keys, and a few that mean nothing.
constexpr std::array Keys{KeyCode::W,
                          KeyCode::A,
                          KeyCode::S,
                          KeyCode::D,
                          KeyCode::Space,
                          KeyCode::E,
                          KeyCode::Tab,
                          KeyCode::I,
                          KeyCode::Escape,
                          KeyCode::M,
                          KeyCode::Return,
                          KeyCode::MouseLeft,
                          KeyCode::MouseRight,
                          KeyCode::Alpha1,
                          KeyCode::Alpha2,
                          KeyCode::Alpha3,
                          KeyCode::Alpha4,
                          KeyCode::Alpha5,
                          KeyCode::Alpha6,
                          KeyCode::Alpha7,
                          KeyCode::Q,
                          KeyCode::R,
                          KeyCode::F,
                          KeyCode::G,
                          KeyCode::Z,
                          KeyCode::X,
                          KeyCode::C,
                          KeyCode::V,
                          KeyCode::LeftControl,
                          KeyCode::LeftShift,
                          KeyCode::H,
                          KeyCode::N,
                          KeyCode::J,
                          KeyCode::K,
                          KeyCode::L,
                          KeyCode::B,
                          KeyCode::P,
                          KeyCode::T,
                          KeyCode::Minus,
                          KeyCode::LeftAlt,
                          KeyCode::Back,
                          KeyCode::Backspace,
                          KeyCode::F5,
                          KeyCode::GamepadSouth,
                          KeyCode::GamepadStart,
                          KeyCode::GamepadBack,
                          KeyCode::Delete,
                          KeyCode::UpArrow};

// Awkward input on purpose: characters beyond ASCII, markup that is left open, format marks, bytes
// that are not valid UTF-8, and a number too large for a double.
constexpr std::array<const char*, 8> Texts{
    "fox",      "Zoë 🦊", "", "<color=#FF0000>red</color><color=", "%s{}{0}\\n", "                                ",
    "\xff\xfe", "1e999"};

// Spreads each bit of the value over the whole result. Each step can be undone, since the
// multipliers are odd, so two different inputs give two different results. The sums and products
// wrap, as unsigned arithmetic may.
uint64_t Mixed(uint64_t value) {
    value += 0x9e3779b97f4a7c15;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
    value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
    return value ^ (value >> 31);
}

} // namespace

std::string MonkeyAction::Describe() const {
    // Coordinates and pick are rounded to three decimals, so the line tells what happened but does
    // not restore the exact action; the seed does that.
    std::string line = fmt::format("{} from ({:.3f}, {:.3f}) to ({:.3f}, {:.3f}) frames {} pick {:.3f}", EnumName(kind),
                                   from.x, from.y, to.x, to.y, frames, pick);
    if (key != KeyCode::None) line += fmt::format(" key {}", EnumName(key));
    // The text goes in as an argument, not as part of the format, so braces within it stay as they
    // are.
    if (!text.empty()) line += fmt::format(" text \"{}\"", text);
    return line;
}

// Draws nine numbers per action: one for the kind, two for each point, and one each for pick,
// frames, key and text.
MonkeyAction MonkeyPlan::Next() {
    int total = 0;
    for (const auto& [kind, weight] : Weights) total += weight;
    // The weights sum to 438, so this is from 0 to 437, and Quit comes about once in 438 actions.
    int drawn = Below(total);
    MonkeyAction action;
    // Walks the table and takes each weight off until the draw falls within one. A draw of 100 is
    // past Tap's 90, leaves 10, and 10 is below 60: Drag.
    for (const auto& [kind, weight] : Weights) {
        if (drawn < weight) {
            action.kind = kind;
            break;
        }
        drawn -= weight;
    }
    // Every action draws the same numbers, so that the kinds alone shape the stream.
    action.from = {Share(), Share()};
    action.to = {Share(), Share()};
    action.pick = Share();
    // From 1 to 40. Key and text are drawn here too, before the kind is looked at, though most
    // kinds drop them.
    const int frames = 1 + Below(40);
    const KeyCode key = Keys[size_t(Below(int(Keys.size())))];
    const char* text = Texts[size_t(Below(int(Texts.size())))];
    switch (action.kind) {
    // 1 to 8 frames: a drawn 40 gives 1, a drawn 7 gives 8.
    case Kind::Tap: action.frames = 1 + frames % 8; break;
    // 3 to 42 frames, so a drag has room to move between its two ends.
    case Kind::Drag: action.frames = 2 + frames; break;
    case Kind::Key:
        action.key = key;
        action.frames = frames;
        break;
    case Kind::Text: action.text = text; break;
    // Stretches the shares from 0 to 1 into turns from -3 up to 3, either way on both axes.
    case Kind::Wheel: action.to = action.to * 6.f - 3.f; break;
    case Kind::Pause:
    // 3 to 120 frames, in steps of three.
    case Kind::Wait: action.frames = frames * 3; break;
    // The other kinds last the default single frame and choose by `pick`, if at all.
    default: break;
    }
    return action;
}

uint64_t MonkeySeed(uint64_t runSeed, std::string_view monkey, int life) {
    uint64_t seed = Mixed(runSeed);
    // Mixing after every letter makes their order count. The cast keeps letters beyond ASCII the
    // same whether char is signed or not.
    for (const char letter : monkey) seed = Mixed(seed ^ uint8_t(letter));
    return Mixed(seed ^ uint64_t(life));
}

} // namespace Torvane
