/*
 * Checks tagged values for `Unpack`: each function throws on a bad value and otherwise returns the
 * very reference it was given, so that a check can be chained with the conversion behind it.
 */
#include "net/replication/values/NetData.h"

#include <cmath>

namespace Torvane::NetDataRules {

using NetworkBase::ProtocolError;

const TaggedValue& ExpectFinite(const TaggedValue& value) {
    if (value.Is<float>() && !std::isfinite(value.As<float>())) throw ProtocolError("expected a finite number");
    if (value.Is<TaggedList>())
        for (const TaggedValue& item : value.As<TaggedList>()) ExpectFinite(item);
    // Values are searched at any depth of lists and dictionaries; the keys are not looked at.
    if (value.Is<EventDictionary>())
        for (const EventDictionary::Entry& entry : value.As<EventDictionary>()) ExpectFinite(entry.value);
    return value;
}

const TaggedValue& ExpectInteger(const TaggedValue& value) {
    // Width is left open here. Whether the number fits the wanted type is settled by the `To` that
    // follows in `Unpack`.
    if (value.Is<int32_t>() || value.Is<uint8_t>() || value.Is<int16_t>() || value.Is<uint32_t>() ||
        value.Is<int64_t>() || value.Is<uint64_t>())
        return value;
    throw ProtocolError("expected an integer");
}

const TaggedValue& ExpectLength(const TaggedValue& value, size_t length) {
    const size_t given = value.As<TaggedList>().size();
    if (given != length) throw ProtocolError("expected {0} items, got {1}", length, given);
    return value;
}

} // namespace Torvane::NetDataRules
