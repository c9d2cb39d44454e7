#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace Torvane {

class Object;

// This peer's own part of a match begins once its player has spawned or, on a dedicated instance, which has no
// player of its own, once the game mode has. What a map object shows or hands out waits for that, so that it starts
// from the match that this peer has joined and not from the scene as it was loaded.
class MatchBeginning {
public:
    // Calls `begin` once: at once where the match has already begun here, else at its beginning. A wait that is
    // still open is dropped first, and nothing waits outside a battle scene.
    void Await(Object& owner, std::function<void()> begin);
    // Drops the wait, if it is still open; the owner's destruction does as much.
    void Stop();

private:
    Subscription wait = Subscription::None;
    bool onGameMode = false;
};

} // namespace Torvane
