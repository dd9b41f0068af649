#pragma once
// Reads the group-code/value pairs of a DXF file, ASCII or binary, from a
// memory buffer in one pass, without allocating per tag.
//
// ASCII: a tag is two lines, the group code and the value. Lines end in LF or
// CRLF (each line keeps its own ending in DxfTag::codeEnd/valueEnd); the last
// value line may lack a line ending. A group-code line is a decimal integer
// 0..65535 with optional blanks around it. Every value whose group code is a
// number type (Double, Int16, Int32, Int64, Bool) is checked as it is read. A
// leading UTF-8 byte-order mark is skipped and kept in preamble().
//
// Binary: the file starts with kDxfBinarySentinel. R13 and later files store
// each group code as 2 bytes little endian. R12 files store it as 1 byte, and
// codes above 254 as the byte 255 followed by 2 bytes little endian (a code
// below 255 in that form is an error: each code has one form). Which of
// the two a file uses is decided by its first tag, which is "0 SECTION" (or a
// "999" comment) in every DXF file: read with 2-byte codes it gives code 0
// (bytes 00 00) or 999 (E7 03) followed by a non-empty NUL-terminated string;
// read with 1-byte codes it gives code 0 (byte 00) or 999 (FF E7 03) followed
// by a non-empty string. The two readings cannot both succeed: a 1-byte code
// 0 is followed by the first character of the string, a 2-byte code 0 by a
// second zero byte. When neither succeeds the reader uses 2-byte codes and
// reports the first tag that does not parse. A binary group code outside the
// DXF table is an error (its value's length is unknown); binary numbers are
// checked only for their size.
//
// The reader knows nothing of sections or entities: it does not require
// "0 SECTION" or "0 EOF". A caller that stops at "0 EOF" finds any bytes
// that follow in rest().
//
// A reader does not own the buffer; tags point into it. Once next() fails the
// reader stays failed.
#include "DxfError.h"
#include "DxfTag.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace yqdxf {

class DxfTagReader {
 public:
  explicit DxfTagReader(std::string_view data);
  // Tags point into the buffer, so a temporary string cannot be read.
  explicit DxfTagReader(std::string&& data) = delete;

  DxfFormat format() const { return format_; }
  // ASCII: the file's first line ends in CRLF.
  bool crlf() const { return crlf_; }
  // Binary: group codes are 1 byte (R12), else 2 bytes.
  bool oneByteCodes() const { return oneByteCodes_; }
  // Bytes before the first tag: the binary sentinel, a UTF-8 byte-order mark,
  // or nothing.
  std::string_view preamble() const { return data_.substr(0, preambleSize_); }

  // A reader of the same file's bytes [begin, end), in its format, whose
  // first tag starts at `begin` on ASCII line `line`: tags, offsets, lines and
  // errors are those this reader gives for them. REQUIRES: begin is the start
  // of a tag of this file and end the start of a tag or the data's end.
  DxfTagReader part(size_t begin, uint32_t line, size_t end) const;
  // Goes on from `pos` (the start of a tag on line `line`). REQUIRES: not failed.
  void seek(size_t pos, uint32_t line) {
    pos_ = pos;
    line_ = line;
  }

  // Reads the next tag. False at the end of the data or on an error (then
  // failed() is true and error() says what and where).
  bool next(DxfTag& tag);
  // Reads the next tag without consuming it.
  bool peek(DxfTag& tag);

  bool failed() const { return failed_; }
  const DxfError& error() const { return error_; }

  // Byte offset of the next unread tag (the end of the data after the last).
  uint64_t position() const { return pos_; }
  // ASCII: line number of the next unread group code.
  uint32_t lineNumber() const { return line_; }
  bool atEnd() const { return pos_ >= data_.size(); }
  std::string_view data() const { return data_; }
  // The unread bytes.
  std::string_view rest() const { return data_.substr(pos_); }

 private:
  bool nextAscii(DxfTag& tag);
  bool nextBinary(DxfTag& tag);
  void detectBinaryCodeWidth();
  bool fail(std::string message, uint64_t offset, uint32_t line);

  std::string_view data_;
  size_t pos_ = 0;
  size_t firstNul_ = 0;  // ASCII: offset of the first NUL byte, or npos
  size_t preambleSize_ = 0;
  uint32_t line_ = 1;
  DxfFormat format_ = DxfFormat::Ascii;
  bool crlf_ = false;
  bool oneByteCodes_ = false;
  bool failed_ = false;
  DxfError error_;
};

}  // namespace yqdxf
