/*
 * Converts DXF string values between file bytes and UTF-16, and picks the conversion from a file's
 * header. A DxfTextCodec wraps an Impl that owns one ICU converter for the file's encoding and up
 * to five \M+ converters opened on first use. decode converts the bytes and then runs
 * resolveEscapes. encode walks the text one code point at a time and writes a caret, a \U+ escape,
 * UTF-8, or code-page bytes that are checked by converting them back. scanAll reads the data
 * twice: a first pass checks every tag and records $ACADVER and $DWGCODEPAGE, forHeader builds the
 * codec from them, and a second pass decodes each String value for the visitor.
 */
#include "DxfTextCodec.h"

#include "DxfGroupCodeType.h"
#include "DxfTag.h"
#include "DxfTagReader.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace yqdxf {
namespace {

// Lets ConverterPtr release an ICU converter with ucnv_close when it goes out of scope.
struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// $DWGCODEPAGE names and the ICU converters that read them.
struct CodePage {
  const char* dxfName;
  const char* icuName;
};

// Searched by exact match on the trimmed, upper-cased name. Several DXF names share one converter,
// for example BIG5 and ANSI_950. ASCII reads as windows-1252.
constexpr CodePage kCodePages[] = {
    {"ANSI_874", "windows-874"},       {"ANSI_932", "windows-31j"},
    {"ANSI_936", "windows-936-2000"},  {"ANSI_949", "windows-949-2000"},
    {"ANSI_950", "windows-950-2000"},  {"ANSI_1250", "windows-1250"},
    {"ANSI_1251", "windows-1251"},     {"ANSI_1252", "windows-1252"},
    {"ANSI_1253", "windows-1253"},     {"ANSI_1254", "windows-1254"},
    {"ANSI_1255", "windows-1255"},     {"ANSI_1256", "windows-1256"},
    {"ANSI_1257", "windows-1257"},     {"ANSI_1258", "windows-1258"},
    {"ANSI_1361", "ibm-1361"},         {"DOS437", "ibm-437"},
    {"DOS850", "ibm-850"},             {"DOS852", "ibm-852"},
    {"DOS855", "ibm-855"},             {"DOS857", "ibm-857"},
    {"DOS860", "ibm-860"},             {"DOS861", "ibm-861"},
    {"DOS863", "ibm-863"},             {"DOS864", "ibm-864"},
    {"DOS865", "ibm-865"},             {"DOS866", "ibm-866"},
    {"DOS869", "ibm-869"},             {"DOS932", "windows-31j"},
    {"ISO8859-1", "ISO-8859-1"},       {"ISO8859-2", "ISO-8859-2"},
    {"ISO8859-3", "ISO-8859-3"},       {"ISO8859-4", "ISO-8859-4"},
    {"ISO8859-5", "ISO-8859-5"},       {"ISO8859-6", "ISO-8859-6"},
    {"ISO8859-7", "ISO-8859-7"},       {"ISO8859-8", "ISO-8859-8"},
    {"ISO8859-9", "ISO-8859-9"},       {"ISO8859-10", "ISO-8859-10"},
    {"MACINTOSH", "macintosh"},        {"BIG5", "windows-950-2000"},
    {"GB2312", "windows-936-2000"},    {"KSC5601", "windows-949-2000"},
    {"JOHAB", "ibm-1361"},             {"ASCII", "windows-1252"},
    {"UTF-8", "UTF-8"},                {"UTF8", "UTF-8"},
};

// Converters of the \M+n escapes, n = 1..5.
constexpr const char* kMbcsConverters[] = {"windows-31j", "windows-950-2000", "windows-949-2000",
                                           "ibm-1361", "windows-936-2000"};

// Used when $DWGCODEPAGE is empty after trimming.
constexpr std::string_view kDefaultCodePage = "ANSI_1252";
// Compared with the four digits after "AC": "AC1018" gives 1018, which is below this, so the code
// page is used.
constexpr int kFirstUtf8Version = 1021;  // AC1021 = R2007

// Only spaces and tabs are trimmed; other whitespace stays.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Value of 4 hex digits at text[i..i+4), or -1.
int hex4(YqStringView text, size_t i) {
  // Example: "00e9" gives 0x00E9 = 233. A short tail or any non-hex digit gives -1, which callers
  // use as "no escape".
  if (i + 4 > text.size()) return -1;
  int v = 0;
  for (size_t k = i; k < i + 4; ++k) {
    const int d = hexValue(text[k]);
    if (d < 0) return -1;
    v = (v << 4) | d;
  }
  return v;
}

enum class Escape { None, Unicode, Mbcs };

// The escape that starts at text[i] (a backslash), if any.
Escape escapeAt(YqStringView text, size_t i) {
  // \U+XXXX needs 7 units and \M+nXXXX needs 8. hex4 checks its own bounds, so only the first
  // three units are checked here.
  if (i + 3 > text.size() || text[i] != u'\\' || text[i + 2] != u'+') return Escape::None;
  if (text[i + 1] == u'U' && hex4(text, i + 3) >= 0) return Escape::Unicode;
  // The i + 4 test keeps the read of digit n inside the text.
  if (text[i + 1] == u'M' && i + 4 <= text.size() && text[i + 3] >= u'1' && text[i + 3] <= u'5' &&
      hex4(text, i + 4) >= 0)
    return Escape::Mbcs;
  return Escape::None;
}

ConverterPtr openConverter(const char* icuName) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr conv(ucnv_open(icuName, &status));
  if (U_FAILURE(status)) return nullptr;
  // STOP callbacks turn invalid or unmappable input into an error instead of a substitute
  // character. toUtf16 and fromUtf16 rely on this to detect failure.
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return nullptr;
  return conv;
}

// Converts `bytes` to UTF-16, appending to `out`. On invalid input returns
// false and sets *badOffset to the offset of the first invalid byte.
bool toUtf16(UConverter* conv, std::string_view bytes, YqString& out, size_t* badOffset) {
  // Converters are reused across calls, so state left by an earlier conversion is dropped first.
  ucnv_reset(conv);
  const size_t base = out.size();
  // Reserves two units per input byte plus two, then trims to what was actually written.
  out.resize(base + 2 * bytes.size() + 2);
  UChar* target = reinterpret_cast<UChar*>(out.data() + base);
  UChar* const targetStart = target;
  UChar* const targetLimit = reinterpret_cast<UChar*>(out.data() + out.size());
  const char* source = bytes.data();
  const char* const sourceLimit = bytes.data() + bytes.size();
  UErrorCode status = U_ZERO_ERROR;
  // Flush is true, so an incomplete sequence at the end of the bytes counts as invalid.
  ucnv_toUnicode(conv, &target, targetLimit, &source, sourceLimit, nullptr, true, &status);
  if (U_FAILURE(status)) {
    char invalid[32];
    int8_t invalidLength = sizeof invalid;
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_getInvalidChars(conv, invalid, &invalidLength, &ignored);
    if (U_FAILURE(ignored)) invalidLength = 0;
    // The invalid bytes were already consumed, so their count is subtracted. Example: 5 bytes
    // consumed with a 2-byte bad sequence gives offset 3.
    const size_t consumed = static_cast<size_t>(source - bytes.data());
    *badOffset = consumed >= static_cast<size_t>(invalidLength) ? consumed - invalidLength : 0;
    // On failure, out is restored to its length before the call.
    out.resize(base);
    return false;
  }
  out.resize(base + static_cast<size_t>(target - targetStart));
  return true;
}

// Converts one code point (1 or 2 UTF-16 units) to bytes; false if the
// converter has no mapping for it.
bool fromUtf16(UConverter* conv, YqStringView units, std::string& out) {
  ucnv_reset(conv);
  char buf[16];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(conv, buf, sizeof buf,
                                    reinterpret_cast<const UChar*>(units.data()),
                                    static_cast<int32_t>(units.size()), &status);
  // The not-terminated warning means all 16 bytes were filled, and is treated as a failure. An
  // empty result also fails.
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || n <= 0) return false;
  out.assign(buf, static_cast<size_t>(n));
  return true;
}

// Always writes four upper-case digits, so a backslash gives "\U+005C".
void appendUnicodeEscape(std::string& out, char16_t unit) {
  static const char* hex = "0123456789ABCDEF";
  out += "\\U+";
  out += hex[(unit >> 12) & 15];
  out += hex[(unit >> 8) & 15];
  out += hex[(unit >> 4) & 15];
  out += hex[unit & 15];
}

bool allAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

struct DxfTextCodec::Impl {
  std::string name;
  DxfFormat format = DxfFormat::Ascii;
  bool utf8 = false;
  bool escapeAllNonAscii = false;  // ANSI_1252: every non-ASCII character as \U+
  bool asciiTransparent = false;   // bytes 0x01..0x7F are the same ASCII characters
  ConverterPtr conv;
  // Mutable so the const decode path can open converters lazily. mbcsTried stops a failed open
  // from being retried on every escape.
  mutable std::array<ConverterPtr, 5> mbcs;
  mutable std::array<bool, 5> mbcsTried{};

  UConverter* mbcsConverter(int n) const {
    // escapeAt only accepts n from 1 to 5, so i is 0..4.
    const size_t i = static_cast<size_t>(n - 1);
    if (!mbcsTried[i]) {
      mbcsTried[i] = true;
      mbcs[i] = openConverter(kMbcsConverters[i]);
    }
    return mbcs[i].get();
  }

  bool resolveEscapes(YqString& text, std::string* error) const;
  void appendControl(std::string& out, char16_t c) const;
};

DxfTextCodec::DxfTextCodec(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DxfTextCodec::DxfTextCodec(DxfTextCodec&&) noexcept = default;
DxfTextCodec& DxfTextCodec::operator=(DxfTextCodec&&) noexcept = default;
DxfTextCodec::~DxfTextCodec() = default;

bool DxfTextCodec::isUtf8() const { return impl_->utf8; }
DxfFormat DxfTextCodec::format() const { return impl_->format; }
const std::string& DxfTextCodec::name() const { return impl_->name; }

std::optional<DxfTextCodec> DxfTextCodec::forCodePage(std::string_view dwgcodepage,
                                                      std::string* error, DxfFormat format) {
  // Example: " ansi_936 " becomes "ANSI_936"; the error message still quotes the text as given.
  std::string name = upperAscii(trimBlanks(dwgcodepage));
  if (name.empty()) name = kDefaultCodePage;
  const CodePage* page = nullptr;
  for (const CodePage& p : kCodePages)
    if (name == p.dxfName) page = &p;
  if (!page) {
    if (error) *error = "unknown code page \"" + std::string(dwgcodepage) + "\"";
    return std::nullopt;
  }
  auto impl = std::make_unique<Impl>();
  impl->format = format;
  impl->conv = openConverter(page->icuName);
  if (!impl->conv) {
    if (error) *error = "code page " + name + " has no converter in this ICU build";
    return std::nullopt;
  }
  // Both UTF-8 spellings share one converter, and the codec is named "UTF-8".
  impl->utf8 = std::strcmp(page->icuName, "UTF-8") == 0;
  impl->name = impl->utf8 ? "UTF-8" : name;
  // Matches the converter, so ASCII pages get this flag as well as ANSI_1252.
  impl->escapeAllNonAscii = std::strcmp(page->icuName, "windows-1252") == 0;

  // Probe for asciiTransparent: converts 0x01..0x7F and requires each to give the same code unit.
  // The loop stops before 0x7F because incrementing a signed char past it would overflow, so 0x7F
  // is appended separately.
  std::string ascii;
  for (char c = 1; c < 0x7F; ++c) ascii += c;
  ascii += '\x7F';
  YqString wide;
  size_t bad = 0;
  impl->asciiTransparent = toUtf16(impl->conv.get(), ascii, wide, &bad) &&
                           wide.size() == ascii.size() &&
                           std::equal(ascii.begin(), ascii.end(), wide.begin(),
                                      [](char a, char16_t w) { return char16_t(a) == w; });
  return DxfTextCodec(std::move(impl));
}

DxfTextCodec DxfTextCodec::utf8(DxfFormat format) {
  // Goes through the same table lookup as a named code page.
  std::optional<DxfTextCodec> codec = forCodePage("UTF-8", nullptr, format);
  return std::move(*codec);
}

std::optional<DxfTextCodec> DxfTextCodec::forHeader(std::string_view acadver,
                                                    std::string_view dwgcodepage,
                                                    std::string* error, DxfFormat format) {
  const std::string_view version = trimBlanks(acadver);
  if (!version.empty()) {
    int number = 0;
    // Accepts "AC" in either case followed by exactly four digits. An empty $ACADVER skips this
    // check and the code page decides.
    bool valid = version.size() == 6 && (version[0] == 'A' || version[0] == 'a') &&
                 (version[1] == 'C' || version[1] == 'c');
    for (size_t i = 2; valid && i < 6; ++i) {
      valid = version[i] >= '0' && version[i] <= '9';
      // Digits are accumulated even after a failure, but the number is only used when valid.
      number = number * 10 + (version[i] - '0');
    }
    if (!valid) {
      if (error) *error = "unknown $ACADVER \"" + std::string(acadver) + "\"";
      return std::nullopt;
    }
    // Example: "AC1024" gives 1024 ≥ 1021, so UTF-8 is used and dwgcodepage is ignored.
    if (number >= kFirstUtf8Version) return utf8(format);
  }
  return forCodePage(dwgcodepage, error, format);
}

bool DxfTextCodec::decode(std::string_view raw, YqString& out, std::string* error) const {
  out.clear();
  const Impl& d = *impl_;
  // Pure-ASCII text in a transparent encoding is widened unit by unit without calling ICU.
  if (d.asciiTransparent && allAscii(raw)) {
    out.assign(raw.begin(), raw.end());
  } else {
    size_t bad = 0;
    if (!toUtf16(d.conv.get(), raw, out, &bad)) {
      if (error)
        *error = "invalid " + d.name + " byte sequence at byte " + std::to_string(bad) +
                 " of the text";
      return false;
    }
  }
  // Escapes are matched on the decoded UTF-16, so an escape is recognised whatever the file's
  // encoding.
  return d.resolveEscapes(out, error);
}

bool DxfTextCodec::Impl::resolveEscapes(YqString& text, std::string* error) const {
  const bool carets = format == DxfFormat::Ascii;
  // Finds the first backslash or caret. Text with neither returns without being copied.
  size_t i = 0;
  while (i < text.size() && text[i] != u'\\' && !(carets && text[i] == u'^')) ++i;
  if (i == text.size()) return true;
  YqString out(text.substr(0, i));
  while (i < text.size()) {
    const char16_t c = text[i];
    const Escape escape = c == u'\\' ? escapeAt(text, i) : Escape::None;
    if (escape == Escape::Unicode) {
      // One escape gives one unit. A surrogate pair written as two escapes is rejoined just by
      // appending the two units in order.
      out += static_cast<char16_t>(hex4(text, i + 3));
      i += 7;
    } else if (escape == Escape::Mbcs) {
      const int n = text[i + 3] - u'0';
      const int bytes = hex4(text, i + 4);
      // The high byte comes first: 0x82A0 gives bytes 0x82 then 0xA0.
      const char pair[2] = {static_cast<char>(bytes >> 8), static_cast<char>(bytes & 0xFF)};
      UConverter* conv = mbcsConverter(n);
      YqString one;
      size_t bad = 0;
      // Accepted only if the two bytes decode to one BMP unit or one valid surrogate pair. Two
      // bytes that read as two separate characters fail.
      const bool ok = conv && toUtf16(conv, std::string_view(pair, 2), one, &bad) &&
                      (one.size() == 1 || (one.size() == 2 && U16_IS_LEAD(one[0]) &&
                                           U16_IS_TRAIL(one[1])));
      if (!ok) {
        // The position is an index into the decoded UTF-16 text, not a byte offset.
        if (error)
          *error = "\\M+" + std::to_string(n) + " escape at character " + std::to_string(i) +
                   (conv ? " names no single character" : " has no converter in this ICU build");
        return false;
      }
      out += one;
      i += 8;
    } else if (carets && c == u'^' && i + 1 < text.size() &&
               (text[i + 1] == u' ' || (text[i + 1] >= u'@' && text[i + 1] <= u'_'))) {
      // Example: "^J" gives 0x4A − 0x40 = 0x0A. A caret followed by anything else, or at the end,
      // falls through and is copied as it is.
      out += text[i + 1] == u' ' ? u'^' : static_cast<char16_t>(text[i + 1] - u'@');
      i += 2;
    } else {
      out += c;
      ++i;
    }
  }
  text = std::move(out);
  return true;
}

// A character no file value may hold as it is: every control character and the
// caret in ASCII files (caret notation), NUL in binary files (\U+0000).
void DxfTextCodec::Impl::appendControl(std::string& out, char16_t c) const {
  // In binary files only NUL reaches this. In ASCII files c + 0x40 maps tab (0x09) to "^I", and a
  // caret becomes "^ ".
  if (format == DxfFormat::Binary) {
    appendUnicodeEscape(out, c);
  } else if (c == u'^') {
    out += "^ ";
  } else {
    out += '^';
    out += static_cast<char>(c + 0x40);
  }
}

std::string DxfTextCodec::encode(YqStringView text) const {
  const Impl& d = *impl_;
  std::string out;
  out.reserve(text.size());
  std::string bytes;
  YqString check;
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    size_t units = 1;
    // A lead unit followed by a trail unit is taken as one code point. A lone surrogate is handled
    // as a single unit.
    if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) units = 2;
    const YqStringView cp = text.substr(i, units);
    i += units;

    // Checked against the source text: a backslash that starts a valid escape pattern is written
    // as \U+005C. Other backslashes pass through unchanged.
    if (c == u'\\' && escapeAt(text, i - 1) != Escape::None) {
      appendUnicodeEscape(out, c);
      continue;
    }
    // Controls are handled before the ASCII fast path so they are never written raw.
    if (d.format == DxfFormat::Ascii ? (c < 0x20 || c == u'^') : c == 0) {
      d.appendControl(out, c);
      continue;
    }
    if (c < 0x80 && d.asciiTransparent) {
      out += static_cast<char>(c);
      continue;
    }
    if (d.utf8) {
      // A lone surrogate cannot be written in UTF-8, so it goes out as \U+ and decodes back to the
      // same unit.
      if (U16_IS_SURROGATE(c) && units == 1) {
        appendUnicodeEscape(out, c);
        continue;
      }
      const UChar32 code = units == 2 ? U16_GET_SUPPLEMENTARY(cp[0], cp[1]) : UChar32(c);
      char buf[4];
      int32_t n = 0;
      // A code point up to 0x10FFFF needs at most four UTF-8 bytes, which buf holds.
      U8_APPEND_UNSAFE(buf, n, code);
      out.append(buf, static_cast<size_t>(n));
      continue;
    }
    // A code page: use its bytes only if they read back as the same character.
    bool direct = !(d.escapeAllNonAscii && c >= 0x80) && fromUtf16(d.conv.get(), cp, bytes);
    if (direct) {
      check.clear();
      size_t bad = 0;
      // Bytes are kept only if converting them back gives exactly the same units. Otherwise the
      // units are escaped.
      direct = toUtf16(d.conv.get(), bytes, check, &bad) && YqStringView(check) == cp;
    }
    if (direct) {
      out += bytes;
    } else {
      // A supplementary character gives two \U+ escapes, one per surrogate.
      for (char16_t unit : cp) appendUnicodeEscape(out, unit);
    }
  }
  return out;
}

namespace {

// The views point into the scanned data. The tags keep the offset and line for error reports.
struct HeaderInfo {
  std::string_view acadver;
  std::string_view codepage;
  DxfTag acadverTag;
  DxfTag codepageTag;
};

std::string_view trimmedValue(const DxfTag& tag) { return trimBlanks(tag.value); }

}  // namespace

bool scanAll(std::string_view data, DxfError* error, const DxfTextVisitor& visit) {
  // Fills *error when it is given and makes the caller return false in one statement.
  auto fail = [error](std::string message, uint64_t offset, uint32_t line) {
    if (error) *error = DxfError{std::move(message), offset, line};
    return false;
  };

  // Pass 1: check every tag and find the header variables that select the codec.
  HeaderInfo header;
  bool haveVersion = false, haveCodePage = false;
  {
    DxfTagReader reader(data);
    DxfTag tag;
    // Set by a code-9 tag naming the variable, so the next tag is read as its value. Only the
    // first value of each variable is kept.
    int pendingVariable = 0;  // 1: value of $ACADVER follows, 2: of $DWGCODEPAGE
    while (reader.next(tag)) {
      if (pendingVariable == 1 && !haveVersion) {
        header.acadver = trimmedValue(tag);
        header.acadverTag = tag;
        haveVersion = true;
      } else if (pendingVariable == 2 && !haveCodePage) {
        header.codepage = trimmedValue(tag);
        header.codepageTag = tag;
        haveCodePage = true;
      }
      // Cleared after every tag, so only the tag right after the name counts.
      pendingVariable = 0;
      if (tag.code == 9) {
        const std::string_view name = trimmedValue(tag);
        if (name == "$ACADVER") pendingVariable = 1;
        if (name == "$DWGCODEPAGE") pendingVariable = 2;
      }
      // Tags after "0 EOF" are not read in either pass.
      if (tag.code == 0 && trimmedValue(tag) == "EOF") break;
    }
    if (reader.failed()) {
      if (error) *error = reader.error();
      return false;
    }
  }

  std::string message;
  // A fresh reader is used only to detect whether the file is ASCII or binary.
  const DxfFormat format = DxfTagReader(data).format();
  std::optional<DxfTextCodec> codec =
      DxfTextCodec::forHeader(header.acadver, header.codepage, &message, format);
  if (!codec) {
    // Retries with no code page to find which variable failed. If $ACADVER alone fails, the error
    // points at its tag; otherwise it points at the $DWGCODEPAGE tag.
    const bool versionAtFault = !DxfTextCodec::forHeader(header.acadver, {}, nullptr);
    const DxfTag& where = versionAtFault ? header.acadverTag : header.codepageTag;
    return fail(std::move(message), where.offset, where.line);
  }

  // Pass 2: decode every string value.
  DxfTagReader reader(data);
  DxfTag tag;
  YqString text;
  while (reader.next(tag)) {
    // Only group codes of String type are decoded, and text is reused for each one.
    if (dxfValueType(tag.code) == DxfValueType::String) {
      if (!codec->decode(tag.value, text, &message))
        return fail("text of group code " + std::to_string(tag.code) + ": " + message,
                    tag.offset, tag.line);
      // An empty visitor still lets every string be checked for decoding.
      if (visit) visit(tag, text, *codec);
    }
    if (tag.code == 0 && trimmedValue(tag) == "EOF") break;
  }
  return true;
}

}  // namespace yqdxf
