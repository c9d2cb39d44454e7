#pragma once

#include <string>

namespace Torvane::NameGenerator {

// A nickname of two words, such as "Sly Heron".
std::string GenerateName();

} // namespace Torvane::NameGenerator
