#pragma once

#include "engine/maths/Vector.h"
#include "vfx/effects/VfxParameter.h"
#include "visuals/skins/SnapPointType.h"

#include <array>
#include <optional>
#include <span>

namespace Torvane {

struct VfxPreset;

// The record's form on the wire: a list of seven items.
using VfxInitiationNetData = TaggedValue;

// Everything an effect needs to know before it exists: whether it is replicated, where it belongs and stands, and
// its parameters. Between peers it travels in a compact form that leaves out default values.
class VfxInitiationData {
public:
    static constexpr float VectorEqualityTolerance = 0.0001f;

    bool isNetwork = false;
    int parentNetId = -1;
    bool setParent = false;
    SnapPointType parentSnapPoint = SnapPointType::None;
    // World values, or local ones below the parent when `setParent`; the rotation is in Euler degrees.
    Vector3 position, rotation, scale;
    bool isDependentLifetime = false;
    VfxParameters parameters;

    VfxInitiationData() = default;
    VfxInitiationData(bool isNetwork, VfxParameters parameters)
        : isNetwork(isNetwork), parameters(std::move(parameters)) {}

    static VfxInitiationData CreateConfiguration(const VfxPreset& vfxPreset, Vector3 position, Quaternion rotation,
                                                 Vector3 scale, ISnapable* parent,
                                                 std::span<const VfxParameter> vfxParameters);
    static void ConfigTransformParameters(const VfxPreset& vfxPreset, Vector3 position, Quaternion rotation,
                                          Vector3 scale, ISnapable* parent, VfxInitiationData& vfxInitiationData);
    static void ConfigTransferedParameters(const VfxPreset& vfxPreset, VfxInitiationData& vfxInitiationData);

    // Seven items: the parameters, the parent's id, its snap point, the flags, position, rotation and scale.
    VfxInitiationNetData ToNetData() const;
    // Throws a ProtocolError for anything but that form, before anything is made of it.
    static VfxInitiationData FromNetData(const VfxInitiationNetData& data);

    static uint8_t SerializeBools(std::span<const bool> bools);
    static std::array<bool, 8> DeserializeBools(uint8_t bitsValue);
    static TaggedValue SerializeParameters(const VfxParameters& parameters);
    static VfxParameters DeserializeParameters(const TaggedValue& data);

    bool HasInitiationPatameter(VfxParameterType key) const { return parameters.contains(key); }
    // Warns when the value is null.
    TaggedValue GetInitiationPatameter(VfxParameterType key) const;
    float GetInitiationFloat(VfxParameterType key) const;
};

} // namespace Torvane
