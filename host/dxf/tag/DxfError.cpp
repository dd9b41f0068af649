/*
 * Prefixes an error's message with its line, else its byte offset, unless unlocated.
 */
#include "DxfError.h"

namespace yqdxf {

std::string DxfError::describe() const {
  if (!located) return message;
  std::string out = line > 0 ? "line " + std::to_string(line) : "byte " + std::to_string(offset);
  out += ": ";
  out += message;
  return out;
}

}  // namespace yqdxf
