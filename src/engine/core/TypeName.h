#pragma once

#include <string>
#include <typeinfo>

namespace Torvane {

// A class's name as the source spells it, without the game's namespace.
std::string TypeName(const std::type_info& type);

} // namespace Torvane
