#include "YqFindModule.h"

#include "YqDbFindMark.h"
#include "YqDbMark.h"
#include "YqDbStatisticsMark.h"
#include "YqRxRuntime.h"

namespace yqfind {
namespace {
struct ClassInfo {
  const char16_t* name;
  const char16_t* parent;
  YqRxClass::Constructor ctor;
};

// Mark classes are created with a constructor; reactor classes without.
const ClassInfo kClasses[kClassSlotCount] = {
    {u"YqDbMark", u"YqDbEntity", [] { return static_cast<YqRxObject*>(new YqDbMark); }},
    {u"YqDbFindMark", u"YqDbMark", [] { return static_cast<YqRxObject*>(new YqDbFindMark); }},
    {u"YqDbStatisticsMark", u"YqDbMark",
     [] { return static_cast<YqRxObject*>(new YqDbStatisticsMark); }},
    {u"FindPaletteReactor", u"YqEditorReactor", nullptr},
    {u"FindpDocReactor", u"YqApDocManagerReactor", nullptr},
    {u"FindEntPaletteReactor", u"YqEditorReactor", nullptr},
    {u"FindEntDocReactor", u"YqApDocManagerReactor", nullptr},
    {u"FindEntResultPaletteReactor", u"YqEditorReactor", nullptr},
    {u"FindEntResultDocReactor", u"YqApDocManagerReactor", nullptr},
    {u"FindEntLayoutManagerReactor", u"AcDbLayoutManagerReactor", nullptr},
    {u"YqFindEntMarkDatabaseReactor", u"YqDbDatabaseReactor", nullptr},
};

YqRxClass* g_slots[kClassSlotCount] = {};
}  // namespace

YqRxClass*& classSlot(ClassSlot slot) { return g_slots[slot]; }

YqRxClass* classOf(ClassSlot slot) {
  if (!g_slots[slot]) g_slots[slot] = yqrxFindYqRxClass(kClasses[slot].name);
  return g_slots[slot];
}

void registerClass(ClassSlot slot) {
  const ClassInfo& info = kClasses[slot];
  YqRxClass* known = yqrxFindYqRxClass(info.name);
  if (known) {
    if (known == g_slots[slot]) return;
    yqrx_abort("Class mismatch");
  }
  // A mark's parent mark class is known by its own slot once registered.
  if (slot == kYqDbFindMark || slot == kYqDbStatisticsMark) classOf(kYqDbMark);
  g_slots[slot] = newYqRxClass(info.name, info.parent, 0, info.ctor);
}

void unregisterClass(ClassSlot slot) {
  if (YqRxClass* cls = classOf(slot)) deleteYqRxClass(cls);
}
}  // namespace yqfind
