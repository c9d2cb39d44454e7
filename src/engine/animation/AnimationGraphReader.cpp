#include "engine/animation/AnimationGraph.h"
#include "engine/content/FieldReader.h"

#include <algorithm>
#include <charconv>

namespace Torvane {
namespace {

// Fills a graph from its written form, turning every name into an index.
class GraphReader {
public:
    explicit GraphReader(AnimationGraph& graph) : graph(graph) {}

    // Each is a kind, or a kind and a starting value.
    void ReadParameters(const FieldSource& source) {
        for (const Data::Member& member : source.Members()) {
            const FieldSource field = source.Member(member.key);
            AnimatorParameter parameter{member.key, ParameterKey(member.key).hash};
            if (field.Value().IsList() && field.ItemCount() == 2) {
                ReadField(parameter.kind, field.Item(0));
                const FieldSource initial = field.Item(1);
                parameter.initial = parameter.kind == ParameterKind::Bool ? initial.Bool() : initial.Number();
            } else {
                ReadField(parameter.kind, field);
            }
            graph.parameters.push_back(std::move(parameter));
        }
    }

    void ReadLayer(const FieldSource& source) {
        layer = &graph.layers.emplace_back();
        ReadRecord(source, [&](Fields& f) {
            f("name", layer->name);
            f("weight", layer->weight);
            f("mask", layer->mask);
            f("except", layer->except);
            f("ikPass", layer->ikPass);
            ReadWith(f, "states", [&](const FieldSource& states) { ReadStates(states); });
            ReadWith(f, "fromAny", [&](const FieldSource& list) { layer->fromAny = ReadTransitions(list); });
        });
        if (layer->states.empty()) source.Fail("a layer needs a state");
        layer->fromAnyNeedTriggers = !layer->fromAny.empty();
        for (const AnimationTransition& transition : layer->fromAny) {
            if (!transition.neededTrigger)
                layer->fromAnyNeedTriggers = false;
            else if (!std::ranges::count(layer->fromAnyTriggers, *transition.neededTrigger))
                layer->fromAnyTriggers.push_back(*transition.neededTrigger);
        }
    }

private:
    void ReadStates(const FieldSource& source) {
        for (const Data::Member& member : source.Members()) layer->states.push_back({member.key});
        for (AnimationState& state : layer->states) ReadState(source.Member(state.name), state);
    }

    void ReadState(const FieldSource& source, AnimationState& state) {
        ReadRecord(source, [&](Fields& f) {
            ReadWith(f, "clip", [&](const FieldSource& clip) { state.motions.push_back(ReadMotion(clip)); });
            ReadWith(f, "blend", [&](const FieldSource& blend) { ReadBlend(blend, state); });
            f("speed", state.speed);
            ReadParameterName(f, "speedFrom", state.speedParameter);
            f("behaviours", state.behaviours);
            ReadWith(f, "transitions", [&](const FieldSource& list) { state.transitions = ReadTransitions(list); });
        });
    }

    void ReadBlend(const FieldSource& source, AnimationState& state) {
        if (!state.motions.empty()) source.Fail("a state has a clip or a blend, not both");
        ReadRecord(source, [&](Fields& f) {
            ReadParameterName(f, "x", state.blendX);
            ReadParameterName(f, "y", state.blendY);
            ReadWith(f, "clips", [&](const FieldSource& list) {
                for (size_t i = 0; i < list.ItemCount(); ++i) ReadBlendPoint(list.Item(i), state);
            });
        });
    }

    void ReadBlendPoint(const FieldSource& source, AnimationState& state) {
        if (source.ItemCount() != (state.blendY ? 3 : 2))
            source.Fail(state.blendY ? "expected [clip, x, y]" : "expected [clip, x]");
        AnimationMotion motion = ReadMotion(source.Item(0));
        motion.at = Vector2(source.Item(1).Number(), state.blendY ? source.Item(2).Number() : 0);
        if (std::ranges::count(state.motions, motion.at, &AnimationMotion::at)) source.Fail("this point is taken");
        state.motions.push_back(std::move(motion));
    }

    AnimationMotion ReadMotion(const FieldSource& source) {
        AnimationMotion motion;
        ReadField(motion.clip, source);
        if (!motion.clip) source.Fail("expected a clip");
        for (const MotionClip::Track& track : motion.clip->Tracks()) {
            AnimationChannel channel{track.target, track.property};
            if (!track.property) {
                channel.parameter = ParameterNamed(track.target, source);
                graph.parameters[channel.parameter].drivenByClip = true;
            }
            motion.channels.push_back(std::ranges::find(graph.channels, channel) - graph.channels.begin());
            if (motion.channels.back() == graph.channels.size()) graph.channels.push_back(channel);
        }
        return motion;
    }

    std::vector<AnimationTransition> ReadTransitions(const FieldSource& list) const {
        std::vector<AnimationTransition> transitions;
        for (size_t i = 0; i < list.ItemCount(); ++i) transitions.push_back(ReadTransition(list.Item(i)));
        return transitions;
    }

    AnimationTransition ReadTransition(const FieldSource& source) const {
        AnimationTransition transition;
        std::string to;
        std::optional<float> after;
        ReadRecord(source, [&](Fields& f) {
            f("to", to);
            f("after", after);
            f("fade", transition.fade);
            ReadWith(f, "when", [&](const FieldSource& when) {
                const bool many = when.Value().IsList();
                for (size_t i = 0; i < (many ? when.ItemCount() : 1); ++i)
                    transition.when.push_back(ReadCondition(many ? when.Item(i) : when));
            });
        });
        const std::optional<size_t> target = layer->FindState(to);
        if (!target) source.Fail("the layer has no state '" + to + "'");
        transition.to = *target;
        transition.after = after.value_or(transition.when.empty() ? 1 : 0);
        const auto needed = std::ranges::find_if(transition.when, [&](const AnimationCondition& condition) {
            return graph.parameters[condition.parameter].kind == ParameterKind::Trigger && condition.value == 0 &&
                   condition.comparison == AnimationCondition::Comparison::NotEqual;
        });
        if (needed != transition.when.end()) transition.neededTrigger = needed->parameter;
        return transition;
    }

    AnimationCondition ReadCondition(const FieldSource& source) const {
        using enum AnimationCondition::Comparison;
        const std::string_view text = source.Text();
        for (const auto& [sign, comparison] :
             {std::pair<std::string_view, AnimationCondition::Comparison>{" == ", Equal},
              {" != ", NotEqual},
              {" < ", Less},
              {" > ", Greater}}) {
            const size_t at = text.find(sign);
            if (at == text.npos) continue;
            double value = 0;
            const auto [end, error] = std::from_chars(text.begin() + at + sign.size(), text.end(), value);
            if (error != std::errc() || end != text.end()) source.Fail("expected a number to compare with");
            return {ParameterNamed(text.substr(0, at), source), comparison, value};
        }
        const bool negated = text.starts_with('!');
        return {ParameterNamed(text.substr(negated), source), negated ? Equal : NotEqual};
    }

    void ReadParameterName(Fields& f, const char* key, std::optional<size_t>& parameter) const {
        ReadWith(f, key, [&](const FieldSource& name) { parameter = ParameterNamed(name.Text(), name); });
    }

    size_t ParameterNamed(std::string_view name, const FieldSource& source) const {
        const std::optional<size_t> found = graph.FindParameter(name);
        if (!found) source.Fail("the graph has no parameter '" + std::string(name) + "'");
        return *found;
    }

    AnimationGraph& graph;
    AnimationLayer* layer = nullptr;
};

} // namespace

REGISTER(AnimationGraph);

void AnimationGraph::Describe(Fields& f) {
    GraphReader reader(*this);
    ReadWith(f, "parameters", [&](const FieldSource& source) { reader.ReadParameters(source); });
    ReadWith(f, "layers", [&](const FieldSource& list) {
        for (size_t i = 0; i < list.ItemCount(); ++i) reader.ReadLayer(list.Item(i));
    });
}

} // namespace Torvane
