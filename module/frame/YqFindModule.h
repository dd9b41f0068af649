#pragma once
// Module-wide state of yqfind: the cached runtime class descriptors and the
// registration of its classes.
class YqRxClass;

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

// The cached descriptor of a slot (null until registered or looked up).
YqRxClass*& classSlot(ClassSlot slot);
// The slot's descriptor: the cached one, else the one the host knows by the
// slot's name (cached then), else null.
YqRxClass* classOf(ClassSlot slot);
// Registers the slot's class with the host: nothing when the host already
// has the cached descriptor; the host stops with "Class mismatch" when it
// knows the name under another descriptor; otherwise the class is created.
void registerClass(ClassSlot slot);
// Deletes the slot's class from the host (looked up by name when not
// cached). The cached pointer is kept: a later load finds the name missing
// and creates the class again.
void unregisterClass(ClassSlot slot);
}  // namespace yqfind
