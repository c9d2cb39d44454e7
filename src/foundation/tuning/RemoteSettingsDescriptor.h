#pragma once

#include "engine/core/Data.h"
#include "engine/core/OrderedMap.h"
#include "foundation/JsonSerializer.h"

#include <string>
#include <utility>
#include <vector>

namespace Torvane {

// One key of the remote settings, with its value as the document gave it.
struct RemoteSettingsField {
    std::string name;
    Data value;

    std::string ToString() const;
};

// One group of the remote settings.
class RemoteSettingsDescriptor final : public ISerializationCallbacks {
public:
    std::string name;
    // The stored form, and the look-up made from it.
    std::vector<RemoteSettingsField> data;
    OrderedMap<std::string, RemoteSettingsField> fields;

    explicit RemoteSettingsDescriptor(std::string name = {}, std::vector<RemoteSettingsField> data = {})
        : name(std::move(name)), data(std::move(data)) {}

    // Of equal keys the first counts.
    void CacheFields();
    const RemoteSettingsField* GetField(const std::string& fieldName) const { return fields.Find(fieldName); }

    // A missing key gives the default. A value that does not convert logs an error and gives false or 0.
    std::string GetString(const std::string& fieldName, const std::string& defaultValue) const;
    bool GetBool(const std::string& fieldName, bool defaultValue) const;
    int GetInt(const std::string& fieldName, int defaultValue) const;
    float GetFloat(const std::string& fieldName, float defaultValue) const;

    std::string ToString() const;

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override { CacheFields(); }
    Data ToData() const;
    static RemoteSettingsDescriptor FromData(const Data& record);

private:
    template <class T> T Convert(const std::string& fieldName, T defaultValue, T (*convert)(const Data&)) const;
};

// A whole settings document: [{"name": GROUP, "data": [{"name": KEY, "value": VALUE}, ...]}, ...].
struct RemoteSettingsDescriptorList final : ISerializationCallbacks {
    std::vector<RemoteSettingsDescriptor> descriptors;

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    Data ToData() const;
    static RemoteSettingsDescriptorList FromData(const Data& document);
};

} // namespace Torvane
