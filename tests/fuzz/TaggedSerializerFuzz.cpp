// Reads any bytes as a tagged value; what it reads must write back to bytes that read back the same, bit for bit
// (not by value: a NaN equals nothing).
#include "fuzz/FuzzInput.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/serialization/SimpleSerializer.h"

#include <cstdlib>

using namespace Torvane::NetworkBase;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvane::Fuzzing::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Torvane::TaggedValue value;
    try {
        value = SimpleSerializer::Deserialize({data, size});
    } catch (const ProtocolError&) {
        return 0;
    }
    const std::vector<uint8_t> written = SimpleSerializer::Serialize(value);
    const Torvane::TaggedValue again = SimpleSerializer::Deserialize(written);
    if (SimpleSerializer::Serialize(again) != written) abort();
    (void)value.ToString();
    return 0;
}
