#pragma once
// Result buffers: a singly linked list of typed values, used for extended
// data (xdata), system variables and selection filters. restype is a DXF
// group code (or one of the YqRb* codes below); the value kind follows it.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>
#include <variant>

#include "YqGePoint3d.h"
#include "YqString.h"

enum YqRbType : short {
  YqRbNone = 5000,
  YqRbReal = 5001,
  YqRbPoint = 5002,
  YqRbShort = 5003,
  YqRbAngle = 5004,
  YqRbStr = 5005,
  YqRbEname = 5006,
  YqRbPickS = 5007,
  YqRbOrient = 5008,
  YqRb3dPoint = 5009,
  YqRbLong = 5010,
  YqRbInt64 = 5031,
};

struct YqResBuf {
  using Value = std::variant<std::monostate, int64_t, double, YqString, YqGePoint3d, std::string /*binary*/>;
  short restype = YqRbNone;
  Value value;
  YqResBuf* rbnext = nullptr;

  int64_t asInt() const;
  double asReal() const;
  const YqString& asString() const;  // empty when not a string
  YqGePoint3d asPoint() const;
};

// Allocation helpers in the host's C style. yqutRelRb frees a whole list.
YqResBuf* yqutNewRb(short restype);
void yqutRelRb(YqResBuf* list);
YqResBuf* yqutDupRb(const YqResBuf* list);  // deep copy of a list
// A list of (restype, value) items in order, e.g. a selection filter:
// yqutBuildList({{-4, YqString(u"<or")}, {0, YqString(u"LINE")}, {-4, YqString(u"or>")}}).
YqResBuf* yqutBuildList(std::initializer_list<std::pair<short, YqResBuf::Value>> items);
// Owning pointer for lists.
struct YqResBufDeleter {
  void operator()(YqResBuf* rb) const { yqutRelRb(rb); }
};
using YqResBufPtr = std::unique_ptr<YqResBuf, YqResBufDeleter>;
