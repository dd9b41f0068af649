/*
 * Turns a result-buffer filter list into a tree of filter nodes and tests entities against it.
 * parseItems walks the list with a Cursor. A group -4 entry is an operator: a logical opener
 * recurses into a child list up to its matching closer, and a relational operator sets the
 * relation of the one test that follows. Every other entry is a test with an implied equality.
 * Each parse error becomes a message that names the 1-based item at fault. parse joins several
 * top-level items under an implicit and, and accepts runs the tree's evaluate, or passes every
 * entity when no list was given.
 */
#include "YqEdSelectionFilter.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "YqEdEntityFacts.h"
#include "YqEdFilterNode.h"
#include "YqResBuf.h"

namespace {

using Node = YqEdFilterNode;

// Deeper nesting is refused so that parsing and evaluation stay within a
// small, fixed amount of stack.
constexpr int kMaxDepth = 1000;

struct LogicalOperator {
  std::u16string_view open;
  std::u16string_view close;
  Node::Kind kind;
};
// parseItems finds a closer by the address of its entry here, so "and>" ends only a group opened
// by "<and" from this same entry.
constexpr LogicalOperator kLogical[] = {
    {u"<and", u"and>", Node::kAnd},
    {u"<or", u"or>", Node::kOr},
    {u"<not", u"not>", Node::kNot},
    {u"<xor", u"xor>", Node::kXor},
};

struct RelationalOperator {
  std::u16string_view text;
  Node::Relation relation;
};
// Several spellings give kNotEqual. Because sameOperator compares lengths first, "<=" is found
// only as its own entry and never as "<".
constexpr RelationalOperator kRelational[] = {
    {u"*", Node::kAny},        {u"=", Node::kEqual},     {u"!=", Node::kNotEqual},
    {u"/=", Node::kNotEqual},  {u"<>", Node::kNotEqual}, {u"<", Node::kLess},
    {u"<=", Node::kLessEqual}, {u">", Node::kGreater},   {u">=", Node::kGreaterEqual},
    {u"&", Node::kBitsAny},    {u"&=", Node::kBitsAll},
};

// Operator words are ASCII; other characters never compare equal.
bool sameOperator(YqStringView text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Only ASCII capitals are lowered, so "AND>" matches "and>". A non-ASCII character can never
    // equal the lowercase ASCII words in the tables.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != word[i]) return false;
  }
  return true;
}

YqString number(int64_t n) {
  const std::string s = std::to_string(n);
  return YqString(s.begin(), s.end());
}
YqString quoted(YqStringView s) {
  YqString q(1, u'"');
  q.append(s).append(1, u'"');
  return q;
}
// For example, at(3) gives "item 3: ", the prefix of every message about that item.
YqString at(int item) { return u"item " + number(item) + u": "; }

struct Cursor {
  const YqResBuf* rb;
  int item;  // 1-based position of rb in the list
  void next() {
    rb = rb->rbnext;
    ++item;
  }
};

// Parses the test at c (its relation given by a preceding -4 operator at
// operatorItem, or kEqual with operatorItem 0) and moves past it.
bool parseTest(Cursor& c, Node::Relation relation, YqStringView operatorText, int operatorItem,
               std::vector<Node>& out, YqString& error) {
  const int code = c.rb->restype;
  const YqString group = u"group " + number(code);
  Node node;
  node.kind = Node::kTest;
  node.groupCode = code;
  node.relation = relation;
  // A string group needs a string value and allows only *, = and the not-equal forms; its text is
  // compiled as a wildcard pattern. An integer group keeps its value. Any other code is refused.
  // For example, "<" before a string group is reported at the operator's item.
  if (Node::isStringGroup(code)) {
    const auto* text = std::get_if<YqString>(&c.rb->value);
    if (!text) {
      error = at(c.item) + group + u" needs a string value";
      return false;
    }
    if (relation != Node::kAny && relation != Node::kEqual && relation != Node::kNotEqual) {
      error =
          at(operatorItem) + u"operator " + quoted(operatorText) + u" does not apply to " + group;
      return false;
    }
    YqString patternError;
    node.pattern = YqEdWildcard::compile(*text, &patternError);
    if (!node.pattern) {
      error = at(c.item) + group + u": " + patternError;
      return false;
    }
  } else if (Node::isIntegerGroup(code)) {
    const auto* value = std::get_if<int64_t>(&c.rb->value);
    if (!value) {
      error = at(c.item) + group + u" needs an integer value";
      return false;
    }
    node.number = *value;
  } else {
    error = at(c.item) + u"unsupported group code " + number(code);
    return false;
  }
  out.push_back(std::move(node));
  // The cursor moves past the test only when it parsed, so an error is reported at the failing
  // item.
  c.next();
  return true;
}

// Checks the operand count of a closed logical group opened at item.
bool checkOperands(const LogicalOperator& op, int item, size_t count, YqString& error) {
  const YqString name = quoted(op.open);
  // For example, a "<not" group with two operands gives "needs exactly one operand, has 2"; "<xor"
  // needs exactly two, and "<and" and "<or" need one or more.
  if ((op.kind == Node::kAnd || op.kind == Node::kOr) && count == 0)
    error = at(item) + name + u" needs at least one operand";
  else if (op.kind == Node::kNot && count != 1)
    error = at(item) + name + u" needs exactly one operand, has " + number(int64_t(count));
  else if (op.kind == Node::kXor && count != 2)
    error = at(item) + name + u" needs exactly two operands, has " + number(int64_t(count));
  else
    return true;
  return false;
}

// Parses items into out until the closer of open (opened at openItem), or
// to the end of the list at the top level (open null).
bool parseItems(Cursor& c, const LogicalOperator* open, int openItem, int depth,
                std::vector<Node>& out, YqString& error) {
  while (c.rb) {
    // A plain entry is a test with kEqual and operator item 0, so a message about it never names
    // an operator.
    if (c.rb->restype != -4) {
      if (!parseTest(c, Node::kEqual, {}, 0, out, error)) return false;
      continue;
    }
    const auto* text = std::get_if<YqString>(&c.rb->value);
    if (!text) {
      error = at(c.item) + u"group -4 needs a string operator";
      return false;
    }
    bool known = false;
    for (const LogicalOperator& op : kLogical) {
      if (sameOperator(*text, op.open)) {
        // The depth is checked before recursing, so an opener met at depth 1000 is refused and the
        // stack never goes deeper.
        if (depth == kMaxDepth) {
          error = at(c.item) + u"operators nested deeper than " + number(kMaxDepth);
          return false;
        }
        const int item = c.item;
        c.next();
        Node node;
        node.kind = op.kind;
        // The recursive call consumes the items up to and including this group's closer, and it
        // leaves the cursor after that closer.
        if (!parseItems(c, &op, item, depth + 1, node.children, error) ||
            !checkOperands(op, item, node.children.size(), error))
          return false;
        out.push_back(std::move(node));
        known = true;
        break;
      }
      if (sameOperator(*text, op.close)) {
        // A closer that belongs to a different opener, or that appears at the top level, is an
        // error. For example, "or>" inside "<and" reports which item opened the group.
        if (open == &op) {
          c.next();
          return true;
        }
        error = at(c.item) + quoted(op.close) +
                (open ? u" closes " + quoted(open->open) + u" of item " + number(openItem)
                      : u" without " + quoted(op.open));
        return false;
      }
    }
    if (known) continue;
    for (const RelationalOperator& op : kRelational) {
      if (sameOperator(*text, op.text)) {
        const int item = c.item;
        c.next();
        // The operator must be followed by an entry that is not an operator, so "=" at the end of
        // the list, or "=" followed by "<and", is refused.
        if (!c.rb || c.rb->restype == -4) {
          error = at(item) + u"operator " + quoted(op.text) + u" is not followed by a test";
          return false;
        }
        if (!parseTest(c, op.relation, op.text, item, out, error)) return false;
        known = true;
        break;
      }
    }
    if (!known) {
      error = at(c.item) + u"unknown operator " + quoted(*text);
      return false;
    }
  }
  // Reaching the end of the list while a group is open is an error reported at the opener's item.
  if (open) {
    error = quoted(open->open) + u" of item " + number(openItem) + u" is not closed";
    return false;
  }
  return true;
}

}  // namespace

YqEdSelectionFilter::YqEdSelectionFilter(std::unique_ptr<YqEdFilterNode> root)
    : m_root(std::move(root)) {}

YqEdSelectionFilter::~YqEdSelectionFilter() = default;

std::unique_ptr<YqEdSelectionFilter> YqEdSelectionFilter::parse(const YqResBuf* list,
                                                                YqString* error) {
  std::unique_ptr<Node> root;
  // A null list leaves root null, and accepts then passes every entity.
  if (list) {
    Cursor c{list, 1};
    std::vector<Node> items;
    YqString message;
    if (!parseItems(c, nullptr, 0, 0, items, message)) {
      if (error) *error = std::move(message);
      return nullptr;
    }
    root = std::make_unique<Node>();
    // A single item becomes the root itself; several items are combined under an and node.
    if (items.size() == 1) {
      *root = std::move(items.front());
    } else {
      root->kind = Node::kAnd;
      root->children = std::move(items);
    }
  }
  if (error) error->clear();
  return std::unique_ptr<YqEdSelectionFilter>(new YqEdSelectionFilter(std::move(root)));
}

bool YqEdSelectionFilter::accepts(const YqDbEntity& entity) const {
  if (!m_root) return true;
  YqEdEntityFacts facts(entity);
  return m_root->evaluate(facts);
}
