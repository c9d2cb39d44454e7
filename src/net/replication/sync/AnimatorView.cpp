/*
 * Turns an animator's parameters into keyed items for the wire and applies such items to the
 * animator of a remote copy. GetRegularData encodes the present values, compares them with those
 * last sent and writes the differences, packing a few named floats into one shared item.
 * SetRegularData hands what arrives to Apply or ApplyCompact by the range of its key. Plain keys
 * are indexes, so both peers need the same parameters in the same order. Triggers reach the wire
 * through a cache, so CacheTriggers has to run before the write that is to carry them.
 */
#include "net/replication/sync/AnimatorView.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "net/replication/session/Room.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/serialization/PacketDictionary.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Torvane {

using NetworkBase::ProtocolError;

namespace {

// Shared by the views of a world, so one call switches receiving for them together; sending does
// not consult it.
struct ReceivedAnimatorValues : WorldSystem {
    bool applied = true;
};

} // namespace

REGISTER(AnimatorView);

void AnimatorView::OnValidate() { animator = FindComponent<Animator>(); }

void AnimatorView::WhenCreated() {
    OperationsHandlers::Room::OnSomeoneJoinTheRoom.Add(this, [this] { SendFullState(); });
}

// The handler holds a bare this, so it has to be gone before the view is.
void AnimatorView::WhenDestroyed() { OperationsHandlers::Room::OnSomeoneJoinTheRoom.RemoveAll(this); }

void AnimatorView::OnNetworkObjectInitialize() {
    ReadParameters();
    NetworkComponent::OnNetworkObjectInitialize();
}

void AnimatorView::ReadParameters() {
    // An equal count is taken as an unchanged list. A rebuild leaves lastSendedData empty, so the
    // next write finds a difference in each parameter and sends them all.
    if (parameters.size() == animator->Parameters().size()) return;
    parameters.clear();
    const std::span<const AnimatorParameter> all = animator->Parameters();
    parametersValues.assign(all.size(), {});
    for (const AnimatorParameter& description : all) {
        Parameter& parameter = parameters.emplace_back();
        parameter.valueIndex = size_t(std::ranges::find(all, description.hash, &AnimatorParameter::hash) - all.begin());
        const auto compact = std::ranges::find(RegularOptimizedParams, description.name);
        // The name alone is not enough: an Int called horizontal keeps its plain index, since the
        // shared item holds floats.
        if (description.kind == ParameterKind::Float && compact != RegularOptimizedParams.end())
            parameter.compactIndex = compact - RegularOptimizedParams.begin();
    }
    CheckForHashCollisions();
}

// A parameter whose hash finds another entry first is a duplicate. It is logged and nothing more:
// it keeps its own index on the wire, but Encode takes its number from that first entry.
void AnimatorView::CheckForHashCollisions() const {
    const std::span<const AnimatorParameter> all = animator->Parameters();
    for (const AnimatorParameter& parameter : all) {
        const AnimatorParameter& first = *std::ranges::find(all, parameter.hash, &AnimatorParameter::hash);
        if (&first != &parameter)
            Log::Error("AnimatorView.CheckForHashCollisions found error: {0} and {1} share same hash {2}", first.name,
                       parameter.name, parameter.hash);
    }
}

// Encode takes triggers from this cache and not from the animator's values, so one that is reset
// before the next write still goes out. A hash is noted once, however often this runs between two
// writes.
void AnimatorView::CacheTriggers() {
    for (const AnimatorParameter& description : animator->Parameters())
        if (description.kind == ParameterKind::Trigger && std::ranges::count(triggersCache, description.hash) == 0 &&
            animator->GetBool(description.hash))
            triggersCache.push_back(description.hash);
}

bool AnimatorView::GetRegularData(NetworkLib::PacketDictionaryWriter& writer) {
    ReadParameters();
    // An index has to stay below 128, where the compact keys begin; at most 127 parameters pass.
    if (parameters.size() >= CompactKey)
        throw ProtocolError("AnimatorView.GetRegularData. Too many animator.parameters: {0}", parameters.size());

    // The same items as a change would send, only more of them, so that every peer reads them as it always has.
    const bool everything = std::exchange(fullStateDue, false) || Time::Now() >= nextFullState;
    // A join restarts the period too, so the next periodic send comes two seconds after it.
    if (everything) nextFullState = Time::Now() + FullStatePeriod;
    unsigned mask = 0;
    // Slots that stay unset have size zero and add no bytes when the shared item is put together.
    std::array<Encoded, RegularOptimizedParams.size()> compact;
    const Animator& read = *animator;
    const std::span<const AnimatorParameter> descriptions = read.Parameters();
    const std::span<const double> values = read.ParameterValues();
    for (size_t i = 0; i < parameters.size(); ++i) {
        Parameter& parameter = parameters[i];
        const Encoded& value = parametersValues[i] = Encode(descriptions[i], parameter, values);
        // The exchange comes first so that the next tick compares with this one even after a full
        // send. A trigger that fired once is a change twice: true now, false in the next tick.
        if (std::exchange(parameter.lastSendedData, value) == value && !everything) continue;
        if (parameter.compactIndex) {
            compact[*parameter.compactIndex] = value;
            mask |= 1u << *parameter.compactIndex;
        } else {
            writer.Add(uint8_t(i), value.Bytes());
        }
    }

    std::array<uint8_t, compact.size() * CompactSize> optimizedParamsBytes;
    uint8_t* end = optimizedParamsBytes.data();
    for (const Encoded& value : compact) end = std::ranges::copy(value.Bytes(), end).out;
    // With horizontal (bit 0) and moveForward (bit 2) changed, the mask is 1 + 4 = 5, the key 128
    // + 5 = 133 and the item four bytes long, horizontal first.
    if (mask != 0) writer.Add(uint8_t(CompactKey + mask), {optimizedParamsBytes.data(), end});
    triggersCache.clear();
    return writer.Count() > 0;
}

// Not a pure read: a trigger's hash is taken out of the cache, so encoding it again in the same
// tick gives false.
AnimatorView::Encoded AnimatorView::Encode(const AnimatorParameter& description, const Parameter& parameter,
                                           std::span<const double> values) {
    const double present = values[parameter.valueIndex];
    switch (description.kind) {
    case ParameterKind::Int: return FastSerializer::WriteInt4(int(present));
    case ParameterKind::Bool: return FastSerializer::WriteBool(present != 0);
    case ParameterKind::Trigger: return FastSerializer::WriteBool(std::erase(triggersCache, description.hash) > 0);
    case ParameterKind::Float: break;
    }
    // A float that a clip drives goes out as a constant zero, which causes no traffic between full
    // states; ApplyFloat ignores it on arrival.
    const float value = description.drivenByClip ? 0 : float(present);
    if (parameter.compactIndex) return FastSerializer::WriteFloatAsFixed4f11(value);
    return FastSerializer::WriteFloat4(value);
}

void AnimatorView::SetAppliesReceivedValues(bool applies) { World::Get<ReceivedAnimatorValues>().applied = applies; }

void AnimatorView::SetRegularData(const NetworkLib::PacketDictionaryReader* reader) {
    if (!reader || !IsActiveAndEnabled() || !World::Get<ReceivedAnimatorValues>().applied) return;
    ReadParameters();
    for (const auto& [key, item, nested] : reader->Entries()) {
        if (key < CompactKey)
            Apply(key, item);
        else
            ApplyCompact(key - CompactKey, item);
    }
}

void AnimatorView::Apply(size_t index, std::span<const uint8_t> item) {
    if (index >= parameters.size()) throw ProtocolError("The animator of {0} has no parameter {1}", Name(), index);
    const AnimatorParameter& description = animator->Parameters()[index];
    const bool isFlag = description.kind == ParameterKind::Bool || description.kind == ParameterKind::Trigger;
    if (item.size() != (isFlag ? 1 : 4)) throw ProtocolError("{0} bytes are no {1}", item.size(), description.name);

    switch (description.kind) {
    case ParameterKind::Int: return animator->SetInt(description.hash, FastSerializer::ReadInt4(item));
    case ParameterKind::Bool: return animator->SetBool(description.hash, FastSerializer::ReadBool(item));
    case ParameterKind::Trigger:
        // False means that the trigger is not pending at the sender; it does not reset the local
        // one.
        if (FastSerializer::ReadBool(item)) animator->SetTrigger(description.hash);
        return;
    case ParameterKind::Float: return ApplyFloat(description, FastSerializer::ReadFloat4(item));
    }
}

void AnimatorView::ApplyCompact(unsigned mask, std::span<const uint8_t> item) {
    // Five names allow masks up to 31, and each set bit accounts for two bytes. An empty mask with
    // an empty item passes and changes nothing.
    if (mask >> RegularOptimizedParams.size() || item.size() != size_t(std::popcount(mask)) * CompactSize)
        throw ProtocolError("{0} bytes do not fit the compact parameters {1}", item.size(), mask);
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (!parameters[i].compactIndex) continue;
        const unsigned bit = 1u << *parameters[i].compactIndex;
        if (!(mask & bit)) continue;
        // Counts the set bits below this one. For mask 5, moveForward has the bit 4, one lower bit
        // is set, and its value starts at byte 2. A float that this animator lacks is skipped
        // without shifting the others.
        const size_t offset = size_t(std::popcount(mask & (bit - 1))) * CompactSize;
        ApplyFloat(animator->Parameters()[i], FastSerializer::ReadFloatAsFixed4f11(item.subspan(offset)));
    }
}

// Plain and compact floats both end here, so a NaN or an infinity from the wire does not get into
// the animator.
void AnimatorView::ApplyFloat(const AnimatorParameter& description, float value) {
    if (!description.drivenByClip && std::isfinite(value)) animator->SetFloat(description.hash, value);
}

} // namespace Torvane
