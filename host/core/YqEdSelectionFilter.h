#pragma once
// YqEdSelectionFilter: a selection filter list in the CAD convention,
// parsed once and evaluated per entity.
//
// List format: result buffers whose restype is a DXF group code.
//   0   entity type (DXF name: "LINE", "INSERT" for block references and
//       multi-inserts, "LWPOLYLINE", "MTEXT", "DIMENSION", ...)
//   2   name of the block a block reference inserts
//   6   linetype name ("ByLayer" when the entity has none of its own)
//   8   layer name
//   410 layout name ("Model" for model space)
//         string values: wildcard pattern lists (YqEdWildcard.h),
//         case-insensitive: (0 . "CIRCLE,ARC"), (8 . "WALL*")
//   62  colour index (0 ByBlock, 1..255, 256 ByLayer)
//   67  space (0 model, 1 paper)
//         integer values
//   -4  an operator (string, case-insensitive):
//         "<and" ... "and>"   all of the enclosed items (at least one)
//         "<or"  ... "or>"    any of them (at least one)
//         "<not" x   "not>"   not x (exactly one item)
//         "<xor" a b "xor>"   exactly one of a, b (exactly two items)
//       nested to any depth, each an item of its enclosing group; or a
//       relational operator applying to the next item, which is a test:
//         "*" any value, "=", "!=" "/=" "<>" (not equal); for integer groups
//         also "<" "<=" ">" ">=", "&" (some bit in common), "&=" (all bits
//         of the value set).
// Items at the top level are ANDed. An entity that lacks a tested group
// (group 2 of a line, 67/410 of an entity inside a block definition) fails
// that test.
//
// Threads: accepts opens the entity's block, layout and linetype for read;
// main thread, or a reader holding the database's read lock.
#include <memory>

#include "YqString.h"

class YqDbEntity;
struct YqEdFilterNode;
struct YqResBuf;

class YqEdSelectionFilter {
 public:
  ~YqEdSelectionFilter();
  YqEdSelectionFilter(const YqEdSelectionFilter&) = delete;
  YqEdSelectionFilter& operator=(const YqEdSelectionFilter&) = delete;

  // The filter of list; an empty (null) list gives a filter that accepts
  // every entity. Null, with *error (when given) saying which item is wrong
  // and why, for a malformed list: an unknown or unbalanced -4 operator, a
  // "<not" without exactly one operand, a "<xor" without exactly two, an
  // empty "<and"/"<or", a group code not listed above, a value of the wrong
  // type, a relational operator not followed by a test it applies to, a
  // malformed wildcard pattern.
  static std::unique_ptr<YqEdSelectionFilter> parse(const YqResBuf* list,
                                                    YqString* error = nullptr);

  // REQUIRES: entity open for read by the caller.
  bool accepts(const YqDbEntity& entity) const;

  bool acceptsEverything() const { return m_root == nullptr; }

 private:
  explicit YqEdSelectionFilter(std::unique_ptr<YqEdFilterNode> root);

  std::unique_ptr<YqEdFilterNode> m_root;  // null: no condition
};
