#pragma once
// Module-wide state of yqfind: the cached runtime class descriptors and the
// registration of its classes.
class YqRxClass;
class YqRxObject;

namespace yqfind {
enum ClassSlot {
  kYqDbMark,
  kYqDbFindMark,
  kYqDbStatisticsMark,
  kFindPaletteReactor,
  kFindpDocReactor,
  kFindEntPaletteReactor,
  kFindEntDocReactor,
  kFindEntResultPaletteReactor,
  kFindEntResultDocReactor,
  kFindEntLayoutManagerReactor,
  kYqFindEntMarkDatabaseReactor,
  kClassSlotCount
};

// The class name of a slot.
const char16_t* className(ClassSlot slot);
// The cached descriptor of a slot (null until registered or looked up).
YqRxClass*& classSlot(ClassSlot slot);
// The slot's descriptor: the cached one, else the one the host knows by the
// slot's name (cached then), else null.
YqRxClass* classOf(ClassSlot slot);
// Registers the slot's class with the host (a mark class with make, its
// constructor; a reactor class without): true when the host already has
// the cached descriptor or the class is created now; false ("class
// mismatch": another module, such as a second copy of this one, holds the
// name) leaves the host's class alone, and the load must fail.
bool registerClass(ClassSlot slot, YqRxObject* (*make)() = nullptr);
// Deletes the slot's class from the host when this copy of the module made
// it; a class of another module is never touched. The cached pointer is
// forgotten.
void unregisterClass(ClassSlot slot);
}  // namespace yqfind
