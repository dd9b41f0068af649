/*
 * Turns one entity, and whatever it contains, into TextHit rows. visit() computes the entity's
 * hidden marks and adds its hyperlinks. It then either descends into a block reference or a
 * block-content multileader, or adds the entity's own texts. Descending copies the context, fills
 * the container fields that are still unset, combines the transform, and calls visitBlock.
 * visitBlock pushes the block onto m_blockPath so that mayEnter can refuse cycles and excess
 * depth. m_rowBudget, m_limits and the spill callback persist across every visit, so the budget
 * and the limits accumulate over the whole walk.
 */
#include "TextSourceVisitor.h"

#include <algorithm>
#include <memory>

#include "LxDbEntity.h"
#include "LxDbSubText.h"
#include "TextHit.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDimension.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbTable.h"
#include "YqDbText.h"

namespace {

// Multi-line text contents as plain text ("\P" as "\r\n", codes removed).
YqString plainText(YqStringView contents) {
  // The scratch text exists only to convert contents to plain text and is never added to a
  // drawing.
  YqDbMText scratch;  // belongs to no database
  scratch.setContents(contents);
  return scratch.text();
}

}  // namespace

TextSourceVisitor::TextSourceVisitor(TextLayerClasses& layers, ConstraintQuery constraintQuery)
    : m_layers(layers), m_constraintQuery(std::move(constraintQuery)) {}

void TextSourceVisitor::setSpill(size_t spillRows, Spill spill) {
  m_spillRows = spillRows;
  m_spill = std::move(spill);
}

int32_t TextSourceVisitor::ownMarks(const YqDbEntity& ent) {
  int32_t marks = 0;
  // An attribute definition and an attribute both map to kInvisibleAttribute; only the layer and
  // visibility bits apply to every entity.
  if (m_layers.classify(ent.layerId()).hidden) marks |= TextHit::kLayerHidden;
  if (ent.visibility() == YqDb::kInvisible) marks |= TextHit::kEntityInvisible;
  if (const auto* def = YqDbAttributeDefinition::cast(&ent); def && def->isInvisible())
    marks |= TextHit::kInvisibleAttribute;
  if (const auto* attr = YqDbAttribute::cast(&ent); attr && attr->isInvisible())
    marks |= TextHit::kInvisibleAttribute;
  return marks;
}

int32_t TextSourceVisitor::containerMarks(YqDbObjectId id) {
  if (id.isNull()) return 0;
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
  if (!ent) return 0;
  // Only the two bits a container passes down are kept, the same mask visit() applies before
  // descending.
  return ownMarks(*ent.get()) & (TextHit::kLayerHidden | TextHit::kEntityInvisible);
}

bool TextSourceVisitor::visit(YqDbObjectId id, const TextSourceContext& ctx, std::vector<TextHit>& out) {
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
  if (!ent) return false;
  visit(*ent.get(), ctx, out);
  return true;
}

void TextSourceVisitor::visit(const YqDbEntity& ent, const TextSourceContext& ctx,
                              std::vector<TextHit>& out) {
  // A spent budget stops the visit before any row is added. Because addHit never decrements below
  // zero, the budget stays at 0 from then on.
  if (m_rowBudget == 0) {
    m_limits.rowBudgetSpent = true;
    return;
  }
  const int32_t marks = ctx.hiddenMarks | ownMarks(ent);
  // Hyperlinks come first, so a reference's own links precede its attributes and its block's rows.
  addHyperlinks(ent, ctx, marks, out);
  if (const auto* ref = YqDbBlockReference::cast(&ent)) {
    TextSourceContext inner = ctx;
    // The entity's own kInvisibleAttribute bit is not passed to the texts below it.
    inner.hiddenMarks = marks & (TextHit::kLayerHidden | TextHit::kEntityInvisible);
    visitReference(*ref, inner, out);
    return;
  }
  // Multileaders with text content fall through to addOwnTexts instead.
  if (const auto* leader = YqDbMLeader::cast(&ent);
      leader && leader->contentType() == YqDbMLeader::kBlockContent) {
    TextSourceContext inner = ctx;
    inner.hiddenMarks = marks & (TextHit::kLayerHidden | TextHit::kEntityInvisible);
    visitMLeaderBlock(*leader, inner, out);
    return;
  }
  addOwnTexts(ent, ctx, marks, out);
}

TextHit& TextSourceVisitor::addHit(const YqDbEntity& ent, const TextSourceContext& ctx, int32_t marks,
                                   int32_t kind, std::vector<TextHit>& out) {
  // An entity's own rows are few: its last ones may overdraw the budget.
  if (m_rowBudget > 0) --m_rowBudget;
  // The reference stays valid only until the next row is added to out, so callers fill it
  // immediately.
  TextHit& h = out.emplace_back();
  h.m_entType = kind;
  h.m_entOwnerType = ctx.ownerKind;
  h.m_FilteredInvisible = marks;
  h.m_strSpaceName = ctx.layoutName;
  h.m_bLayerLock = m_layers.classify(ent.layerId()).locked ? 1 : 0;
  h.m_id = ent.objectId();
  h.m_layerId = ent.layerId();
  h.m_idBelong = ctx.belong;
  h.m_idBlkTblRec = ctx.blockRecord;
  h.m_idOutermostBlk = ctx.outermost;
  h.m_mat = ctx.transform;
  return h;
}

void TextSourceVisitor::addHyperlinks(const YqDbEntity& ent, const TextSourceContext& ctx,
                                      int32_t marks, std::vector<TextHit>& out) {
  const int n = YqDbEntityHyperlinkPE::count(&ent);
  for (int i = 0; i < n; ++i) {
    YqString address, description, subLocation;
    // A failed read adds no rows, but i still advances, so m_nTextSort always equals the
    // hyperlink's position in the entity's list.
    if (YqDbEntityHyperlinkPE::getAt(&ent, i, address, description, subLocation) != Yqx::eOk) continue;
    if (!address.empty()) {
      TextHit& h = addHit(ent, ctx, marks, kTextKindHyperlink, out);
      h.m_strTextForDis = std::move(address);
      h.m_nTextSort = i;
    }
    if (!description.empty()) {
      TextHit& h = addHit(ent, ctx, marks, kTextKindHyperlinkDesc, out);
      h.m_strTextForDis = std::move(description);
      h.m_nTextSort = i;
    }
  }
}

void TextSourceVisitor::addOwnTexts(const YqDbEntity& ent, const TextSourceContext& ctx,
                                    int32_t marks, std::vector<TextHit>& out) {
  // Empty texts add no row; the null return lets callers skip their extra fields.
  auto add = [&](int32_t kind, YqString text) -> TextHit* {
    if (text.empty()) return nullptr;
    TextHit& h = addHit(ent, ctx, marks, kind, out);
    h.m_strTextForDis = std::move(text);
    return &h;
  };
  // Single-line texts are indexed as shown (%% codes resolved), as the
  // in-place editor finds and numbers their occurrences.
  if (const auto* attr = YqDbAttribute::cast(&ent)) {
    add(kTextKindAttribute, attr->displayedText());
  } else if (const auto* def = YqDbAttributeDefinition::cast(&ent)) {
    add(kTextKindAttDef, def->displayedText());
  } else if (const auto* text = YqDbText::cast(&ent)) {
    // The attribute and attribute-definition checks must stay above this one: the write-back reads
    // both through YqDbText::cast, so moving them below would index them as plain single-line
    // text.
    add(kTextKindText, text->displayedText());
  } else if (const auto* mtext = YqDbMText::cast(&ent)) {
    add(kTextKindMText, mtext->text());
  } else if (const auto* dim = YqDbDimension::cast(&ent)) {
    // The displayed text is converted to plain text, the same way currentText reads a dimension
    // back.
    add(kTextKindDimension, plainText(dim->displayedText()));
  } else if (const auto* leader = YqDbMLeader::cast(&ent)) {
    // A leader with any other content type adds no own text.
    if (leader->contentType() == YqDbMLeader::kMTextContent)
      add(kTextKindMLeader, leader->mtextConst().text());
  } else if (const auto* arch = LxDbEntity::cast(&ent)) {
    std::vector<LxDbSubText*> parts;
    arch->explodeSubTexts(parts);
    for (LxDbSubText* part : parts) {
      // Ownership of each exploded part is taken at once, so the part is freed even when add()
      // returns null.
      std::unique_ptr<LxDbSubText> owned(part);
      if (TextHit* h = add(kTextKindArchitecture, part->text())) {
        h->m_nTextType = part->role();
        h->m_nIndex = part->index();
      }
    }
  }
}

bool TextSourceVisitor::mayEnter(YqDbObjectId blockId) {
  // Refusing a block already on the path stops a block that contains itself from recursing
  // forever.
  if (std::find(m_blockPath.begin(), m_blockPath.end(), blockId) != m_blockPath.end()) return false;
  // Example: with kMaxNesting 8, a path of 7 blocks may enter; a path of 8 is refused and counted.
  if (m_blockPath.size() < size_t{YqDbBlockReference::kMaxNesting}) return true;
  ++m_limits.referencesTooDeep;
  return false;
}

void TextSourceVisitor::visitReference(const YqDbBlockReference& ref, const TextSourceContext& outer,
                                       std::vector<TextHit>& out) {
  const YqDbObjectId blockId = ref.blockTableRecord();
  if (!mayEnter(blockId)) return;

  TextSourceContext ctx = outer;
  // Only the first reference on the way down becomes outermost; belong and blockRecord are
  // overwritten at each level.
  if (ctx.outermost.isNull()) ctx.outermost = ref.objectId();
  ctx.belong = ref.objectId();
  ctx.blockRecord = blockId;

  bool xref = false;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
    // The block record is closed at the end of this scope, before the attributes are read and the
    // block is recursed into.
    xref = block && block->isFromExternalReference();
  }
  // The priority is table, then external reference, then constraint block, then plain block, and
  // it is decided only by the first container.
  if (ctx.ownerKind == kTextKindNone) {
    if (YqDbTable::cast(&ref)) ctx.ownerKind = kTextKindTable;
    else if (xref) ctx.ownerKind = kTextKindXref;
    else if (m_constraintQuery && m_constraintQuery(ref)) ctx.ownerKind = kTextKindConstraintBlock;
    else ctx.ownerKind = kTextKindBlock;
  }
  // Once set, this stays true for everything deeper.
  ctx.inXref = ctx.inXref || xref;

  // Attributes lie where the reference lies, not in its block.
  for (YqDbObjectId attrId : ref.attributeIds()) {
    if (attrId.isErased()) continue;
    YqDbObjectPointer<YqDbAttribute> attr(attrId, YqDb::kForRead);
    if (!attr || attr->textStringConst().empty()) continue;
    // Attributes are not passed through visit(), so their marks are computed here, starting from
    // the already-masked container marks.
    int32_t marks = ctx.hiddenMarks;
    if (m_layers.classify(attr->layerId()).hidden) marks |= TextHit::kLayerHidden;
    if (attr->visibility() == YqDb::kInvisible) marks |= TextHit::kEntityInvisible;
    if (attr->isInvisible()) marks |= TextHit::kInvisibleAttribute;
    addHyperlinks(*attr.get(), ctx, marks, out);
    TextHit& h = addHit(*attr.get(), ctx, marks, kTextKindAttribute, out);
    h.m_strTextForDis = attr->displayedText();
  }

  // The transform changes only after the attributes, so the attribute hits carry the outer
  // transform and are placed where the reference lies.
  ctx.transform = outer.transform * ref.blockTransform();
  visitBlock(blockId, ctx, out);
}

void TextSourceVisitor::visitMLeaderBlock(const YqDbMLeader& leader, const TextSourceContext& outer,
                                          std::vector<TextHit>& out) {
  const YqDbObjectId blockId = leader.blockContentId();
  TextSourceContext ctx = outer;
  if (ctx.ownerKind == kTextKindNone) ctx.ownerKind = kTextKindMLeader;
  // The values belong to the leader itself, which lies where the outer
  // context says.
  const auto& values = leader.blockAttributeValues();
  // outer.hiddenMarks already includes the leader's own layer and visibility bits, because visit()
  // masked them in.
  const int32_t marks = outer.hiddenMarks;
  for (size_t i = 0; i < values.size(); ++i) {
    const auto& [defId, value] = values[i];
    if (value.empty()) continue;
    int32_t defMarks = marks;
    {
      YqDbObjectPointer<YqDbAttributeDefinition> def(defId, YqDb::kForRead);
      if (def && def->isInvisible()) defMarks |= TextHit::kInvisibleAttribute;
    }
    TextHit& h = addHit(leader, ctx, defMarks, kTextKindAttribute, out);
    // Special codes are converted so the value is indexed the way displayed texts are.
    h.m_strTextForDis = YqDbText::convertSpecialCodes(value);
    h.m_idFromMleaderAttDef = defId;
    h.m_nIndex = static_cast<int64_t>(i);
  }
  // The attribute values are added even when the content block is null or cannot be entered.
  if (blockId.isNull() || !mayEnter(blockId)) return;
  if (ctx.outermost.isNull()) ctx.outermost = leader.objectId();
  ctx.belong = leader.objectId();
  ctx.blockRecord = blockId;
  ctx.transform = outer.transform * leader.blockContentTransform();
  visitBlock(blockId, ctx, out);
}

void TextSourceVisitor::visitBlock(YqDbObjectId blockId, const TextSourceContext& ctx,
                                   std::vector<TextHit>& out) {
  std::unique_ptr<YqDbBlockTableRecordIterator> it;
  {
    // The block record is closed at the end of this scope; only the iterator is kept for the loop.
    YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
    if (!block) return;
    it = block->newIterator();
  }
  // The block stays on the path for the whole loop, so that mayEnter sees it during recursion, and
  // it is popped afterwards.
  m_blockPath.push_back(blockId);
  for (; !it->done() && m_rowBudget > 0; it->step()) {
    YqDbEntity* ent = nullptr;
    // Entities that cannot be opened, such as erased ones, are skipped.
    if (it->getEntity(ent, YqDb::kForRead) != Yqx::eOk) continue;
    visit(*ent, ctx, out);
    ent->close();
    // The spill is checked only between entities, so one entity's rows are never split; per
    // setSpill, the spill empties out.
    if (m_spill && out.size() >= m_spillRows) m_spill(out);
  }
  // If the iterator is not finished, the loop ended for the budget, so the cut is recorded.
  if (!it->done()) m_limits.rowBudgetSpent = true;
  m_blockPath.pop_back();
}
