#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Packs flags, the first into the lowest bit.
namespace Torvane::BitArrayExtensions {

// These two warn about flags that do not fit, and leave them out.
std::uint8_t ConvertToByte(const std::vector<bool>& bits);
std::int32_t ConvertToInt32(const std::vector<bool>& bits);

std::vector<std::uint8_t> ConvertToBytes(const std::vector<bool>& bits);
std::vector<std::int32_t> ConvertToInts(const std::vector<bool>& bits);

std::string ToBinaryString(std::int32_t number);

} // namespace Torvane::BitArrayExtensions
