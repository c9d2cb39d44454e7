// Reads any text as the remote settings document, as a fetch that has arrived. The tunable values then load from it,
// and every key that it holds answers in each of its types. A document that is taken stays readable: kept as the
// local cache, it loads again to the same values.
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "foundation/PreferenceKeys.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "foundation/tuning/RemoteSettingsDescriptor.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "fuzz/FuzzInput.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Torvane;

namespace {

std::unique_ptr<World> world;

// Values of every kind, under groups and keys that a document may well name.
struct Tunables {
    RemoteSettableFloat speed{"fuzz", "speed", 5};
    RemoteSettableInt count{"fuzz", "count", 3};
    RemoteSettableBool flag{"fuzz", "flag", true};
    RemoteSettableString text{"fuzz", "text", "text"};
    RemoteSettableModifiableFloat scaled{"fuzz", "scaled", 2};
    RemoteSettableFloat grouped{"preset_debug", "speed", 5};
};

struct Reading {
    float speed, scaled, grouped;
    int count;
    bool flag;
    std::string text;

    bool operator==(const Reading&) const = default;
};

Reading Read(const Tunables& tunables) {
    return {tunables.speed,   tunables.scaled.modifiableValue.defaultValue,
            tunables.grouped, tunables.count,
            tunables.flag,    tunables.text};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::SilenceLogs();
    Log::SetConsoleLevel(LogLevel::Error);
    world = std::make_unique<World>();
    Preferences::KeepInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Preferences::Clear();
    Tunables tunables;
    RemoteSettingsLinker::OnRemoteSettingsLoaded(text);
    const Reading loaded = Read(tunables);
    if (std::isnan(loaded.speed) || std::isnan(loaded.grouped) || std::isnan(loaded.scaled)) abort();

    try {
        const auto document = JsonSerializer::Deserialize<RemoteSettingsDescriptorList>(text);
        if (document)
            for (const RemoteSettingsDescriptor& group : document->descriptors)
                for (const RemoteSettingsField& field : group.data) {
                    (void)RemoteSettingsLinker::GetString(group.name, field.name, "");
                    (void)RemoteSettingsLinker::GetInt(group.name, field.name, 0);
                    (void)RemoteSettingsLinker::GetBool(group.name, field.name, false);
                    (void)RemoteSettingsLinker::GetFloat(group.name, field.name, 0);
                    (void)field.ToString();
                }
    } catch (const DataError&) {
    }

    // What was kept loads again as it did.
    if (Preferences::Has(PreferenceKeys::RemoteSettings)) {
        RemoteSettingsLinker::OnRemoteSettingsLoadFailed({});
        if (!(Read(tunables) == loaded)) abort();
    }
    return 0;
}
