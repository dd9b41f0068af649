#pragma once
// TextSourceVisitor: the texts of one entity as TextHit records, recursing
// into block references, tables, external references and multileaders with
// block content.
//
// For one entity reached in a context (TextSourceContext):
//  1. Hidden marks of the entity: 4 its layer is off or frozen, 2 it is not
//     visible, 1 an invisible attribute or attribute definition; added to
//     marks 4 and 2 of the containers on the way.
//  2. A block reference: it becomes the outermost container when none is
//     set; owner kind 1 for a table, 0 for a block of an external
//     reference, else 11 when the constraint query accepts it, else 2 (only
//     when still unset). Each attribute of the reference with a non-empty
//     text gives a kind-10 hit (marks 2 not visible, 1 invisible; placed
//     like the reference itself), then the entities of its block are
//     visited under the reference's block transform.
//     A multileader with block content: owner kind 4 when unset, one kind-10
//     hit per attribute definition of its block that has a non-empty value
//     in the leader (m_idFromMleaderAttDef = the definition, m_nIndex = its
//     position in the leader's list), and the block's entities.
//  3. Own texts (when not empty): attribute 10, attribute definition 9,
//     single-line text 5 (its text string), multiline text 6 (plain text,
//     paragraphs as "\r\n"), dimension 3 (displayed text, as plain text),
//     multileader with text content 4 (plain text), architecture entity 12
//     (each exploded sub-text: m_nTextType its role, m_nIndex its index;
//     for a cell row * columns + column).
//  4. Every visited entity's hyperlinks: kind 7 with the address and, when
//     there is one, kind 8 with the description; m_nTextSort is the
//     hyperlink's position among the entity's hyperlinks.
// Erased entities are skipped; a block already on the way down (a block
// that holds a reference to itself) is not entered again.
//
// Limits (a hostile drawing must not exhaust the stack or the memory): a
// reference nested deeper than YqDbBlockReference::kMaxNesting is not
// entered; once the row
// budget is spent nothing more is visited; with a spill set, out is handed
// over whenever it holds spillRows rows, so one entity that expands into
// millions of rows never holds them all. limits() tells what was cut.
//
// Threads: on a reader thread, call only while holding the database's read
// lock. One visitor per walk.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "YqDbObjectId.h"

class TextLayerClasses;
class YqDbBlockReference;
class YqDbEntity;
class YqDbMLeader;
struct TextHit;
struct TextSourceContext;

class TextSourceVisitor {
 public:
  struct Limits {
    size_t referencesTooDeep = 0;  // references not entered for their depth
    bool rowBudgetSpent = false;   // visiting stopped for the budget
  };
  using Spill = std::function<void(std::vector<TextHit>& rows)>;

  // Whether the host's constraint tools accept a block reference (owner
  // kind 11). Without one, no reference is accepted.
  using ConstraintQuery = std::function<bool(const YqDbBlockReference&)>;

  explicit TextSourceVisitor(TextLayerClasses& layers, ConstraintQuery constraintQuery = {});

  // Appends the hits of ent, reached in ctx, to out.
  void visit(const YqDbEntity& ent, const TextSourceContext& ctx, std::vector<TextHit>& out);
  // Opens id for read and visits it; false when it cannot be opened (or is
  // erased, or is no entity).
  bool visit(YqDbObjectId id, const TextSourceContext& ctx, std::vector<TextHit>& out);

  // The hidden marks an entity gives the texts below it: 4 layer off or
  // frozen, 2 not visible. 0 for a null id or one that cannot be opened.
  int32_t containerMarks(YqDbObjectId id);

  // Rows this visitor may still add, over all later visits (default: no
  // limit).
  void setRowBudget(size_t rows) { m_rowBudget = rows; }
  // spill takes the rows of out (and clears it) whenever out holds
  // spillRows or more between two entities of a block.
  void setSpill(size_t spillRows, Spill spill);
  const Limits& limits() const { return m_limits; }

 private:
  int32_t ownMarks(const YqDbEntity& ent);
  void visitReference(const YqDbBlockReference& ref, const TextSourceContext& outer,
                      std::vector<TextHit>& out);
  void visitMLeaderBlock(const YqDbMLeader& leader, const TextSourceContext& outer,
                         std::vector<TextHit>& out);
  // Whether a block may be entered: not on the way down already (a block
  // inside itself), not too deep (counted in limits()).
  bool mayEnter(YqDbObjectId blockId);
  void visitBlock(YqDbObjectId blockId, const TextSourceContext& ctx, std::vector<TextHit>& out);
  void addOwnTexts(const YqDbEntity& ent, const TextSourceContext& ctx, int32_t marks,
                   std::vector<TextHit>& out);
  void addHyperlinks(const YqDbEntity& ent, const TextSourceContext& ctx, int32_t marks,
                     std::vector<TextHit>& out);
  TextHit& addHit(const YqDbEntity& ent, const TextSourceContext& ctx, int32_t marks, int32_t kind,
                  std::vector<TextHit>& out);

  TextLayerClasses& m_layers;
  ConstraintQuery m_constraintQuery;
  std::vector<YqDbObjectId> m_blockPath;  // blocks entered on the way down
  size_t m_rowBudget = SIZE_MAX;
  size_t m_spillRows = 0;
  Spill m_spill;
  Limits m_limits;
};
