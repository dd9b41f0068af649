/*
 * Keeps a table of runtime class names and parent names indexed by ClassSlot, plus a cached
 * descriptor and a made-here flag per slot. classOf looks a name up lazily and caches it.
 * registerClass creates a class only when the host does not know the name. unregisterClass deletes
 * only what this copy created.
 */
#include "YqFindModule.h"

#include "YqRxRuntime.h"

namespace yqfind {
namespace {
struct ClassInfo {
  const char16_t* name;
  const char16_t* parent;
};

// Row i belongs to ClassSlot value i, so a new enum value needs its row at the same position.
const ClassInfo kClasses[kClassSlotCount] = {
    {u"YqDbMark", u"YqDbEntity"},
    {u"YqDbFindMark", u"YqDbMark"},
    {u"YqDbStatisticsMark", u"YqDbMark"},
    {u"FindPaletteReactor", u"YqEditorReactor"},
    {u"FindpDocReactor", u"YqApDocManagerReactor"},
    {u"FindEntPaletteReactor", u"YqEditorReactor"},
    {u"FindEntDocReactor", u"YqApDocManagerReactor"},
    {u"FindEntResultPaletteReactor", u"YqEditorReactor"},
    {u"FindEntResultDocReactor", u"YqApDocManagerReactor"},
    {u"FindEntLayoutManagerReactor", u"AcDbLayoutManagerReactor"},
    {u"YqFindEntMarkDatabaseReactor", u"YqDbDatabaseReactor"},
};

YqRxClass* g_slots[kClassSlotCount] = {};
bool g_made[kClassSlotCount] = {};  // the slot's class was made by this copy
}  // namespace

YqRxClass*& classSlot(ClassSlot slot) { return g_slots[slot]; }

const char16_t* className(ClassSlot slot) { return kClasses[slot].name; }

YqRxClass* classOf(ClassSlot slot) {
  if (!g_slots[slot]) g_slots[slot] = yqrxFindYqRxClass(kClasses[slot].name);
  return g_slots[slot];
}

bool registerClass(ClassSlot slot, YqRxObject* (*make)()) {
  const ClassInfo& info = kClasses[slot];
  // A known name succeeds only if it is the very descriptor this copy made; a slot filled merely
  // by classOf has g_made false and so reports a mismatch without touching the host.
  if (YqRxClass* known = yqrxFindYqRxClass(info.name)) return known == g_slots[slot] && g_made[slot];
  // A mark's parent mark class is known by its own slot once registered.
  if (slot == kYqDbFindMark || slot == kYqDbStatisticsMark) classOf(kYqDbMark);
  g_slots[slot] = newYqRxClass(info.name, info.parent, 0, make);
  // A null result from newYqRxClass leaves g_made false, so unregisterClass will not try to delete
  // it.
  g_made[slot] = g_slots[slot] != nullptr;
  return g_made[slot];
}

void unregisterClass(ClassSlot slot) {
  // A descriptor only looked up through classOf is forgotten here but not deleted.
  if (g_made[slot]) deleteYqRxClass(g_slots[slot]);
  g_made[slot] = false;
  g_slots[slot] = nullptr;
}
}  // namespace yqfind
