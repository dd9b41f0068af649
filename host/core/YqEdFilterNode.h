#pragma once
// YqEdFilterNode: one node of a parsed selection filter: a logical group
// (and, or, not, xor) of child nodes, or a test of one DXF group of an
// entity against a value.
//
// Invariants (established by YqEdSelectionFilter::parse): kAnd and kOr have
// at least one child, kNot exactly one, kXor exactly two, kTest none. A test
// of a string group (isStringGroup) has a pattern and a relation of kAny,
// kEqual or kNotEqual; a test of an integer group uses number.
//
// A test of a group the entity does not have (group 2 of a line, 67 of an
// entity in a block definition) fails whatever its relation, kNotEqual and
// kAny included.
#include <cstdint>
#include <optional>
#include <vector>

#include "YqEdWildcard.h"

class YqEdEntityFacts;

struct YqEdFilterNode {
  enum Kind : uint8_t { kAnd, kOr, kNot, kXor, kTest };
  // The relational operators of a -4 group before a test: "*" kAny, "="
  // kEqual, "!=" "/=" "<>" kNotEqual, "<" ">" "<=" ">=", "&" kBitsAny (some
  // bit of the value set), "&=" kBitsAll (every bit of the value set).
  enum Relation : uint8_t {
    kAny,
    kEqual,
    kNotEqual,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kBitsAny,
    kBitsAll
  };

  Kind kind = kAnd;
  std::vector<YqEdFilterNode> children;
  int groupCode = 0;
  Relation relation = kEqual;
  int64_t number = 0;                   // integer groups
  std::optional<YqEdWildcard> pattern;  // string groups

  bool evaluate(YqEdEntityFacts& facts) const;

  // Groups whose value is a name matched with wildcards: 0, 2, 6, 8, 410.
  static bool isStringGroup(int groupCode);
  // Groups whose value is an integer: 62, 67.
  static bool isIntegerGroup(int groupCode);
};
