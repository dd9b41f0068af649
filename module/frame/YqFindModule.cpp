/*
 * Keeps, for each ClassSlot, a name, a parent and a constructor, a cached descriptor, and a flag
 * saying whether this copy created the class. registerClass creates a class only when the host
 * does not know its name. unregisterClass deletes only classes this copy created, so a second
 * loaded copy never removes the first copy's classes.
 */
#include "YqFindModule.h"

#include "YqDbFindMark.h"
#include "YqDbMark.h"
#include "YqDbStatisticsMark.h"
#include "YqRxRuntime.h"

namespace yqfind {
namespace {
// The kClasses entries must follow ClassSlot order, because slots index the table directly.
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
bool g_made[kClassSlotCount] = {};  // the slot's class was made by this copy
}  // namespace

// Returned by reference, so callers can set the cache.
YqRxClass*& classSlot(ClassSlot slot) { return g_slots[slot]; }

const char16_t* className(ClassSlot slot) { return kClasses[slot].name; }

YqRxClass* classOf(ClassSlot slot) {
  // A name the host does not know stays uncached, so the next call looks it up again.
  if (!g_slots[slot]) g_slots[slot] = yqrxFindYqRxClass(kClasses[slot].name);
  return g_slots[slot];
}

bool registerClass(ClassSlot slot) {
  const ClassInfo& info = kClasses[slot];
  // A known name succeeds only when it is the descriptor this copy made, as on a repeated call;
  // otherwise the caller reports a mismatch.
  if (YqRxClass* known = yqrxFindYqRxClass(info.name)) return known == g_slots[slot] && g_made[slot];
  // A mark's parent mark class is known by its own slot once registered.
  if (slot == kYqDbFindMark || slot == kYqDbStatisticsMark) classOf(kYqDbMark);
  g_slots[slot] = newYqRxClass(info.name, info.parent, 0, info.ctor);
  g_made[slot] = g_slots[slot] != nullptr;
  return g_made[slot];
}

void unregisterClass(ClassSlot slot) {
  if (g_made[slot]) deleteYqRxClass(g_slots[slot]);
  g_made[slot] = false;
  g_slots[slot] = nullptr;
}
}  // namespace yqfind
