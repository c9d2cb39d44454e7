#include "engine/core/Enum.h"

#include <algorithm>
#include <sstream>

namespace Torvane {

EnumTable::EnumTable(std::string_view declaration) {
    std::string text(declaration);
    std::erase(text, ' ');
    std::istringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');) {
        const size_t equals = item.find('=');
        const int64_t next = entries.empty() ? 0 : entries.back().value + 1;
        entries.push_back({item.substr(0, equals), equals == item.npos ? next : Evaluate(item.substr(equals + 1))});
    }
}

const EnumTable::Entry* EnumTable::Find(std::string_view name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? nullptr : &*found;
}

const EnumTable::Entry* EnumTable::Find(int64_t value) const {
    const auto found = std::ranges::find(entries, value, &Entry::value);
    return found == entries.end() ? nullptr : &*found;
}

int64_t EnumTable::Evaluate(std::string_view expression) const {
    if (const size_t at = expression.find('|'); at != expression.npos)
        return Evaluate(expression.substr(0, at)) | Evaluate(expression.substr(at + 1));
    if (const size_t at = expression.find("<<"); at != expression.npos)
        return Evaluate(expression.substr(0, at)) << Evaluate(expression.substr(at + 2));
    const Entry* earlier = Find(expression);
    return earlier ? earlier->value : std::stoll(std::string(expression), nullptr, 0);
}

} // namespace Torvane
