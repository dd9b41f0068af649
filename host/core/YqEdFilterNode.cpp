/*
 * Evaluates a parsed filter tree against one entity's facts. Logical nodes recurse over their
 * children and stop as soon as the result is settled. Test nodes ask the shared YqEdEntityFacts,
 * so a group tested twice is worked out only once.
 */
#include "YqEdFilterNode.h"

#include "YqEdEntityFacts.h"

bool YqEdFilterNode::isStringGroup(int groupCode) {
  return groupCode == 0 || groupCode == 2 || groupCode == 6 || groupCode == 8 || groupCode == 410;
}

bool YqEdFilterNode::isIntegerGroup(int groupCode) { return groupCode == 62 || groupCode == 67; }

namespace {

bool compare(YqEdFilterNode::Relation relation, int64_t value, int64_t operand) {
  switch (relation) {
    case YqEdFilterNode::kAny: return true;
    case YqEdFilterNode::kEqual: return value == operand;
    case YqEdFilterNode::kNotEqual: return value != operand;
    case YqEdFilterNode::kLess: return value < operand;
    case YqEdFilterNode::kLessEqual: return value <= operand;
    case YqEdFilterNode::kGreater: return value > operand;
    case YqEdFilterNode::kGreaterEqual: return value >= operand;
    // Bit tests: value 5 with operand 6 passes kBitsAny (5 & 6 = 4) but fails kBitsAll (4 is not
    // 6).
    case YqEdFilterNode::kBitsAny: return (value & operand) != 0;
    case YqEdFilterNode::kBitsAll: return (value & operand) == operand;
  }
  return false;
}

}  // namespace

bool YqEdFilterNode::evaluate(YqEdEntityFacts& facts) const {
  switch (kind) {
    case kAnd:
      for (const YqEdFilterNode& child : children)
        if (!child.evaluate(facts)) return false;
      return true;
    case kOr:
      for (const YqEdFilterNode& child : children)
        if (child.evaluate(facts)) return true;
      return false;
    // kNot and kXor index their children directly, relying on the parse invariant of exactly one
    // and exactly two children.
    case kNot: return !children.front().evaluate(facts);
    case kXor: return children[0].evaluate(facts) != children[1].evaluate(facts);
    case kTest:
      if (isStringGroup(groupCode)) {
        const YqString* value = facts.text(groupCode);
        if (!value) return false;
        if (relation == kAny) return true;
        // Of the string relations left, kEqual passes on a wildcard match and kNotEqual passes on
        // a mismatch.
        return pattern->matches(*value) == (relation == kEqual);
      }
      if (std::optional<int64_t> value = facts.integer(groupCode))
        return compare(relation, *value, number);
      return false;
  }
  return false;
}
