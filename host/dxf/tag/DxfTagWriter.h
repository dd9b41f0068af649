#pragma once
// Appends DXF tags, ASCII or binary, to a string.
//
// writeTag(const DxfTag&) reproduces a tag read by DxfTagReader byte for byte,
// so a file read and written tag by tag (plus preamble() and any bytes after
// the last tag, via writeRaw) comes out unchanged; it checks only that the tag
// can be framed (no line break inside an ASCII line, binary values of their
// type's size, strings without NUL, chunks up to 255 bytes). The other write
// functions produce new or changed values and check them first: each returns
// false and writes nothing when the value does not fit the group code's type
// or cannot be stored in the format (a line break in an ASCII value, a NUL in
// a binary string, an integer out of range, a binary chunk over 255 bytes).
//
// ASCII group codes are written like AutoCAD, right-aligned to width 3
// ("  0", " 10", "100", "1000"), unless a sample code line shows another
// style. ASCII integers from writeInt are right-aligned like AutoCAD: width 6
// for Int16 and Bool codes, 9 for Int32, 18 for Int64.
#include "DxfTag.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace yqdxf {

class DxfTagReader;

struct DxfWriterOptions {
  DxfFormat format = DxfFormat::Ascii;
  bool crlf = false;          // ASCII: lines end in CRLF (else LF)
  bool oneByteCodes = false;  // binary: R12 group codes (1 byte; 255 + 2 bytes above 254)
};

class DxfTagWriter {
 public:
  // REQUIRES: `out` outlives the writer.
  DxfTagWriter(std::string& out, DxfFormat format, bool crlf = false);
  DxfTagWriter(std::string& out, const DxfWriterOptions& options);

  // Options that write tags the way `reader`'s file holds them.
  static DxfWriterOptions optionsLike(const DxfTagReader& reader);

  const DxfWriterOptions& options() const { return options_; }
  std::string& output() { return out_; }

  // Binary: appends kDxfBinarySentinel. ASCII: does nothing.
  void writeSentinel();
  // Appends bytes verbatim (e.g. a span of the source file).
  void writeRaw(std::string_view bytes);

  // Writes a tag exactly as read. ASCII: codeText (or the padded code when it
  // is empty), the value, and the line endings the tag records (Default: the
  // writer's). REQUIRES: the tag was read from (or built for) a file of the
  // writer's format and codeText spells tag.code.
  bool writeTag(const DxfTag& tag);
  // Writes a tag read from a file of `tagFormat`, converting the value when
  // that differs from the writer's format. A string holding a control byte or
  // a caret is not converted (false): ASCII files write those in caret
  // notation, which takes the text codec (decode with the codec of one format,
  // encode with the other's).
  bool writeTag(const DxfTag& tag, DxfFormat tagFormat);
  // Writes a new or changed value given as ASCII DXF text. Binary converts it
  // for the code's type: Double to 8 bytes, Int16 2, Int32 4, Int64 8, Bool 1,
  // Binary (310-319, 1004) from hex text to a length byte and the bytes,
  // String and Handle NUL-terminated.
  bool writeTag(int code, std::string_view valueText, std::string_view codeTextLike = {});
  // False unless `code` is a Double code and `value` is finite.
  bool writeDouble(int code, double value, std::string_view codeTextLike = {});
  // False unless `code` is an integer code and `value` fits it (Int16 accepts
  // -32768..65535 and Int32 -2^31..2^32-1, storing the bit pattern, as some
  // producers write flag words unsigned; Bool 0..255).
  bool writeInt(int code, int64_t value, std::string_view codeTextLike = {});

  // The shortest text that reads back as the same double ("0.0", "0.1",
  // "1e+20"); always has a point or an exponent. REQUIRES: value is finite.
  static std::string formatDouble(double value);
  // The group-code line for `code` in the style of `codeTextLike`: right-aligned
  // to its width when it has leading blanks, left-aligned to its width when it
  // has only trailing blanks, bare when it has none; AutoCAD's width-3 style
  // when it is empty.
  static std::string formatCode(int code, std::string_view codeTextLike = {});

 private:
  void appendEol(DxfLineEnd end);
  void appendBinaryCode(int code);
  bool writeAsciiTag(int code, std::string_view codeText, std::string_view value,
                     DxfLineEnd codeEnd, DxfLineEnd valueEnd);
  bool writeBinaryValue(int code, std::string_view valueText);

  std::string& out_;
  DxfWriterOptions options_;
};

}  // namespace yqdxf
