/*
 * Joins one random word from each of two fixed lists. The 21 first words and 23 second words make
 * 483 names, so repeats are to be expected and a name cannot serve as an identifier.
 */
#include "foundation/NameGenerator.h"

#include "foundation/helpers/Collections.h"

#include <string_view>

namespace Torvane {

std::string NameGenerator::GenerateName() {
    static constexpr std::string_view FirstWords[] = {
        "Swift", "Quiet",  "Brave",  "Lucky",  "Sly",  "Gentle", "Grim",   "Merry",  "Stormy", "Frosty", "Sunny",
        "Rusty", "Silver", "Golden", "Shadow", "Iron", "Misty",  "Clever", "Mighty", "Sleepy", "Fierce"};
    static constexpr std::string_view SecondWords[] = {
        "Fox",  "Owl",  "Raven", "Wolf", "Badger", "Otter", "Heron", "Lynx", "Stag",  "Falcon", "Toad", "Beetle",
        "Moth", "Pike", "Boar",  "Hare", "Viper",  "Bear",  "Newt",  "Wren", "Bison", "Gecko",  "Mole"};
    // Copied into a string because the list holds views, which cannot be appended to.
    std::string name(GetRandom(FirstWords));
    return name.append(" ").append(GetRandom(SecondWords));
}

} // namespace Torvane
