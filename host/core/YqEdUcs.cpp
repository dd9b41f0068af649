// The current UCS: changes with their history, and its system variables.
#include "YqEdUcs.h"

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdSysVarTable.h"

YqGeUcsFrame yqedCurrentUcs() {
  const YqDbDatabase* db = curDatabase();
  return db ? db->ucs() : YqGeUcsFrame();
}

// The previous frame is saved only once setUcs succeeds. The history is capped at kMaxPreviousUcs
// by dropping the oldest entry.
bool yqedSetCurrentUcs(const YqGeUcsFrame& ucs) {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return false;
  const YqGeUcsFrame before = doc->database()->ucs();
  if (doc->database()->setUcs(ucs) != Yqx::eOk) return false;
  std::vector<YqGeUcsFrame>& previous = doc->previousUcs();
  previous.push_back(before);
  if (previous.size() > size_t(kMaxPreviousUcs)) previous.erase(previous.begin());
  return true;
}

bool yqedRestorePreviousUcs() {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database() || doc->previousUcs().empty()) return false;
  std::vector<YqGeUcsFrame>& previous = doc->previousUcs();
  const YqGeUcsFrame back = previous.back();
  // The entry is popped before setUcs, so a failed restore still consumes it.
  previous.pop_back();
  return doc->database()->setUcs(back) == Yqx::eOk;
}

void yqedDefineUcsVariables(YqEdSysVarTable& t) {
  // Turns a frame-to-point function into a getter that fails without a drawing. No setters are
  // given, so every variable defined here is read-only.
  const auto point = [](YqGePoint3d (*of)(const YqGeUcsFrame&)) {
    return [of](YqResBuf& out) {
      if (!curDatabase()) return false;
      out.value = of(curDatabase()->ucs());
      return true;
    };
  };
  t.defineComputed(u"UCSORG", YqRb3dPoint, point([](const YqGeUcsFrame& u) { return u.origin; }));
  t.defineComputed(u"UCSXDIR", YqRb3dPoint,
                   point([](const YqGeUcsFrame& u) { return YqGePoint3d() + u.xAxis; }));
  t.defineComputed(u"UCSYDIR", YqRb3dPoint,
                   point([](const YqGeUcsFrame& u) { return YqGePoint3d() + u.yAxis; }));
  t.defineComputed(u"WORLDUCS", YqRbShort, [](YqResBuf& out) {
    if (!curDatabase()) return false;
    out.value = int64_t{curDatabase()->ucs().isWorld() ? 1 : 0};
    return true;
  });
}
