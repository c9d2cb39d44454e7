#pragma once

#include "engine/render/gl/Gl.h"

namespace Torvane {

// Seamless noise for shaders, in four independent channels: red is billowy and coarse, alpha the finest.
GlTexture MakeNoiseTexture();

} // namespace Torvane
