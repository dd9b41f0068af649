/*
 * Maps DXF group codes to value types through a byte table of codes 0..1071, built at compile time
 * from a list of code ranges. A code outside every range reads as String in dxfValueType and as
 * false in isDxfGroupCode. The other functions give per-type facts for the binary reader and for
 * messages.
 */
#include "DxfGroupCodeType.h"

#include <array>
#include <cstdint>

namespace yqdxf {
namespace {

// 1071 is the highest code listed, so every code above it is unknown.
constexpr int kTableSize = 1072;  // codes 0..1071
// Marks codes without a type; the eight DxfValueType values all fit below it in a byte.
constexpr uint8_t kUnknown = 0xFF;

struct Range {
  int first;
  int last;
  DxfValueType type;
};

// Each range must end at or below 1071 to stay inside the table. A range listed later overwrites
// an earlier one where they overlap.
constexpr Range kRanges[] = {
    {0, 9, DxfValueType::String},       {10, 59, DxfValueType::Double},
    {60, 79, DxfValueType::Int16},      {90, 99, DxfValueType::Int32},
    {100, 102, DxfValueType::String},   {105, 105, DxfValueType::Handle},
    {110, 149, DxfValueType::Double},   {160, 169, DxfValueType::Int64},
    {170, 179, DxfValueType::Int16},    {210, 239, DxfValueType::Double},
    {270, 289, DxfValueType::Int16},    {290, 299, DxfValueType::Bool},
    {300, 309, DxfValueType::String},   {310, 319, DxfValueType::Binary},
    {320, 369, DxfValueType::Handle},   {370, 389, DxfValueType::Int16},
    {390, 399, DxfValueType::Handle},   {400, 409, DxfValueType::Int16},
    {410, 419, DxfValueType::String},   {420, 429, DxfValueType::Int32},
    {430, 439, DxfValueType::String},   {440, 449, DxfValueType::Int32},
    {450, 459, DxfValueType::Int32},    {460, 469, DxfValueType::Double},
    {470, 479, DxfValueType::String},   {480, 481, DxfValueType::Handle},
    {999, 999, DxfValueType::String},   {1000, 1003, DxfValueType::String},
    {1004, 1004, DxfValueType::Binary}, {1005, 1009, DxfValueType::String},
    {1010, 1059, DxfValueType::Double}, {1060, 1070, DxfValueType::Int16},
    {1071, 1071, DxfValueType::Int32},
};

// Fills every entry with kUnknown, then writes the type of each range's codes; for example code
// 1004 gets Binary, and 80..89 stay unknown.
constexpr std::array<uint8_t, kTableSize> makeTable() {
  std::array<uint8_t, kTableSize> table{};
  for (auto& t : table) t = kUnknown;
  for (const Range& r : kRanges)
    for (int c = r.first; c <= r.last; ++c) table[c] = static_cast<uint8_t>(r.type);
  return table;
}

constexpr std::array<uint8_t, kTableSize> kTable = makeTable();

}  // namespace

DxfValueType dxfValueType(int code) {
  // Negative, too large and unlisted codes all fall to String, so an ASCII reader can still keep
  // their value as a line of text.
  if (code < 0 || code >= kTableSize || kTable[code] == kUnknown) return DxfValueType::String;
  return static_cast<DxfValueType>(kTable[code]);
}

bool isDxfGroupCode(int code) {
  return code >= 0 && code < kTableSize && kTable[code] != kUnknown;
}

// Bool counts as an integer, so toInt reads codes 290..299 and toBool builds on it.
bool isIntegerType(DxfValueType type) {
  return type == DxfValueType::Int16 || type == DxfValueType::Int32 ||
         type == DxfValueType::Int64 || type == DxfValueType::Bool;
}

// 0 marks the types whose binary length comes from the data itself: a NUL terminator, or a length
// byte.
int binaryValueSize(DxfValueType type) {
  switch (type) {
    case DxfValueType::Double: return 8;
    case DxfValueType::Int16: return 2;
    case DxfValueType::Int32: return 4;
    case DxfValueType::Int64: return 8;
    case DxfValueType::Bool: return 1;
    case DxfValueType::String:
    case DxfValueType::Handle:
    case DxfValueType::Binary: return 0;
  }
  // Reached only for a value outside the enumerators.
  return 0;
}

const char* valueTypeName(DxfValueType type) {
  switch (type) {
    case DxfValueType::String: return "String";
    case DxfValueType::Double: return "Double";
    case DxfValueType::Int16: return "Int16";
    case DxfValueType::Int32: return "Int32";
    case DxfValueType::Int64: return "Int64";
    case DxfValueType::Bool: return "Bool";
    case DxfValueType::Handle: return "Handle";
    case DxfValueType::Binary: return "Binary";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

}  // namespace yqdxf
