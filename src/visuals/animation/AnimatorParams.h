#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Enum.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

// The names of the parameters that code writes to a mage's animator.
namespace AnimatorParams {

inline constexpr std::string_view SpellCastSpeedE = "spellCastSpeedE", SpellCastSpeedP = "spellCastSpeedP",
                                  CastExecution = "castE", CastPreparation = "castP", EffectId = "effectId",
                                  SpellId = "spellId", ActionId = "actionId", Run = "run", Dead = "dead",
                                  IsGround = "isGround", MouseX = "mouseX", Horizontal = "horizontal",
                                  Vertical = "vertical", MoveForward = "moveForward", MoveSide = "moveSide",
                                  FatalityCast = "trigger fatality cast", Crawling = "crawling", Velocity = "velocity",
                                  Fatality = "fatality", FatalityType = "fatalityType", Idle = "idle",
                                  IdleSwap = "idleSwap", Interrupt = "interrupt", Levitate = "levitate",
                                  Acceleration = "acceleration", Walk = "walk";

// The layers of the graph, by index.
enum Layers : int { Base = 0, Up = 1, Bottom = 2, FallLayer = 3, FullBody = 4 };

// The five floats that the animator view sends in its compact form, by the bit that marks each.
int RegularOptimizedIndex(std::string_view name);

} // namespace AnimatorParams

// The triggers that travel between peers, as their ids.
NAMED_ENUM(Triggers, uint8_t, DoubleJump, StopCast, Action, Jump, EffectAction, FirstFallStart, FirstFallEnd,
           StopEffect);

// What "actionId" says.
NAMED_ENUM(Actions, int, Hit = -500, FirstFall = -100, EndFirstFall = -200, Collect = 200, OpenChest = 455,
           FinishOpenChest = 456, OpenChestNow = 457, CancelChestOpen = 458);

// The animator trigger of each replicated trigger id.
class AnimatorLibrary : public Asset {
public:
    struct ParameterPreset {
        Triggers triggerId = Triggers::DoubleJump;
        std::string triggerName;

        void Describe(Fields& f);
        Triggers TriggerId() const { return triggerId; }
        const std::string& TriggerName() const { return triggerName; }
    };

    std::vector<ParameterPreset> animatorParameterPresets;

    void Describe(Fields& f) override;
    void Init();
    // The name listed for Action for an id that has none.
    const std::string& GetParameterById(Triggers id) const;

private:
    std::map<Triggers, std::string> animatorParameterDictionary;
};

} // namespace Torvane
