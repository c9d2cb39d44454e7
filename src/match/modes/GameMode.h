#pragma once

#include "engine/scene/Component.h"
#include "foundation/ids/GameModeType.h"

namespace Torvane {

// The match object of one room. What a mode does in play is decided by the components beside it.
class GameMode : public Component {
public:
    virtual GameModeType Type() const = 0;
};

class DebugGameMode : public GameMode {
public:
    GameModeType Type() const override { return GameModeType::Debug; }
};

} // namespace Torvane
