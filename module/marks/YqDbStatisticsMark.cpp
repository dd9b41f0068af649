#include "YqDbStatisticsMark.h"

#include "YqFindModule.h"

YqDbStatisticsMark::YqDbStatisticsMark() = default;
YqDbStatisticsMark::~YqDbStatisticsMark() = default;

YqRxClass* YqDbStatisticsMark::desc() {
  YqRxClass* cls = yqfind::classOf(yqfind::kYqDbStatisticsMark);
  return cls ? cls : YqDbMark::desc();
}

YqRxClass* YqDbStatisticsMark::isA() const { return desc(); }
