#include "YqDbFindMark.h"

#include "YqFindModule.h"

YqDbFindMark::YqDbFindMark() = default;
YqDbFindMark::~YqDbFindMark() = default;

YqRxClass* YqDbFindMark::desc() {
  YqRxClass* cls = yqfind::classOf(yqfind::kYqDbFindMark);
  return cls ? cls : YqDbMark::desc();
}

YqRxClass* YqDbFindMark::isA() const { return desc(); }
