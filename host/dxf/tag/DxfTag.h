#pragma once
// One group-code/value pair as it appears in a DXF file, and typed access to
// its value.
#include <cstdint>
#include <string>
#include <string_view>

namespace yqdxf {

enum class DxfFormat { Ascii, Binary };

// The 22 bytes that open every binary DXF file.
inline constexpr std::string_view kDxfBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// How an ASCII line ended in the file. Default means "as the writer is
// configured"; the reader always records Lf, CrLf or None (the last line of a
// file without a line ending).
enum class DxfLineEnd : uint8_t { Default, Lf, CrLf, None };

// A tag points into the buffer it was read from and is valid as long as that
// buffer is.
struct DxfTag {
  DxfTag() = default;
  // A tag built for writing; the writer pads codeText and uses its own line
  // endings.
  DxfTag(int code, std::string_view value) : code(code), value(value) {}

  int code = 0;
  // ASCII: the value line without its line ending, blanks included.
  // Binary: the value bytes; strings and handles without their NUL, binary
  // chunks without their length byte, numbers as stored (little endian).
  std::string_view value;
  // ASCII: the group-code line without its line ending ("  0"); empty for binary.
  std::string_view codeText;
  uint64_t offset = 0;  // byte offset of the tag's first byte in the file
  uint32_t line = 0;    // 1-based line of the group-code line; 0 for binary
  DxfLineEnd codeEnd = DxfLineEnd::Default;   // ASCII only
  DxfLineEnd valueEnd = DxfLineEnd::Default;  // ASCII only
  // ASCII: the reader checks every number as it reads it and keeps the
  // result here, so that the typed accessors need not parse the text again.
  // False for tags built by hand (then the accessors parse `value`).
  bool numberKept = false;
  union {
    double real;      // a Double code
    int64_t integer;  // an Int16, Int32, Int64 or Bool code
  } number{0.0};
};

// Number text as ASCII DXF holds it: optional blanks (space, tab), an optional
// sign, digits with an optional fraction and exponent ("1", "-0.5", ".5",
// "1.0E+20"), optional blanks. No "inf"/"nan", no hex. False if the text is
// not such a number or the double is out of range.
bool parseDxfDouble(std::string_view text, double& out);
// Optional blanks, optional sign, decimal digits, optional blanks; must fit
// int64.
bool parseDxfInt(std::string_view text, int64_t& out);

// Typed accessors. Each parses the value according to the type of the tag's
// group code (dxfValueType) and the format the tag was read from, and returns
// false when the type does not fit or the value is malformed.
//
// toDouble: Double codes, and integer codes converted to double.
bool toDouble(const DxfTag& tag, DxfFormat format, double& out);
// toInt: Int16, Int32, Int64 and Bool codes (binary values are sign-extended).
bool toInt(const DxfTag& tag, DxfFormat format, int64_t& out);
// toBool: the same codes as toInt; true for any non-zero value.
bool toBool(const DxfTag& tag, DxfFormat format, bool& out);
// toHandle: Handle and String codes (code 5 is a String code) whose value is
// 1 to 16 hex digits.
bool toHandle(const DxfTag& tag, DxfFormat format, uint64_t& out);
// toBytes: Binary codes (310-319, 1004): the chunk bytes (ASCII: decoded from
// hex text, an even number of hex digits).
bool toBytes(const DxfTag& tag, DxfFormat format, std::string& out);
// The raw value bytes, whatever the type (see DxfTag::value).
inline std::string_view rawString(const DxfTag& tag) { return tag.value; }

}  // namespace yqdxf
