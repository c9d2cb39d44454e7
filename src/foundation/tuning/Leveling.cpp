/*
 * Reads the base and the step per level from content. The group is settled first, because each
 * Restore looks up its remote value under it.
 */
#include "foundation/tuning/Leveling.h"

#include "engine/core/Strings.h"

#include <fmt/core.h>

namespace Torvane {

template <class Tunable> void LevelingValue<Tunable>::ReadField(const FieldSource& source) {
    const bool hasOwnGroup = !source.IsAbsent() && source.Value().Find("$group");
    // A group that is already set stays, so reading again does not rename it.
    if (!hasOwnGroup && !source.Group().empty() && baseValue.descriptorName.empty()) {
        baseValue.descriptorName = fmt::format("{}_{}", source.Group(), Strings::ToSnakeCase(source.Key()));
        valuePerLevel.descriptorName = baseValue.descriptorName;
    }

    if (source.IsAbsent() || source.Value().IsRecord()) {
        Fields::Read(*this, source);
    } else if (source.Value().IsList()) {
        if (source.ItemCount() != 2) source.Fail("expected [base, per level]");
        baseValue.Restore(source.Item(0));
        valuePerLevel.Restore(source.Item(1));
    } else {
        baseValue.Restore(source);
        // A plain number says nothing about the step, which keeps its value unless the remote
        // settings have one.
        valuePerLevel.LoadValue();
    }
}

template struct LevelingValue<RemoteSettableFloat>;
template struct LevelingValue<RemoteSettableInt>;

} // namespace Torvane
