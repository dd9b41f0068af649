/*
 * Formats DXF tags into a caller-owned string, using one format, line-end style and code width
 * fixed at construction. writeTag(const DxfTag&) copies a read tag back with its own spelling and
 * endings. The other writers validate the value first, then emit through writeAsciiTag (ASCII) or
 * appendBinaryCode plus the value bytes (binary). Conversion between formats goes through ASCII
 * text: binaryValueText turns a binary value into text, and in binary mode writeBinaryValue parses
 * text back into bytes.
 */
#include "DxfTagWriter.h"

#include "DxfGroupCodeType.h"
#include "DxfTagReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace yqdxf {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

template <typename T>
void appendLe(std::string& out, T v) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  out.append(bytes, sizeof(T));
}

// A line must not hold a line break, nor end in CR when an LF follows (it
// would read back as a CRLF ending).
bool fitsAsciiLine(std::string_view line, DxfLineEnd end) {
  if (std::memchr(line.data(), '\n', line.size())) return false;
  // Example: value "abc\r" with an LF ending would be written "abc\r\n" and read back as "abc"
  // with a CRLF ending.
  return end != DxfLineEnd::Lf || line.empty() || line.back() != '\r';
}

// A string whose bytes mean the same in ASCII and binary files: no control
// byte and no caret (ASCII files write control characters in caret notation).
bool sameInBothFormats(std::string_view value) {
  for (char c : value)
    if (static_cast<unsigned char>(c) < 0x20 || c == '^') return false;
  return true;
}

bool intFits(DxfValueType type, int64_t v) {
  switch (type) {
    // Int16 and Int32 take both the signed and unsigned range of their width; writeInt keeps the
    // low bits, so -1 and 65535 both become FF FF for Int16.
    case DxfValueType::Int16: return v >= -32768 && v <= 65535;
    case DxfValueType::Int32: return v >= -2147483648LL && v <= 4294967295LL;
    case DxfValueType::Int64: return true;
    case DxfValueType::Bool: return v >= 0 && v <= 255;
    default: return false;
  }
}

// Int16 and Bool take the default width 6, so 70 becomes "    70".
int asciiIntWidth(DxfValueType type) {
  switch (type) {
    case DxfValueType::Int32: return 9;
    case DxfValueType::Int64: return 18;
    default: return 6;
  }
}

void appendRightAligned(std::string& out, std::string_view text, size_t width) {
  // Text longer than the width is appended whole, never cut.
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

// ASCII text of a value read from a binary file.
bool binaryValueText(const DxfTag& tag, std::string& text) {
  const DxfValueType type = dxfValueType(tag.code);
  switch (type) {
    case DxfValueType::String:
    case DxfValueType::Handle:
      text.assign(tag.value);
      return true;
    case DxfValueType::Double: {
      double d;
      // A NaN or infinite binary double has no ASCII form here, so conversion fails.
      if (!toDouble(tag, DxfFormat::Binary, d) || !std::isfinite(d)) return false;
      text = DxfTagWriter::formatDouble(d);
      return true;
    }
    case DxfValueType::Binary: {
      // Each byte becomes two uppercase hex digits (bytes 0A FF give "0AFF"), the form
      // writeBinaryValue reads back.
      static const char* hex = "0123456789ABCDEF";
      text.clear();
      for (char c : tag.value) {
        const auto b = static_cast<unsigned char>(c);
        text += hex[b >> 4];
        text += hex[b & 15];
      }
      return true;
    }
    default: {
      int64_t i;
      // Other types go through toInt and get the same right-aligned width writeInt uses.
      if (!toInt(tag, DxfFormat::Binary, i)) return false;
      text.clear();
      appendRightAligned(text, std::to_string(i), static_cast<size_t>(asciiIntWidth(type)));
      return true;
    }
  }
}

}  // namespace

// oneByteCodes is false here, so binary output uses 2-byte group codes.
DxfTagWriter::DxfTagWriter(std::string& out, DxfFormat format, bool crlf)
    : out_(out), options_{format, crlf, false} {}

DxfTagWriter::DxfTagWriter(std::string& out, const DxfWriterOptions& options)
    : out_(out), options_(options) {}

DxfWriterOptions DxfTagWriter::optionsLike(const DxfTagReader& reader) {
  return DxfWriterOptions{reader.format(), reader.crlf(), reader.oneByteCodes()};
}

void DxfTagWriter::writeSentinel() {
  if (options_.format == DxfFormat::Binary) out_.append(kDxfBinarySentinel);
}

void DxfTagWriter::writeRaw(std::string_view bytes) { out_.append(bytes); }

void DxfTagWriter::appendEol(DxfLineEnd end) {
  // Default resolves to the writer's crlf option; None appends nothing, which reproduces a last
  // line without an ending.
  if (end == DxfLineEnd::Default) end = options_.crlf ? DxfLineEnd::CrLf : DxfLineEnd::Lf;
  if (end == DxfLineEnd::CrLf)
    out_.append("\r\n", 2);
  else if (end == DxfLineEnd::Lf)
    out_.push_back('\n');
}

void DxfTagWriter::appendBinaryCode(int code) {
  // R12 mode: code 10 is the single byte 0A and code 1000 is FF E8 03; in 2-byte mode, 1000 is E8
  // 03.
  if (options_.oneByteCodes && code < 255) {
    out_.push_back(static_cast<char>(code));
    return;
  }
  if (options_.oneByteCodes) out_.push_back(static_cast<char>(255));
  appendLe(out_, static_cast<uint16_t>(code));
}

bool DxfTagWriter::writeAsciiTag(int code, std::string_view codeText, std::string_view value,
                                 DxfLineEnd codeEnd, DxfLineEnd valueEnd) {
  const DxfLineEnd own = options_.crlf ? DxfLineEnd::CrLf : DxfLineEnd::Lf;
  if (codeEnd == DxfLineEnd::Default) codeEnd = own;
  if (valueEnd == DxfLineEnd::Default) valueEnd = own;
  // The code line must end in a line break because a value line follows; only the value line may
  // have None.
  if (code < 0 || code > 65535 || codeEnd == DxfLineEnd::None ||
      !fitsAsciiLine(codeText, codeEnd) || !fitsAsciiLine(value, valueEnd))
    return false;
  // An empty codeText, as in a tag built by hand, falls back to the width-3 code.
  if (codeText.empty())
    out_.append(formatCode(code));
  else
    out_.append(codeText);
  appendEol(codeEnd);
  out_.append(value);
  appendEol(valueEnd);
  return true;
}

bool DxfTagWriter::writeTag(const DxfTag& tag) {
  if (options_.format == DxfFormat::Ascii)
    return writeAsciiTag(tag.code, tag.codeText, tag.value, tag.codeEnd, tag.valueEnd);

  // Binary needs a known code, since the reader could not find the value's length of an unknown
  // one.
  if (!isDxfGroupCode(tag.code)) return false;
  const DxfValueType type = dxfValueType(tag.code);
  switch (type) {
    case DxfValueType::String:
    case DxfValueType::Handle:
      // An embedded NUL would end the string early on reading back.
      if (std::memchr(tag.value.data(), '\0', tag.value.size())) return false;
      appendBinaryCode(tag.code);
      out_.append(tag.value);
      out_.push_back('\0');
      return true;
    case DxfValueType::Binary:
      if (tag.value.size() > 255) return false;
      appendBinaryCode(tag.code);
      out_.push_back(static_cast<char>(tag.value.size()));
      out_.append(tag.value);
      return true;
    default:
      // Number bytes are copied as stored, so their count must match the type exactly.
      if (tag.value.size() != static_cast<size_t>(binaryValueSize(type))) return false;
      appendBinaryCode(tag.code);
      out_.append(tag.value);
      return true;
  }
}

bool DxfTagWriter::writeTag(const DxfTag& tag, DxfFormat tagFormat) {
  // Same format is a plain copy; otherwise the value always passes through ASCII text, never bytes
  // to bytes.
  if (tagFormat == options_.format) return writeTag(tag);
  const DxfValueType type = dxfValueType(tag.code);
  if ((type == DxfValueType::String || type == DxfValueType::Handle) &&
      !sameInBothFormats(tag.value))
    return false;
  if (tagFormat == DxfFormat::Ascii) return writeTag(tag.code, tag.value);
  std::string text;
  if (!binaryValueText(tag, text)) return false;
  return writeTag(tag.code, text);
}

bool DxfTagWriter::writeTag(int code, std::string_view valueText, std::string_view codeTextLike) {
  if (options_.format == DxfFormat::Binary) return writeBinaryValue(code, valueText);

  const DxfValueType type = dxfValueType(code);
  // Numbers are only checked, not reformatted: the caller's text is written as given, so "1.50"
  // stays "1.50".
  if (type == DxfValueType::Double) {
    double d;
    if (!parseDxfDouble(valueText, d)) return false;
  } else if (isIntegerType(type)) {
    int64_t i;
    if (!parseDxfInt(valueText, i)) return false;
  }
  if (code < 0 || code > 65535) return false;
  const std::string codeText = formatCode(code, codeTextLike);
  return writeAsciiTag(code, codeText, valueText, DxfLineEnd::Default, DxfLineEnd::Default);
}

bool DxfTagWriter::writeBinaryValue(int code, std::string_view valueText) {
  if (!isDxfGroupCode(code)) return false;
  const DxfValueType type = dxfValueType(code);
  switch (type) {
    case DxfValueType::String:
    case DxfValueType::Handle:
      if (std::memchr(valueText.data(), '\0', valueText.size())) return false;
      appendBinaryCode(code);
      out_.append(valueText);
      out_.push_back('\0');
      return true;
    case DxfValueType::Double: {
      double d;
      if (!parseDxfDouble(valueText, d)) return false;
      appendBinaryCode(code);
      appendLe(out_, d);
      return true;
    }
    case DxfValueType::Binary: {
      // Example: "  0A1B " trims to "0A1B", giving length byte 02 and bytes 0A 1B. An odd digit
      // count, a non-hex digit or more than 510 digits fails before anything is written.
      size_t b = 0, e = valueText.size();
      while (b < e && isBlank(valueText[b])) ++b;
      while (e > b && isBlank(valueText[e - 1])) --e;
      const std::string_view hex = valueText.substr(b, e - b);
      if (hex.size() % 2 != 0 || hex.size() / 2 > 255) return false;
      for (char c : hex)
        if (hexDigit(c) < 0) return false;
      appendBinaryCode(code);
      out_.push_back(static_cast<char>(hex.size() / 2));
      for (size_t i = 0; i < hex.size(); i += 2)
        out_.push_back(static_cast<char>((hexDigit(hex[i]) << 4) | hexDigit(hex[i + 1])));
      return true;
    }
    default: {
      int64_t i;
      if (!parseDxfInt(valueText, i)) return false;
      // writeInt repeats the type and range checks, so a non-integer code or an out-of-range value
      // fails there.
      return writeInt(code, i);
    }
  }
}

bool DxfTagWriter::writeDouble(int code, double value, std::string_view codeTextLike) {
  if (dxfValueType(code) != DxfValueType::Double || !std::isfinite(value)) return false;
  if (options_.format == DxfFormat::Ascii) {
    if (code < 0 || code > 65535) return false;
    return writeAsciiTag(code, formatCode(code, codeTextLike), formatDouble(value),
                         DxfLineEnd::Default, DxfLineEnd::Default);
  }
  if (!isDxfGroupCode(code)) return false;
  appendBinaryCode(code);
  appendLe(out_, value);
  return true;
}

bool DxfTagWriter::writeInt(int code, int64_t value, std::string_view codeTextLike) {
  const DxfValueType type = dxfValueType(code);
  if (!isDxfGroupCode(code) || !isIntegerType(type) || !intFits(type, value)) return false;
  if (options_.format == DxfFormat::Ascii) {
    std::string text;
    // Example: Int32 code 90 with value 5 becomes eight blanks and "5" (width 9).
    appendRightAligned(text, std::to_string(value), static_cast<size_t>(asciiIntWidth(type)));
    return writeAsciiTag(code, formatCode(code, codeTextLike), text, DxfLineEnd::Default,
                         DxfLineEnd::Default);
  }
  appendBinaryCode(code);
  switch (type) {
    // Casting to the unsigned type keeps the low bits, so both the signed and unsigned inputs
    // intFits accepts store their bit pattern.
    case DxfValueType::Int16: appendLe(out_, static_cast<uint16_t>(value)); break;
    case DxfValueType::Int32: appendLe(out_, static_cast<uint32_t>(value)); break;
    case DxfValueType::Int64: appendLe(out_, value); break;
    // intFits accepts no other integer type here, so this is Bool, stored as one byte.
    default: out_.push_back(static_cast<char>(value)); break;
  }
  return true;
}

std::string DxfTagWriter::formatDouble(double value) {
  char buf[64];
  // to_chars without a precision gives the shortest text that reads back as the same double.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? p : buf);
  // Integral values come out without a point, so 1.0 gives "1" and becomes "1.0"; 1e20 already
  // reads "1e+20".
  if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string DxfTagWriter::formatCode(int code, std::string_view codeTextLike) {
  const std::string digits = std::to_string(code);
  // With code 10: sample "  0" gives " 10", "0  " gives "10 ", "0" gives "10", and an empty sample
  // gives " 10". A code wider than the sample, like 1000, is never cut.
  size_t lead = 0;
  while (lead < codeTextLike.size() && isBlank(codeTextLike[lead])) ++lead;
  size_t trail = 0;
  // The trailing count stops at the leading blanks, so an all-blank sample counts only as leading
  // blanks.
  while (trail < codeTextLike.size() - lead && isBlank(codeTextLike[codeTextLike.size() - 1 - trail]))
    ++trail;
  std::string out;
  if (codeTextLike.empty()) {
    appendRightAligned(out, digits, 3);
  } else if (lead > 0) {
    // The width is the sample's width minus its trailing blanks: "  0 " gives " 10".
    appendRightAligned(out, digits, codeTextLike.size() - trail);
  } else {
    out = digits;
    const size_t width = codeTextLike.size();
    if (trail > 0 && out.size() < width) out.append(width - out.size(), ' ');
  }
  return out;
}

}  // namespace yqdxf
