/*
 * Resolves the calls that data names into a component and one of its operations, and runs them
 * when an event is raised. The operation is settled before the argument, because its own reader
 * parses that.
 */
#include "engine/scene/Operations.h"

#include "engine/scene/Component.h"

#include <fmt/core.h>

namespace Torvane {

const Operation* Operations::Find(std::string_view name) const {
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &found->second;
}

void BoundCall::ReadField(const FieldSource& source) {
    struct Form {
        std::string target, call;
        Data argument;

        void Describe(Fields& f) {
            f("target", target);
            f("call", call);
            f("argument", argument);
        }
    } form;
    Fields::Read(form, source);

    const FieldSource where = source.Member("target");
    const std::vector<Ref<Component>> candidates =
        form.target.find(':') == std::string::npos
            ? where.ResolvePath(form.target)->FindComponents<Component>()
            : std::vector{where.Resolve(Wanted::Of<Component>()).As<Component>()};
    // A path can yield several components; the first that knows the operation becomes the target,
    // so their order decides between two that share a name.
    for (const Ref<Component>& candidate : candidates) {
        target = candidate;
        if ((operation = candidate->FindOperation(form.call))) break;
    }
    if (!operation) source.Member("call").Fail(fmt::format("the target has no operation \"{}\"", form.call));

    const FieldSource given = source.Member("argument");
    if (given.IsAbsent()) return;
    if (!operation->readArgument) given.Fail("the operation takes no argument");
    argument = operation->readArgument(given);
}

BoundCall BoundCall::Remapped(const CopyMap& copies) const {
    // A number or text reads as a null reference here and is carried over unchanged.
    const auto object = argument.As<Ref<Object>>();
    return {copies(target), operation, object ? Argument(copies(object)) : argument};
}

void BoundCall::Call(const Argument& raised) const {
    // A bound argument wins over the one that the event raised.
    if (target) operation->call(*target, argument.IsEmpty() ? raised : argument);
}

} // namespace Torvane
