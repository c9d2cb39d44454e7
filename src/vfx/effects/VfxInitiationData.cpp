/*
 * Works out where an effect is to stand and which parameters it gets, and turns that record into a
 * list for the network and back. CreateConfiguration resolves a preset and the caller's values
 * into one VfxInitiationData, first the placement, then the parameter filter. ToNetData writes
 * null in place of default values and FromNetData puts the defaults back, so the two must agree on
 * item order, flag order and defaults.
 */
#include "vfx/effects/VfxInitiationData.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "net/replication/values/DataHelper.h"
#include "net/replication/values/NetData.h"
#include "net/transport/protocol/ProtocolError.h"
#include "vfx/effects/VfxManager.h"

namespace Torvane {

namespace {

constexpr size_t NetDataItems = 7;

// Compares the squared distance, so the tolerance of 0.0001 means a distance below 0.01: an offset
// of 0.005 gives 0.000025 and is near, one of 0.02 gives 0.0004 and is not.
bool IsNear(Vector3 value, Vector3 standard) {
    return SqrMagnitude(value - standard) < VfxInitiationData::VectorEqualityTolerance;
}

// A value this close to the standard is received as exactly the standard. The standard given here
// must be the one that FromNetData passes to VectorOr for the same item.
TaggedValue VectorOrNull(Vector3 value, Vector3 standard) {
    return IsNear(value, standard) ? TaggedValue() : DataHelper::ToArray(value);
}

Vector3 VectorOr(const TaggedValue& item, Vector3 standard) { return item.IsNull() ? standard : Unpack<Vector3>(item); }

} // namespace

VfxParameters VfxParameterExtensions::ToDictionary(std::span<const VfxParameter> vfxParameters) {
    VfxParameters parameters;
    for (const VfxParameter& parameter : vfxParameters)
        if (!parameters.try_emplace(parameter.type, parameter.value).second)
            Log::Error("Duplicate parameter of type {0} founded! Ignore dublicate!", EnumName(parameter.type));
    return parameters;
}

VfxInitiationData VfxInitiationData::CreateConfiguration(const VfxPreset& vfxPreset, Vector3 position,
                                                         Quaternion rotation, Vector3 scale, ISnapable* parent,
                                                         std::span<const VfxParameter> vfxParameters) {
    // All the caller's parameters go in at first; ConfigTransferedParameters then removes those
    // that the preset does not read.
    VfxInitiationData data(vfxPreset.isNetwork, VfxParameterExtensions::ToDictionary(vfxParameters));
    data.isDependentLifetime = vfxPreset.isDependentLifetime;
    ConfigTransformParameters(vfxPreset, position, rotation, scale, parent, data);
    ConfigTransferedParameters(vfxPreset, data);
    return data;
}

void VfxInitiationData::ConfigTransformParameters(const VfxPreset& preset, Vector3 position, Quaternion rotation,
                                                  Vector3 scale, ISnapable* parent, VfxInitiationData& data) {
    if (!parent) {
        // -1 stands for no parent: ToNetData sends it as null, and TryFindVfxParent looks nothing
        // up for it.
        data.parentNetId = -1;
        data.parentSnapPoint = SnapPointType::None;
        data.setParent = false;
        data.position = position + preset.positionOffset;
        data.rotation = EulerAngles(rotation) + preset.rotationOffset;
        // Scale offsets are added, not multiplied: scale 1 with offset 0.5 gives 1.5, and a zero
        // offset changes nothing.
        data.scale = scale + preset.scaleOffset;
        return;
    }
    data.parentNetId = parent->SnapableNetId();
    data.parentSnapPoint = preset.parentSnapPoint;
    data.setParent = preset.setParent;
    // An attached effect stores the bare offsets and ignores the caller's position, rotation and
    // scale. HandleSpawnVfx applies them below the snap point, where the scale is still to be
    // added to the parent's.
    if (preset.setParent) {
        data.position = preset.positionOffset;
        data.rotation = preset.rotationOffset;
        data.scale = preset.scaleOffset;
        return;
    }
    // With a parent but no attachment, the values are resolved here, so later movement of the snap
    // point does not change them.
    const Ref<Transform> point = parent->GetSpanPointTransform(preset.parentSnapPoint);
    // With useParentPosition the offset is taken in the snap point's own space; otherwise it is
    // added along the world axes to the caller's position.
    data.position = preset.useParentPosition
                        ? point->Position() + (point->TransformPoint(preset.positionOffset) - point->Position())
                        : position + preset.positionOffset;
    data.rotation = (preset.useParentRotation ? point->EulerAngles() : EulerAngles(rotation)) + preset.rotationOffset;
    data.scale = (preset.useParentScale ? point->LocalScale() : scale) + preset.scaleOffset;
}

void VfxInitiationData::ConfigTransferedParameters(const VfxPreset& preset, VfxInitiationData& data) {
    // The keys are copied out first, so that nothing is erased from the map while it is being
    // iterated.
    std::vector<VfxParameterType> keys;
    for (const auto& [key, value] : data.parameters) keys.push_back(key);
    // The preset's flags work as a mask: with only Lifetime (1) set, Radius gives 1 & 2 = 0 and is
    // erased, while a mask of 3 keeps both.
    for (VfxParameterType key : keys)
        if (!Reads(preset.parametersToRead, key)) data.parameters.erase(key);
}

// The first bool goes into the lowest bit, so true, false, true gives 1 + 4 = 5. Those after the
// eighth are ignored.
uint8_t VfxInitiationData::SerializeBools(std::span<const bool> bools) {
    uint8_t bits = 0;
    for (size_t i = 0; i < bools.size() && i < 8; ++i) bits |= uint8_t(bools[i] ? 1 << i : 0);
    return bits;
}

std::array<bool, 8> VfxInitiationData::DeserializeBools(uint8_t bitsValue) {
    std::array<bool, 8> bools{};
    for (size_t i = 0; i < 8; ++i) bools[i] = (bitsValue >> i) & 1;
    return bools;
}

// Keys and values travel as two parallel lists, matched by index. Each key is narrowed to a byte,
// so a new parameter type must have a value that fits in one.
TaggedValue VfxInitiationData::SerializeParameters(const VfxParameters& parameters) {
    TaggedList keys, values;
    for (const auto& [key, value] : parameters) {
        keys.push_back(uint8_t(key));
        values.push_back(value);
    }
    return TaggedList{keys, values};
}

VfxParameters VfxInitiationData::DeserializeParameters(const TaggedValue& data) {
    const auto [keys, values] = UnpackList<TaggedList, TaggedList>(data.As<TaggedList>());
    // The loop below indexes both lists by the count of keys, so unequal lengths must be refused
    // first.
    if (keys.size() != values.size())
        throw NetworkBase::ProtocolError("{0} parameter keys for {1} values", keys.size(), values.size());
    VfxParameters parameters;
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto type = Unpack<VfxParameterType>(keys[i]);
        if (!IsDefined(type)) throw NetworkBase::ProtocolError("no parameter is of type {0}", int(type));
        // A null value keeps its key, so the parameter still counts as present and reading it
        // gives the warning. If a key comes twice, the first one stays.
        const auto value = Unpack<std::optional<float>>(values[i]);
        parameters.try_emplace(type, value ? TaggedValue(*value) : TaggedValue());
    }
    return parameters;
}

VfxInitiationNetData VfxInitiationData::ToNetData() const {
    // The order fixes the bits: FromNetData reads isNetwork from bit 0, setParent from bit 1 and
    // isDependentLifetime from bit 2.
    const bool flags[] = {isNetwork, setParent, isDependentLifetime};
    return TaggedList{SerializeParameters(parameters),
                      parentNetId == -1 ? TaggedValue() : TaggedValue(parentNetId),
                      parentSnapPoint == SnapPointType::None ? TaggedValue() : TaggedValue(parentSnapPoint),
                      SerializeBools(flags),
                      VectorOrNull(position, {}),
                      VectorOrNull(rotation, {}),
                      VectorOrNull(scale, Vector3(1))};
}

VfxInitiationData VfxInitiationData::FromNetData(const VfxInitiationNetData& data) {
    const TaggedList& items = NetDataRules::ExpectLength(data, NetDataItems).As<TaggedList>();
    const std::array<bool, 8> flags = DeserializeBools(Unpack<uint8_t>(items[3]));
    VfxInitiationData read(flags[0], DeserializeParameters(NetDataRules::ExpectLength(items[0], 2)));
    read.setParent = flags[1];
    read.isDependentLifetime = flags[2];
    read.parentNetId = items[1].IsNull() ? -1 : Unpack<int>(items[1]);
    if (!items[2].IsNull()) {
        read.parentSnapPoint = Unpack<SnapPointType>(items[2]);
        if (!IsDefined(read.parentSnapPoint))
            throw NetworkBase::ProtocolError("no snap point is of type {0}", int(read.parentSnapPoint));
    }
    read.position = VectorOr(items[4], {});
    read.rotation = VectorOr(items[5], {});
    // The default is one, even for attached effects whose scale is an offset. A zero offset is not
    // near one, so ToNetData sends it explicitly and it is not mistaken for the default.
    read.scale = VectorOr(items[6], Vector3(1));
    return read;
}

// The key is expected to be present. One that the caller never gave or the preset's mask removed
// is not, which HasInitiationPatameter tells beforehand.
TaggedValue VfxInitiationData::GetInitiationPatameter(VfxParameterType key) const {
    const TaggedValue& value = parameters.at(key);
    if (value.IsNull()) Log::Warning("Value of [{0}] parameter is null!", EnumName(key));
    return value;
}

float VfxInitiationData::GetInitiationFloat(VfxParameterType key) const {
    return GetInitiationPatameter(key).To<float>();
}

} // namespace Torvane
