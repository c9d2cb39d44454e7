#pragma once

#include "net/transport/serialization/TaggedValue.h"

#include <vector>

namespace Torvane {

// Turns loosely typed payload values into the types that handlers want. Numbers of any width convert with a range
// check, floats round half to even, texts are parsed, and null gives zero, false or the empty text. A value that does
// not convert raises a ProtocolError.
namespace NetworkBase::DataConvert {

template <class T> T ConvertToType(const TaggedValue& value) { return value.To<T>(); }

// The value must be a list.
template <class T> std::vector<T> CastToArray(const TaggedValue& value) { return value.To<std::vector<T>>(); }

} // namespace NetworkBase::DataConvert

namespace DataConvert = NetworkBase::DataConvert;

} // namespace Torvane
