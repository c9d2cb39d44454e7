#pragma once

#include "engine/content/FieldSource.h"

namespace Torvane {

// Works every `"base"` into a template, scene or asset. A base is an id or a list of ids, merged in order; the rest
// of the record is a merge patch on the result.
Data ExpandBases(const FieldSource& file, Content& content);

// The part of an id after its folders.
std::string NameOfId(const std::string& id);

} // namespace Torvane
