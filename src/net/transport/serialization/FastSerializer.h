#pragma once

#include "net/transport/serialization/Point.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Torvane {

// The little-endian codings of which every binary layout is made. Nothing here allocates but ReadString.
// WriteX(value) returns the coded bytes; ReadX(block) decodes the start of a block and gives zero if it is too short.
namespace NetworkLib::FastSerializer {

using Block = std::span<const uint8_t>;
template <size_t Size> using Coded = std::array<uint8_t, Size>;

constexpr uint8_t SizeOfByte = 1;
constexpr uint8_t SizeOfUShort = 2;
constexpr uint8_t SizeOfFloat4 = 4;
constexpr uint8_t SizeOfFloatAsFixedU9f7 = 2;
constexpr uint8_t SizeOfFloatAsFixed11f12 = 3;

// The last tick (of 100 ns since 0001-01-01) of the year 9999.
constexpr int64_t MaxDateTimeTicks = 3155378975999999999;

static_assert(std::endian::native == std::endian::little, "Load and Store copy values as they lie in memory");

// The unchecked forms, for callers that have made sure of the room.
template <class T> T Load(const uint8_t* address) {
    Coded<sizeof(T)> bytes;
    std::memcpy(bytes.data(), address, sizeof(T));
    return std::bit_cast<T>(bytes);
}

template <class T> void Store(uint8_t* address, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(address, &value, sizeof value);
}

template <class T> T Read(Block block) { return block.size() < sizeof(T) ? T{} : Load<T>(block.data()); }
template <class T> Coded<sizeof(T)> Write(T value) { return std::bit_cast<Coded<sizeof(T)>>(value); }

inline uint8_t ReadByte(Block block) { return Read<uint8_t>(block); }
inline bool ReadBool(Block block) { return ReadByte(block) != 0; }
inline int16_t ReadShort(Block block) { return Read<int16_t>(block); }
inline uint16_t ReadUShort(Block block) { return Read<uint16_t>(block); }
inline int32_t ReadInt4(Block block) { return Read<int32_t>(block); }
inline uint32_t ReadUInt4(Block block) { return Read<uint32_t>(block); }
inline float ReadFloat4(Block block) { return Read<float>(block); }
inline Point3 ReadPoint3(Block block) { return Read<Point3>(block); }
inline int64_t ReadDateTime(Block block) { return std::clamp<int64_t>(Read<int64_t>(block), 0, MaxDateTimeTicks); }

inline Coded<1> WriteByte(uint8_t value) { return {value}; }
inline Coded<1> WriteBool(bool value) { return {value}; }
inline Coded<2> WriteShort(int16_t value) { return Write(value); }
inline Coded<2> WriteUShort(uint16_t value) { return Write(value); }
inline Coded<4> WriteInt4(int32_t value) { return Write(value); }
inline Coded<4> WriteUInt4(uint32_t value) { return Write(value); }
inline Coded<4> WriteFloat4(float value) { return Write(value); }
inline Coded<12> WritePoint3(Point3 value) { return Write(value); }
inline Coded<8> WriteDateTime(int64_t ticks) { return Write(ticks); }

// Text has no length or terminator: it fills its block. Invalid UTF-8 reads as replacement characters.
std::string ReadString(Block block);
inline Block WriteString(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

// -16 to 16 in steps of 1/2048, for animator parameters. NaN writes zero.
float ReadFloatAsFixed4f11(Block block);
Coded<2> WriteFloatAsFixed4f11(float value);

// 0 to 512 in steps of 1/128, for angles in degrees. NaN writes zero.
float ReadFloatAsFixedU9f7(Block block);
Coded<2> WriteFloatAsFixedU9f7(float value);

// A sign and 0 to 2048 in steps of 1/4096, for speeds. NaN fails.
float ReadFloatAsFixed11f12(Block block);
Coded<3> WriteFloatAsFixed11f12(float value);

inline bool BytesEqual(Block x, Block y) { return std::ranges::equal(x, y); }

} // namespace NetworkLib::FastSerializer

namespace FastSerializer = NetworkLib::FastSerializer;

} // namespace Torvane
