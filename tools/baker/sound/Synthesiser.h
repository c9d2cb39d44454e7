#pragma once

#include "baker/sound/SoundRecipe.h"
#include "engine/audio/Wav.h"

namespace Torvane {

// Renders one variant of a recipe, counted from 0, as mono. The same arguments always give the same samples.
Pcm Synthesise(const SoundRecipe& recipe, int variant);

} // namespace Torvane
