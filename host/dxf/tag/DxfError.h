#pragma once
// A failure while reading or decoding DXF data.
#include <cstdint>
#include <string>

namespace yqdxf {

struct DxfError {
  std::string message;   // what is wrong, without the location
  uint64_t offset = 0;   // byte offset in the file of the faulty line or value
  uint32_t line = 0;     // 1-based line number (ASCII files); 0 when unknown (binary)
  bool located = true;   // false: about the file as a whole (it cannot be opened)

  // "line 1234: group code \"1x\" is not a number" when the line is known,
  // else "byte 5678: truncated binary value"; the message alone when the
  // error is about the whole file.
  std::string describe() const;
};

}  // namespace yqdxf
