#pragma once

#include <string>

namespace Torvane {

struct Model;

// The bytes of a binary glTF file, laid out as the engine's importer expects.
std::string EncodeGltf(const Model& model);

} // namespace Torvane
