// sys_var_numbers.h - where the integer system variables live: their element numbers in value
// array 7. Every layer that reads one by number (scaled numbers, dates, the expression language,
// the designers) takes the number from here.
#pragma once

#include <cstdint>

// Slots of the integer system variables (value array 7) that the runtime reads by number.
namespace sysvar {
inline constexpr uint16_t kAuxStat = 0;
inline constexpr uint16_t kCurFil = 2;
inline constexpr uint16_t kCurEdFld = 3;
inline constexpr uint16_t kDevWid = 5;
inline constexpr uint16_t kCurRow = 9;
inline constexpr uint16_t kStat = 10;
inline constexpr uint16_t kLastKey = 11;
inline constexpr uint16_t kUpStat = 13;
inline constexpr uint16_t kIer = 14;
inline constexpr uint16_t kSysCompat = 15;
inline constexpr uint16_t kSqlStk = 16;
inline constexpr uint16_t kCount = 17;
inline constexpr uint16_t kCompat = 20;
inline constexpr uint16_t kScrStat = 21;
inline constexpr uint16_t kAux = 28;
inline constexpr uint16_t kKeyMap = 29;
inline constexpr uint16_t kPrecis = 32;
inline constexpr uint16_t kBYear = 33;
inline constexpr uint16_t kBkYear = 34;
inline constexpr uint16_t kInHnd = 36;
inline constexpr uint16_t kOutHnd = 37;
inline constexpr uint16_t kWMaxRow = 40;
inline constexpr uint16_t kUser01 = 41;
inline constexpr uint16_t kUser03 = 43;
}  // namespace sysvar
