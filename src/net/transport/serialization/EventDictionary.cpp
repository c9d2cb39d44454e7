/*
 * Implements a dictionary of byte keys as a list of entries in insertion order, searched from the
 * front. Add refuses a key that exists and Set replaces its value, so no key occurs twice, which
 * lookup and comparison rely on.
 */
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/serialization/TaggedValue.h"

#include <algorithm>
#include <ostream>

namespace Torvane::NetworkBase {

EventDictionary::EventDictionary(std::initializer_list<Entry> initial) {
    entries.reserve(initial.size());
    // Goes through Add, so a key listed twice throws.
    for (const Entry& entry : initial) Add(entry.key, entry.value);
}

void EventDictionary::Add(ByteKey key, TaggedValue value) {
    if (ContainsKey(key)) throw ProtocolError("Key {0} is already in the dictionary", key.value);
    entries.push_back({key, std::move(value)});
}

void EventDictionary::Set(ByteKey key, TaggedValue value) {
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    if (entry == entries.end())
        entries.push_back({key, std::move(value)});
    else
        entry->value = std::move(value);
}

void EventDictionary::Merge(const EventDictionary& other) {
    // On a shared key the other dictionary's value wins but the entry keeps its place; new keys go
    // to the end.
    for (const auto& [key, value] : other) Set(key, value);
}

bool EventDictionary::Remove(ByteKey key) {
    return std::erase_if(entries, [key](const Entry& entry) { return entry.key == key; }) > 0;
}

const TaggedValue* EventDictionary::Find(ByteKey key) const {
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    // Points into the entries, so do not hold it across a change to the dictionary.
    return entry == entries.end() ? nullptr : &entry->value;
}

const TaggedValue& EventDictionary::operator[](ByteKey key) const {
    // A missing key throws and is never inserted, unlike with std::map.
    if (const TaggedValue* value = Find(key)) return *value;
    throw ProtocolError("Key {0} is not in the dictionary", key.value);
}

std::string EventDictionary::ToString() const {
    std::string text;
    for (const auto& [key, value] : entries)
        text += fmt::format("{0}{1}: {2}", text.empty() ? "" : ", ", key.value, value.ToString());
    return "{" + text + "}";
}

bool EventDictionary::operator==(const EventDictionary& other) const {
    // Order does not matter: with equal counts and unique keys, finding each entry in the other is
    // enough.
    return Count() == other.Count() && std::ranges::all_of(entries, [&](const Entry& entry) {
               const TaggedValue* value = other.Find(entry.key);
               return value && *value == entry.value;
           });
}

std::ostream& operator<<(std::ostream& stream, const EventDictionary& dictionary) {
    return stream << dictionary.ToString();
}

} // namespace Torvane::NetworkBase
