#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "net/replication/objects/NetworkComponent.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Torvane {

class Animator;

// Replicates the parameters of the animator beside it. Each goes out in the tick in which it has changed, and all of
// them when somebody joins the room and every few seconds, so that a copy that was hooked up late, or missed a
// tick, learns the flags as they stand. Disabled, as it is on a dedicated instance, it still sends but applies
// nothing.
class AnimatorView : public NetworkComponent {
public:
    static constexpr float FullStatePeriod = 2;

    // The floats that change all the time share one item of two bytes each.
    static constexpr std::array<std::string_view, 5> RegularOptimizedParams{"horizontal", "vertical", "moveForward",
                                                                            "moveSide", "acceleration"};

    void OnValidate() override;
    bool GetRegularData(NetworkLib::PacketDictionaryWriter& writer) override;
    void SetRegularData(const NetworkLib::PacketDictionaryReader* reader) override;
    void OnNetworkObjectInitialize() override;

    // Notes the triggers that are set now, so that the next tick sends them.
    void CacheTriggers();
    // Has the next tick send every parameter.
    void SendFullState() { fullStateDue = true; }

    // A dedicated instance shows no animation, so it applies nothing that it receives; it still sends its own bots'.
    static void SetAppliesReceivedValues(bool applies);

private:
    // Keys below this are places in the parameter list; the others are this plus a mask of compact floats.
    static constexpr uint8_t CompactKey = 128;
    static constexpr size_t CompactSize = 2;

    struct Encoded {
        std::array<uint8_t, 4> bytes{};
        size_t size = 0;

        Encoded() = default;
        template <size_t Size> Encoded(const std::array<uint8_t, Size>& coded) : size(Size) {
            std::ranges::copy(coded, bytes.begin());
        }
        std::span<const uint8_t> Bytes() const { return {bytes.data(), size}; }
        bool operator==(const Encoded&) const = default;
    };

    struct Parameter {
        std::optional<size_t> compactIndex;
        // Where its value lies: at the first parameter of its hash, which a look-up by name finds.
        size_t valueIndex = 0;
        Encoded lastSendedData;
    };

    void WhenCreated() override;
    void WhenDestroyed() override;
    void ReadParameters();
    void CheckForHashCollisions() const;
    Encoded Encode(const AnimatorParameter& description, const Parameter& parameter, std::span<const double> values);
    void Apply(size_t index, std::span<const uint8_t> item);
    void ApplyCompact(unsigned mask, std::span<const uint8_t> item);
    void ApplyFloat(const AnimatorParameter& description, float value);

    Ref<Animator> animator;
    std::vector<Parameter> parameters;
    // Each parameter's present encoding, reused every tick.
    std::vector<Encoded> parametersValues;
    // The hashes of the triggers seen set since the last write.
    std::vector<int32_t> triggersCache;
    bool fullStateDue = false;
    float nextFullState = 0;
};

} // namespace Torvane
