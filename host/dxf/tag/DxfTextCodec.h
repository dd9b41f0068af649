#pragma once
// Text encoding of DXF string values.
//
// From AC1021 (R2007) on, strings are UTF-8 whatever $DWGCODEPAGE says. Before,
// $DWGCODEPAGE names the code page (ANSI_1252 when missing), converted with
// ICU. In both, decoding resolves AutoCAD's escapes:
//   \U+XXXX   one UTF-16 code unit, XXXX hex (a pair of escapes gives a
//             character outside the BMP)
//   \M+nXXXX  a double-byte character: n = 1 Shift-JIS (932), 2 Big5 (950),
//             3 Wansung (949), 4 Johab (1361), 5 GBK (936); XXXX its two bytes
// ("U" and "M" upper case, hex digits either case). Every backslash followed by
// one of these patterns is an escape; there is no other backslash escape at
// this level (MTEXT's "\\" belongs to the MTEXT parser above).
// ASCII files also hold control characters in caret notation: "^" followed by
// a character from "@" to "_" is the control character 0x00..0x1F ("^I" tab,
// "^J" line feed) and "^ " is a caret; any other "^" is itself. Binary files
// hold control characters as they are.
//
// Encoding writes what the file's encoding holds directly and \U+XXXX for the
// rest. In an ANSI_1252 file every non-ASCII character is escaped, as AutoCAD
// does. A backslash that would read back as the start of an escape is written
// \U+005C. ASCII: control characters become "^X" and a caret "^ ". Binary: NUL
// becomes \U+0000. So decode(encode(s)) == s for every s.
//
// A codec is used by one thread at a time (it keeps ICU converters).
#include "DxfError.h"
#include "DxfTag.h"
#include "YqString.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace yqdxf {

class DxfTextCodec {
 public:
  // The codec for a file whose header holds `acadver` ($ACADVER, e.g. "AC1015";
  // empty when the file has no header) and `dwgcodepage` ($DWGCODEPAGE, e.g.
  // "ANSI_936"; empty when missing). Code page names are case-insensitive:
  // ANSI_874, ANSI_932, ANSI_936, ANSI_949, ANSI_950, ANSI_1250..ANSI_1258,
  // ANSI_1361, DOS437, DOS850, DOS852, DOS855, DOS857, DOS860, DOS861, DOS863,
  // DOS864, DOS865, DOS866, DOS869, DOS932, ISO8859-1..ISO8859-10, MACINTOSH,
  // BIG5, GB2312, KSC5601, JOHAB, ASCII (read as ANSI_1252), UTF-8.
  // Fails (nullopt, *error set) for an unknown code page or $ACADVER, or a code
  // page the ICU build cannot convert. `format` is the file's format (caret
  // notation is ASCII only).
  static std::optional<DxfTextCodec> forHeader(std::string_view acadver,
                                               std::string_view dwgcodepage, std::string* error,
                                               DxfFormat format = DxfFormat::Ascii);
  // The codec of a code page named as above.
  static std::optional<DxfTextCodec> forCodePage(std::string_view dwgcodepage, std::string* error,
                                                 DxfFormat format = DxfFormat::Ascii);
  // The codec of R2007 and later files.
  static DxfTextCodec utf8(DxfFormat format = DxfFormat::Ascii);

  DxfTextCodec(DxfTextCodec&&) noexcept;
  DxfTextCodec& operator=(DxfTextCodec&&) noexcept;
  ~DxfTextCodec();

  bool isUtf8() const;
  DxfFormat format() const;
  // "UTF-8" or the code page's name as listed above, upper case ("ANSI_936").
  const std::string& name() const;

  // File bytes to UTF-16 with the escapes (and in ASCII files the carets)
  // resolved. False (and *error says what and where) for bytes that are not
  // valid in the encoding or an \M+ escape that names no single character.
  bool decode(std::string_view raw, YqString& out, std::string* error) const;
  // UTF-16 to file bytes; never fails (see above).
  std::string encode(YqStringView text) const;

 private:
  struct Impl;
  explicit DxfTextCodec(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Called by scanAll for each decoded string value.
using DxfTextVisitor =
    std::function<void(const DxfTag& tag, const YqString& text, const DxfTextCodec& codec)>;

// Reads the tags of a whole DXF file (up to "0 EOF" or the end) and decodes
// every String value with the codec its header and format select ($ACADVER
// and $DWGCODEPAGE, as DxfTextCodec::forHeader), calling `visit` for each. False
// with *error set (when error is not null) on the first tag error, an unknown
// code page, or a string that does not decode.
bool scanAll(std::string_view data, DxfError* error, const DxfTextVisitor& visit = {});

}  // namespace yqdxf
