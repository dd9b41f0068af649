/*
 * Decodes DXF tag values into numbers, handles and bytes, for both ASCII and binary files. Each
 * to* function first checks the code's value type through dxfValueType. For ASCII it then uses the
 * number the tag kept (numberKept) or parses the trimmed text; for binary it copies little-endian
 * bytes of the exact size. Text parsing is strict: the whole trimmed text must be the value, with
 * no inf, nan or trailing characters.
 */
#include "DxfTag.h"

#include "DxfGroupCodeType.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace yqdxf {
namespace {

// Copying the bytes gives the right value only on a little-endian host; the build fails on any
// other.
static_assert(std::endian::native == std::endian::little,
              "binary DXF values are read by copying little-endian bytes");

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only spaces and tabs are trimmed; any other character, a carriage return included, stays and
// makes number parsing fail.
std::string_view trimBlanks(std::string_view s) {
  // Values seldom have blanks around them.
  if (!s.empty() && !isBlank(s.front()) && !isBlank(s.back())) return s;
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// memcpy avoids any alignment demand on the bytes; callers check that at least sizeof(T) bytes are
// there.
template <typename T>
T loadLe(std::string_view bytes) {
  T v;
  std::memcpy(&v, bytes.data(), sizeof(T));
  return v;
}

bool binaryInt(const DxfTag& tag, DxfValueType type, int64_t& out) {
  const size_t need = static_cast<size_t>(binaryValueSize(type));
  // The size must match exactly: an Int16 value of 3 bytes is rejected, and so is any
  // variable-size type.
  if (need == 0 || tag.value.size() != need) return false;
  switch (type) {
    case DxfValueType::Int16: out = loadLe<int16_t>(tag.value); return true;
    case DxfValueType::Int32: out = loadLe<int32_t>(tag.value); return true;
    case DxfValueType::Int64: out = loadLe<int64_t>(tag.value); return true;
    // Any byte value 0..255 is taken as is; toBool turns nonzero into true.
    case DxfValueType::Bool: out = static_cast<uint8_t>(tag.value[0]); return true;
    default: return false;
  }
}

// A number of at most 15 digits without an exponent, the way most files
// write them: its digits as an integer (exact, under 2^53) over a power of
// ten up to 10^15 (exact) is one correctly rounded division, the value the
// general reading gives. False for anything else.
bool shortDecimal(std::string_view s, double& out) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // More than a point and 15 digits: not worth a look at each digit.
  if (s.size() - i > 16) return false;
  uint64_t m = 0;
  int digits = 0, fraction = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (isDigit(c)) {
      // A 16th digit could lose exactness in m, so such text goes to from_chars instead.
      if (++digits > 15) return false;
      m = m * 10 + static_cast<uint64_t>(c - '0');
      if (point) ++fraction;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Text such as ".", "-" or "" has no digits and goes to the general path, which rejects it.
  if (digits == 0) return false;
  // Example: "12.50" gives m 1250 and fraction 2, so the result is 1250 / 100 = 12.5.
  const double v = static_cast<double>(m) / kPow10[fraction];
  out = negative ? -v : v;
  return true;
}

}  // namespace

bool parseDxfDouble(std::string_view text, double& out) {
  std::string_view s = trimBlanks(text);
  if (shortDecimal(s, out)) return true;
  // from_chars does not take a leading '+', so it is stripped here.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  // from_chars also accepts "inf" and "nan"; DXF numbers start with a digit or
  // a point after the optional sign.
  const size_t lead = (!s.empty() && s[0] == '-') ? 1 : 0;
  // ".5" and "-.5" pass this test; "inf", "nan" and "e5" fail it.
  if (s.size() <= lead || !(isDigit(s[lead]) || s[lead] == '.')) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out, std::chars_format::general);
  // Trailing characters fail the parse, e.g. "1.5x"; an exponent such as "1e3" is allowed.
  return ec == std::errc() && p == end;
}

bool parseDxfInt(std::string_view text, int64_t& out) {
  std::string_view s = trimBlanks(text);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  const size_t lead = (!s.empty() && s[0] == '-') ? 1 : 0;
  // A value out of int64 range makes from_chars report result_out_of_range, so the parse fails.
  if (s.size() <= lead || !isDigit(s[lead])) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out, 10);
  return ec == std::errc() && p == end;
}

bool toDouble(const DxfTag& tag, DxfFormat format, double& out) {
  const DxfValueType type = dxfValueType(tag.code);
  if (type == DxfValueType::Double) {
    if (format == DxfFormat::Ascii) {
      if (tag.numberKept) {
        out = tag.number.real;
        return true;
      }
      return parseDxfDouble(tag.value, out);
    }
    // A binary double is exactly 8 bytes; any other length fails.
    if (tag.value.size() != 8) return false;
    out = loadLe<double>(tag.value);
    return true;
  }
  if (!isIntegerType(type)) return false;
  int64_t i = 0;
  if (!toInt(tag, format, i)) return false;
  out = static_cast<double>(i);
  return true;
}

bool toInt(const DxfTag& tag, DxfFormat format, int64_t& out) {
  const DxfValueType type = dxfValueType(tag.code);
  if (!isIntegerType(type)) return false;
  if (format == DxfFormat::Ascii) {
    if (tag.numberKept) {
      out = tag.number.integer;
      return true;
    }
    return parseDxfInt(tag.value, out);
  }
  return binaryInt(tag, type, out);
}

bool toBool(const DxfTag& tag, DxfFormat format, bool& out) {
  int64_t i = 0;
  if (!toInt(tag, format, i)) return false;
  out = i != 0;
  return true;
}

bool toHandle(const DxfTag& tag, DxfFormat format, uint64_t& out) {
  const DxfValueType type = dxfValueType(tag.code);
  // String codes are accepted as well as Handle codes, so 1005 (String in the table) reads as a
  // handle.
  if (type != DxfValueType::Handle && type != DxfValueType::String) return false;
  std::string_view s = format == DxfFormat::Ascii ? trimBlanks(tag.value) : tag.value;
  // 16 hex digits fill 64 bits, so nothing is lost; "1F" gives 31. Binary values are not trimmed.
  if (s.empty() || s.size() > 16) return false;
  uint64_t v = 0;
  for (char c : s) {
    const int d = hexDigit(c);
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint64_t>(d);
  }
  out = v;
  return true;
}

bool toBytes(const DxfTag& tag, DxfFormat format, std::string& out) {
  if (dxfValueType(tag.code) != DxfValueType::Binary) return false;
  if (format == DxfFormat::Binary) {
    out.assign(tag.value);
    return true;
  }
  std::string_view s = trimBlanks(tag.value);
  // ASCII binary data is hex pairs: "0AFF" gives bytes 0x0A and 0xFF; odd length fails, and empty
  // text gives no bytes.
  if (s.size() % 2 != 0) return false;
  std::string bytes;
  bytes.resize(s.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int hi = hexDigit(s[2 * i]);
    const int lo = hexDigit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<char>((hi << 4) | lo);
  }
  // out changes only on success, so a bad digit leaves it as it was.
  out = std::move(bytes);
  return true;
}

}  // namespace yqdxf
