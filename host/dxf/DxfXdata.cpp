/*
 * Converts extended data between DXF tags and a linked list of result buffers, and compares two
 * such lists. readXdata builds the list from tags with codes of 1000 and up. It folds the y and z
 * tags of a point into the point that its x tag started. writeXdata does the reverse, splitting
 * each point into three tags and writing binary chunks as hex. Text goes through the text codec in
 * both directions.
 */
#include "DxfXdata.h"

#include "DxfTagWriter.h"
#include "DxfTextCodec.h"

namespace yqdxf {
namespace {

// These are the x codes of points; y and z follow at code+10 and code+20 (1010 x, 1020 y, 1030 z).
bool isPointCode(int code) { return code >= 1010 && code <= 1013; }

}  // namespace

bool readXdata(std::span<const DxfTag> tags, DxfFormat format, const DxfTextCodec& codec,
               YqResBufPtr& out, std::string* error, const DxfTag** badTag) {
  out.reset();
  YqResBuf* tail = nullptr;
  // The first buffer becomes the owned head of out, and later ones are chained by rbnext, so the
  // list keeps the order of the tags.
  auto append = [&](short restype) {
    YqResBuf* rb = yqutNewRb(restype);
    if (tail)
      tail->rbnext = rb;
    else
      out.reset(rb);
    tail = rb;
    return rb;
  };
  for (const DxfTag& tag : tags) {
    const int code = tag.code;
    if (code < 1000) continue;
    // Example: 1031-10 = 1021 is not a point code, but 1031-20 = 1011 is, so the base is 1011 and
    // the value is z.
    if (isPointCode(code - 10) || isPointCode(code - 20)) {
      // y or z of the point just started; a stray one is kept as a real.
      const int base = isPointCode(code - 10) ? code - 10 : code - 20;
      double v = 0;
      toDouble(tag, format, v);
      // The tag only fills the last buffer when that buffer is a point with the same base;
      // otherwise it becomes a separate real under its own code.
      if (tail && tail->restype == base) {
        auto p = std::get<YqGePoint3d>(tail->value);
        (code - base == 10 ? p.y : p.z) = v;
        tail->value = p;
      } else {
        append(static_cast<short>(code))->value = v;
      }
      continue;
    }
    YqResBuf* rb = append(static_cast<short>(code));
    if (isPointCode(code)) {
      double x = 0;
      toDouble(tag, format, x);
      rb->value = YqGePoint3d(x, 0, 0);
    } else if (code >= 1040 && code <= 1042) {
      double v = 0;
      toDouble(tag, format, v);
      rb->value = v;
    } else if (code == 1070 || code == 1071) {
      int64_t v = 0;
      toInt(tag, format, v);
      rb->value = v;
    } else if (code == 1004) {
      std::string bytes;
      toBytes(tag, format, bytes);
      rb->value = std::move(bytes);
    } else {
      YqString s;
      // On a decode failure, out keeps the buffers read so far and badTag points at the failing
      // tag.
      if (!codec.decode(tag.value, s, error)) {
        if (badTag) *badTag = &tag;
        return false;
      }
      rb->value = std::move(s);
    }
  }
  return true;
}

bool sameXdata(const YqResBuf* a, const YqResBuf* b) {
  // Walks both lists in step and stops at the first type or value that differs.
  for (; a && b; a = a->rbnext, b = b->rbnext)
    if (a->restype != b->restype || a->value != b->value) return false;
  // The lists must also end together, so a list that is a prefix of the other is not equal.
  return a == nullptr && b == nullptr;
}

void writeXdata(DxfTagWriter& writer, const DxfTextCodec& codec, const YqResBuf* list) {
  static const char* kHex = "0123456789ABCDEF";
  for (const YqResBuf* rb = list; rb; rb = rb->rbnext) {
    const int code = rb->restype;
    if (isPointCode(code)) {
      const YqGePoint3d p = rb->asPoint();
      writer.writeDouble(code, p.x);
      writer.writeDouble(code + 10, p.y);
      writer.writeDouble(code + 20, p.z);
    } else if (std::holds_alternative<double>(rb->value)) {
      writer.writeDouble(code, rb->asReal());
    } else if (code == 1070 || code == 1071) {
      writer.writeInt(code, rb->asInt());
    } else if (code == 1004) {
      const std::string* bytes = std::get_if<std::string>(&rb->value);
      std::string hex;
      if (bytes) {
        // Each byte becomes two uppercase hex digits, high nibble first, so 0x3A is written as
        // "3A".
        for (unsigned char c : *bytes) {
          hex += kHex[c >> 4];
          hex += kHex[c & 15];
        }
      }
      writer.writeTag(code, hex);
    } else if (code >= 1000 && code <= 1005) {
      writer.writeTag(code, codec.encode(rb->asString()));
    }
  }
}

}  // namespace yqdxf
