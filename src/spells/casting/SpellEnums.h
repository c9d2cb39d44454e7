#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

NAMED_ENUM(SpellStage, int, None, Ready, Preparing, Executing, Reloading);
NAMED_ENUM(SpellTaskEvent, uint8_t, OnStart, OnComplete, OnCancel, OnInterrupt);
NAMED_ENUM(SpellControlSignal, uint8_t, KeyDown, KeyHold, KeyUp);
// A spell's life events; the byte is what travels to the other peers.
NAMED_ENUM(SpellEvent, uint8_t, OnReady, OnStartPreparing, OnEndPreparing, OnStartExecuting, OnEndExecuting,
           OnStartReloading, OnEndReloading, OnCancelation, OnInterruption);

} // namespace Torvane
