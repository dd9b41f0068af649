/*
 * Converts handles to and from hex text. fromString accepts 1 to 16 digits of either case, with no
 * prefix or sign, and leaves out unchanged on failure. toString writes uppercase digits without
 * leading zeros.
 */
#include "YqDbHandle.h"

bool YqDbHandle::fromString(std::string_view hex, YqDbHandle& out) {
  // At most 16 digits, so the shifts never overflow 64 bits.
  if (hex.empty() || hex.size() > 16) return false;
  uint64_t v = 0;
  for (char c : hex) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return false;
    // For example, "1A" gives 1, then 0x1A, which is 26.
    v = (v << 4) | static_cast<uint64_t>(d);
  }
  out = YqDbHandle(v);
  return true;
}

std::string YqDbHandle::toString() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  if (m_value == 0) return "0";
  char buf[16];
  int n = 0;
  // Digits come out least significant first and are reversed below. For example, 0x2F fills "F2",
  // which becomes "2F".
  for (uint64_t v = m_value; v; v >>= 4) buf[n++] = kDigits[v & 0xF];
  std::string out;
  out.reserve(static_cast<size_t>(n));
  while (n) out.push_back(buf[--n]);
  return out;
}
