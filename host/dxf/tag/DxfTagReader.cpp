/*
 * Turns a DXF buffer into a stream of tags. The constructor picks the format from the first bytes:
 * the binary sentinel means binary, anything else is ASCII with an optional UTF-8 byte-order mark.
 * For ASCII it also records the first NUL offset; for binary it records the group-code width.
 * next() then dispatches to nextAscii or nextBinary, each of which reads one tag at pos_ and
 * advances pos_ (and line_ for ASCII). Every error goes through fail(), which sets failed_ so
 * later next() calls return false at once; peek() and part() reuse next() by saving or copying the
 * position state.
 */
#include "DxfTagReader.h"

#include "DxfGroupCodeType.h"

#include <cstring>

namespace yqdxf {
namespace {

constexpr std::string_view kUtf8Bom{"\xEF\xBB\xBF", 3};
constexpr size_t kNone = std::string_view::npos;
// Longest prefix of an offending text that error messages show; quoted() appends "..." when the
// text is longer.
constexpr size_t kShownBytes = 40;

// `text` in quotes for a message: at most kShownBytes bytes, control and
// non-ASCII bytes as \xNN.
std::string quoted(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "\"";
  const size_t n = text.size() < kShownBytes ? text.size() : kShownBytes;
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Quotes and backslashes are escaped too, so the quoted text stays unambiguous: the text a"b
    // appears as "a\x22b".
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (n < text.size()) out += "...";
  out += '"';
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Group-code line: optional blanks, 1-5 digits, optional blanks; 0..65535.
// Returns -1 if the text is not a number, -2 if it is out of range.
int parseCode(std::string_view s) {
  // Examples: "  70 " gives 70, "+5" gives 5, "-0" gives 0, "-5" and "70000" give -2, "7a" and "-"
  // give -1.
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  if (b == e) return -1;
  bool negative = false;
  if (s[b] == '-' || s[b] == '+') {
    negative = s[b] == '-';
    if (++b == e) return -1;
  }
  int64_t v = 0;
  for (size_t i = b; i < e; ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return -1;
    // Accumulation stops once v passes 65535, so a long digit run cannot overflow and still ends
    // as -2; "999999" stops at 99999.
    if (v <= 65535) v = v * 10 + (c - '0');
  }
  if (negative && v != 0) return -2;
  return v > 65535 ? -2 : static_cast<int>(v);
}

uint16_t loadLe16(const char* p) {
  return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) |
                               (static_cast<unsigned char>(p[1]) << 8));
}

// A binary tag reading at `p` with code `code` starting a file: code 0 or 999
// followed by a non-empty NUL-terminated string.
bool plausibleFirstTag(std::string_view data, size_t p, int code) {
  // Only checks that some NUL follows p; a NUL right at p would mean an empty string and is
  // rejected.
  if (code != 0 && code != 999) return false;
  if (p >= data.size() || data[p] == '\0') return false;
  return std::memchr(data.data() + p, '\0', data.size() - p) != nullptr;
}

}  // namespace

DxfTagReader::DxfTagReader(std::string_view data) : data_(data) {
  // The sentinel alone decides the format: a file starting with it is binary even if no valid tag
  // follows.
  if (data_.substr(0, kDxfBinarySentinel.size()) == kDxfBinarySentinel) {
    format_ = DxfFormat::Binary;
    preambleSize_ = kDxfBinarySentinel.size();
    pos_ = preambleSize_;
    line_ = 0;
    // NUL bytes are ordinary in binary values, so no NUL offset is kept.
    firstNul_ = kNone;
    if (atEnd()) {
      fail("no tags after the binary DXF sentinel", pos_, 0);
      return;
    }
    detectBinaryCodeWidth();
    return;
  }
  format_ = DxfFormat::Ascii;
  if (data_.substr(0, kUtf8Bom.size()) == kUtf8Bom) preambleSize_ = kUtf8Bom.size();
  pos_ = preambleSize_;
  // Knowing the first NUL once lets nextAscii reject a NUL in a line with one comparison against
  // the line's end instead of scanning every line.
  const void* nul = std::memchr(data_.data(), '\0', data_.size());
  firstNul_ = nul ? static_cast<const char*>(nul) - data_.data() : kNone;
  const void* nl = std::memchr(data_.data(), '\n', data_.size());
  // Only the file's first LF is inspected: crlf() is true when the byte before it is CR, whatever
  // later lines use.
  crlf_ = nl && nl != data_.data() && static_cast<const char*>(nl)[-1] == '\r';
  // A file holding only a byte-order mark also counts as empty, since pos_ already sits after it.
  if (atEnd()) fail("the file is empty", 0, 0);
}

void DxfTagReader::detectBinaryCodeWidth() {
  const size_t p = pos_;
  // The 2-byte reading is tried first. Bytes 00 00 53 give code 0 followed by a string, so 2-byte
  // codes; bytes 00 53 45 give code 0x5300 = 21248, so the 1-byte reading is tried and gives code
  // 0 followed by "SE...".
  if (p + 2 <= data_.size() && plausibleFirstTag(data_, p + 2, loadLe16(data_.data() + p))) {
    oneByteCodes_ = false;
    return;
  }
  // A leading 255 is the 1-byte escape, so the code is in the next two bytes (999 appears as FF E7
  // 03).
  const auto first = static_cast<unsigned char>(data_[p]);
  if (first == 255) {
    oneByteCodes_ = p + 3 <= data_.size() &&
                    plausibleFirstTag(data_, p + 3, loadLe16(data_.data() + p + 1));
  } else {
    // When neither reading is plausible, oneByteCodes_ ends false and nextBinary reports the first
    // tag that fails under 2-byte codes.
    oneByteCodes_ = plausibleFirstTag(data_, p + 1, first);
  }
}

DxfTagReader DxfTagReader::part(size_t begin, uint32_t line, size_t end) const {
  // The copy keeps format_, oneByteCodes_, crlf_, preambleSize_ and firstNul_. Cutting data_ at
  // end instead of slicing from begin keeps offsets absolute, so tags and errors match those of
  // the whole file.
  DxfTagReader r = *this;  // the format as this reader found it
  r.data_ = data_.substr(0, end);
  r.pos_ = begin;
  r.line_ = line;
  // The copy starts unfailed even when this reader has failed.
  r.failed_ = false;
  r.error_ = DxfError();
  return r;
}

bool DxfTagReader::fail(std::string message, uint64_t offset, uint32_t line) {
  failed_ = true;
  error_.message = std::move(message);
  error_.offset = offset;
  error_.line = line;
  return false;
}

bool DxfTagReader::next(DxfTag& tag) {
  // Nothing in this reader clears failed_; only a copy made by part() starts over.
  if (failed_ || atEnd()) return false;
  return format_ == DxfFormat::Ascii ? nextAscii(tag) : nextBinary(tag);
}

bool DxfTagReader::peek(DxfTag& tag) {
  // Only pos_ and line_ are restored, so a peek that fails still leaves the reader failed with its
  // error recorded.
  const size_t pos = pos_;
  const uint32_t line = line_;
  const bool ok = next(tag);
  pos_ = pos;
  line_ = line;
  return ok;
}

bool DxfTagReader::nextAscii(DxfTag& tag) {
  const char* base = data_.data();
  const size_t size = data_.size();

  // Group-code line. Most are blanks and at most five digits: read in one
  // pass; anything else through the general path below.
  const size_t codeStart = pos_;
  const char* nl = nullptr;
  size_t codeEnd = 0;
  DxfLineEnd codeEnding = DxfLineEnd::Lf;
  int code = -1;
  {
    // Fast path: spaces only (tabs go to the general path), up to five digits, spaces, then LF or
    // CRLF. "  10\r\n" gives code 10 and CrLf with nl at the LF; any other shape leaves code at
    // -1.
    size_t p = codeStart;
    while (p < size && base[p] == ' ') ++p;
    const size_t digits = p;
    int v = 0;
    while (p < size && p - digits < 5 && base[p] >= '0' && base[p] <= '9') v = v * 10 + (base[p++] - '0');
    if (p > digits && v <= 65535) {
      size_t e = p;
      while (e < size && base[e] == ' ') ++e;
      if (e < size && base[e] == '\n') {
        nl = base + e;
        codeEnd = e;
        code = v;
      } else if (e + 1 < size && base[e] == '\r' && base[e + 1] == '\n') {
        nl = base + e + 1;
        codeEnd = e;
        codeEnding = DxfLineEnd::CrLf;
        code = v;
      }
    }
  }
  if (code < 0) {
    // General path: the line runs to the next LF, or to the data's end with ending None; a CR just
    // before the LF is counted as part of a CRLF ending.
    nl = static_cast<const char*>(std::memchr(base + codeStart, '\n', size - codeStart));
    codeEnd = nl ? static_cast<size_t>(nl - base) : size;
    codeEnding = nl ? DxfLineEnd::Lf : DxfLineEnd::None;
    if (nl && codeEnd > codeStart && base[codeEnd - 1] == '\r') {
      --codeEnd;
      codeEnding = DxfLineEnd::CrLf;
    }
  }
  const size_t codeEol = nl ? static_cast<size_t>(nl - base) : size;
  if (firstNul_ < codeEol) return fail("NUL byte in an ASCII DXF file", firstNul_, line_);
  const std::string_view codeText = data_.substr(codeStart, codeEnd - codeStart);
  // parseCode runs only when the fast path gave up; its -1 or -2 picks the message below.
  if (code < 0) code = parseCode(codeText);
  if (code == -1) return fail("group code " + quoted(codeText) + " is not a number", codeStart, line_);
  if (code == -2)
    return fail("group code " + quoted(codeText) + " is out of range (0..65535)", codeStart, line_);

  // Value line.
  const size_t valueStart = codeEol + 1;
  // A code line must be followed by a value line, so a code line without LF, or whose LF is the
  // last byte, fails.
  if (!nl || valueStart >= size)
    return fail("group code " + std::to_string(code) + " has no value: the file ends", codeStart,
                line_);
  const auto* nl2 = static_cast<const char*>(std::memchr(base + valueStart, '\n', size - valueStart));
  const size_t valueEol = nl2 ? static_cast<size_t>(nl2 - base) : size;
  size_t valueEnd = valueEol;
  DxfLineEnd valueEnding = nl2 ? DxfLineEnd::Lf : DxfLineEnd::None;
  // The value keeps its blanks; only the line ending is removed, and an empty value line is
  // accepted.
  if (nl2 && valueEnd > valueStart && base[valueEnd - 1] == '\r') {
    --valueEnd;
    valueEnding = DxfLineEnd::CrLf;
  }
  if (firstNul_ < valueEol) return fail("NUL byte in an ASCII DXF file", firstNul_, line_ + 1);
  const std::string_view value = data_.substr(valueStart, valueEnd - valueStart);

  const DxfValueType type = dxfValueType(code);
  tag.numberKept = false;
  // Numbers are parsed here so a malformed value fails at its own line, and the result is kept for
  // the typed accessors.
  if (type == DxfValueType::Double) {
    if (!parseDxfDouble(value, tag.number.real))
      return fail("value " + quoted(value) + " of group code " + std::to_string(code) +
                      " is not a number",
                  valueStart, line_ + 1);
    tag.numberKept = true;
  } else if (isIntegerType(type)) {
    if (!parseDxfInt(value, tag.number.integer))
      return fail("value " + quoted(value) + " of group code " + std::to_string(code) +
                      " is not an integer",
                  valueStart, line_ + 1);
    tag.numberKept = true;
  }

  tag.code = code;
  tag.value = value;
  tag.codeText = codeText;
  tag.offset = codeStart;
  tag.line = line_;
  tag.codeEnd = codeEnding;
  tag.valueEnd = valueEnding;
  // A last value line without LF ends the data: pos_ goes to size and atEnd() turns true.
  pos_ = nl2 ? valueEol + 1 : size;
  // Each ASCII tag is two lines, so line_ names the next group-code line.
  line_ += 2;
  return true;
}

bool DxfTagReader::nextBinary(DxfTag& tag) {
  const char* base = data_.data();
  const size_t size = data_.size();
  const size_t start = pos_;
  size_t p = start;

  int code;
  // R12 form: one byte, or 255 then a little-endian 16-bit code; FF E8 03 gives 1000.
  if (oneByteCodes_) {
    code = static_cast<unsigned char>(base[p++]);
    if (code == 255) {
      if (size - p < 2) return fail("truncated binary group code", start, 0);
      code = loadLe16(base + p);
      p += 2;
      // Codes below 255 have one form only, so that writing reproduces them.
      if (code < 255)
        return fail("binary group code " + std::to_string(code) +
                        " written with the 255 escape of larger codes",
                    start, 0);
    }
  } else {
    if (size - p < 2) return fail("truncated binary group code", start, 0);
    code = loadLe16(base + p);
    p += 2;
  }
  // Without the code's type the value's length, and thus the next tag's start, is unknown.
  if (!isDxfGroupCode(code))
    return fail("binary group code " + std::to_string(code) + " is not a DXF group code", start, 0);

  const DxfValueType type = dxfValueType(code);
  size_t valueStart = p;
  size_t valueSize = 0;
  size_t tagEnd = 0;
  switch (type) {
    case DxfValueType::String:
    case DxfValueType::Handle: {
      // The NUL is consumed but left out of tag.value.
      const void* nul = std::memchr(base + p, '\0', size - p);
      if (!nul)
        return fail("truncated binary value: the string of group code " + std::to_string(code) +
                        " has no terminating NUL",
                    p, 0);
      valueSize = static_cast<const char*>(nul) - (base + p);
      tagEnd = p + valueSize + 1;
      break;
    }
    case DxfValueType::Binary: {
      if (p >= size)
        return fail("truncated binary value: group code " + std::to_string(code) +
                        " has no length byte",
                    p, 0);
      // One unsigned length byte, so 0 to 255 bytes: 03 AA BB CC gives a 3-byte value, and the
      // next tag starts after CC.
      valueSize = static_cast<unsigned char>(base[p]);
      valueStart = p + 1;
      if (size - valueStart < valueSize)
        return fail("truncated binary value: group code " + std::to_string(code) + " needs " +
                        std::to_string(valueSize) + " bytes, " +
                        std::to_string(size - valueStart) + " left",
                    p, 0);
      tagEnd = valueStart + valueSize;
      break;
    }
    default: {
      // Fixed-size numbers are only length-checked here; tag.number is not filled.
      valueSize = static_cast<size_t>(binaryValueSize(type));
      if (size - p < valueSize)
        return fail("truncated binary value: group code " + std::to_string(code) + " needs " +
                        std::to_string(valueSize) + " bytes, " + std::to_string(size - p) +
                        " left",
                    p, 0);
      tagEnd = p + valueSize;
      break;
    }
  }

  tag.code = code;
  tag.numberKept = false;
  tag.value = data_.substr(valueStart, valueSize);
  tag.codeText = {};
  tag.offset = start;
  tag.line = 0;
  tag.codeEnd = DxfLineEnd::Default;
  tag.valueEnd = DxfLineEnd::Default;
  pos_ = tagEnd;
  return true;
}

}  // namespace yqdxf
