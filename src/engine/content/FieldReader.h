// For reading an asset whose written form differs from its members. Neither of these takes part in copying.
#pragma once

#include "engine/content/Fields.h"

#include <functional>

namespace Torvane {

// Hands the field to a function, if the field is there.
inline void ReadWith(Fields& f, const char* name, std::function<void(const FieldSource&)> read) {
    struct Reader {
        std::function<void(const FieldSource&)> read;

        void ReadField(const FieldSource& source) const {
            if (!source.IsAbsent()) read(source);
        }
    } reader{std::move(read)};
    f(name, reader);
}

// Reads a record whose fields the function names; any other key is an error.
inline void ReadRecord(const FieldSource& source, std::function<void(Fields&)> describe) {
    struct Record {
        std::function<void(Fields&)> Describe;
    } record{std::move(describe)};
    Fields::Read(record, source);
}

} // namespace Torvane
