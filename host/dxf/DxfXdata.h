#pragma once
// Extended data (group 1001 and after) between tags and result buffers.
//
//   code        value                 result buffer
//   ----------  --------------------  ------------------------------------
//   1000        string                YqString
//   1001        application name      YqString (starts each application)
//   1002        "{" or "}"            YqString
//   1003        layer name            YqString
//   1004        binary chunk          std::string (bytes)
//   1005        handle                YqString (hex text, as written)
//   1010..1013  point (+10 y, +20 z)  YqGePoint3d, restype 1010..1013
//   1040..1042  real                  double
//   1070        16-bit integer        int64_t
//   1071        32-bit integer        int64_t
//
// Tags below 1000 inside extended data are not part of it (they are kept by
// the writer only as long as the extended data does not change).
#include "DxfTag.h"
#include "YqResBuf.h"

#include <span>
#include <string>

namespace yqdxf {

class DxfTextCodec;
class DxfTagWriter;

// False (and *error set, naming the tag in *badTag) on a value that does not
// decode.
bool readXdata(std::span<const DxfTag> tags, DxfFormat format, const DxfTextCodec& codec,
               YqResBufPtr& out, std::string* error, const DxfTag** badTag);
// Same restypes and equal values, in the same order.
bool sameXdata(const YqResBuf* a, const YqResBuf* b);
// Writes the list as extended data tags.
void writeXdata(DxfTagWriter& writer, const DxfTextCodec& codec, const YqResBuf* list);

}  // namespace yqdxf
