/*
 * Typed reads of a result buffer's variant value, and helpers that build, copy and free singly
 * linked chains through rbnext. A read whose stored type does not match returns a zero, empty or
 * default value instead of failing.
 */
#include "YqResBuf.h"

#include <cmath>

int64_t YqResBuf::asInt() const {
  if (auto p = std::get_if<int64_t>(&value)) return *p;
  if (auto p = std::get_if<double>(&value)) {
    // NaN, infinities and magnitudes near the int64 limit read as 0, since llround of them is
    // undefined; 2.5 rounds away from zero to 3.
    if (!std::isfinite(*p) || std::fabs(*p) >= 9.2e18) return 0;
    return static_cast<int64_t>(std::llround(*p));
  }
  return 0;
}

double YqResBuf::asReal() const {
  if (auto p = std::get_if<double>(&value)) return *p;
  if (auto p = std::get_if<int64_t>(&value)) return static_cast<double>(*p);
  return 0.0;
}

const YqString& YqResBuf::asString() const {
  // A shared empty string lets a type mismatch return a reference that outlives the call.
  static const YqString kEmpty;
  if (auto p = std::get_if<YqString>(&value)) return *p;
  return kEmpty;
}

YqGePoint3d YqResBuf::asPoint() const {
  if (auto p = std::get_if<YqGePoint3d>(&value)) return *p;
  return YqGePoint3d();
}

YqResBuf* yqutNewRb(short restype) {
  auto* rb = new YqResBuf;
  rb->restype = restype;
  return rb;
}

void yqutRelRb(YqResBuf* list) {
  while (list) {
    // The next link is read before the delete, because the node is gone afterwards.
    YqResBuf* next = list->rbnext;
    delete list;
    list = next;
  }
}

YqResBuf* yqutDupRb(const YqResBuf* list) {
  YqResBuf* head = nullptr;
  // tail points at the link to fill next: first head, then each new node's rbnext. This appends in
  // order with no special case for the first node, and a null list returns null.
  YqResBuf** tail = &head;
  for (; list; list = list->rbnext) {
    auto* rb = new YqResBuf;
    rb->restype = list->restype;
    rb->value = list->value;
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

YqResBuf* yqutBuildList(std::initializer_list<std::pair<short, YqResBuf::Value>> items) {
  YqResBuf* head = nullptr;
  YqResBuf** tail = &head;
  for (const auto& [type, value] : items) {
    YqResBuf* rb = yqutNewRb(type);
    rb->value = value;
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}
