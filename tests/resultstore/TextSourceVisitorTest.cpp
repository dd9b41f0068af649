// TextSourceVisitor: which texts of which entities become hits, with which
// kinds, owner kinds, containers, transforms and hidden marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "LxDbEntity.h"
#include "LxDbSheet.h"
#include "StoreTestSupport.h"
#include "TextKind.h"
#include "TextKindNames.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "TextSourceVisitor.h"
#include "YqDbAlignedDimension.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLine.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbTable.h"
#include "YqDbText.h"

namespace {

// Visits every entity of a space the way the indexer does.
std::vector<TextHit> visitSpace(YqDbObjectId space, TextSourceVisitor::ConstraintQuery q = {}) {
  // The tests call TextKindNames after visiting and compare against Chinese literals, so the
  // language is set here.
  useChineseTexts();
  // A new TextLayerClasses is made on each call, so no layer classification carries over between
  // tests.
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, std::move(q));
  std::vector<TextHit> hits;
  YqDbObjectPointer<YqDbBlockTableRecord> block(space, YqDb::kForRead);
  // Erased entities are skipped before the visitor sees them. Every visit appends to the same
  // vector, so hit order follows the entity order of the space.
  for (YqDbObjectId id : block->entityIds())
    if (!id.isErased()) visitor.visit(id, TextSourceContext::forLayout(u"模型"), hits);
  return hits;
}

const TextHit* find(const std::vector<TextHit>& hits, YqStringView text) {
  auto it = std::find_if(hits.begin(), hits.end(), [&](const TextHit& h) { return h.m_strTextForDis == text; });
  // Returns the first hit whose display text matches exactly, or null when there is none.
  return it == hits.end() ? nullptr : &*it;
}

TEST(TextSourceVisitorTest, OwnTextsOfEachKindInALayout) {
  TestDrawing d;
  const YqDbObjectId text = d.addText(d.ms(), u"single %%c50");
  d.addMText(d.ms(), u"{\\fArial|b1;Hello}\\PWorld");
  auto* def = new YqDbAttributeDefinition(YqGePoint3d(), u"default", u"TAG", u"Prompt?");
  d.add(d.ms(), def);
  auto* dim = new YqDbAlignedDimension(YqGePoint3d(0, 0, 0), YqGePoint3d(10, 0, 0), YqGePoint3d(5, 5, 0));
  dim->setDecimalPlaces(0);
  dim->setDimensionText(u"{\\H2;L}=<> mm");
  d.add(d.ms(), dim);
  auto* leader = new YqDbMLeader;
  YqDbMText content;
  content.setContents(u"see \\Pnote");
  leader->setMText(&content);
  d.add(d.ms(), leader);
  auto* arch = new LxDbEntity;
  arch->addSubText({3, u"room 101", YqGePoint3d(), 2.5, 0.0});
  arch->addSubText({4, u"", YqGePoint3d(), 2.5, 0.0});
  d.add(d.ms(), arch);
  // Together with the empty architecture sub-text above, this shows that empty texts give no hit.
  d.addText(d.ms(), u"");                                            // empty: no hit
  d.add(d.ms(), new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(1, 1, 0)));  // no text

  const std::vector<TextHit> hits = visitSpace(d.ms());
  struct Want {
    const char16_t* text;
    int32_t kind;
  };
  // "%%c" becomes U+2205 and \P becomes "\r\n". In the dimension, "<>" takes the measured 10 at 0
  // decimals, and the {\H2;L} formatting is dropped.
  const Want wants[] = {{u"single \u220550", kTextKindText},       {u"Hello\r\nWorld", kTextKindMText},
                        {u"default", kTextKindAttDef},          {u"L=10 mm", kTextKindDimension},
                        {u"see \r\nnote", kTextKindMLeader},    {u"room 101", kTextKindArchitecture}};
  ASSERT_EQ(hits.size(), std::size(wants));
  for (size_t i = 0; i < hits.size(); ++i) {
    const TextHit& h = hits[i];
    EXPECT_EQ(h.m_strTextForDis, wants[i].text);
    EXPECT_EQ(h.m_entType, wants[i].kind);
    EXPECT_EQ(h.m_entOwnerType, kTextKindNone);
    EXPECT_EQ(h.m_strSpaceName, u"模型");
    EXPECT_EQ(h.m_FilteredInvisible, 0);
    EXPECT_TRUE(h.m_idBelong.isNull() && h.m_idBlkTblRec.isNull() && h.m_idOutermostBlk.isNull());
    EXPECT_EQ(h.m_mat, YqGeMatrix3d::kIdentity);
    EXPECT_TRUE(h.m_strContents.empty());
    // Entities added without a layer land on the database's current layer.
    EXPECT_EQ(h.m_layerId, d.db->clayer());
  }
  EXPECT_EQ(hits[0].m_id, text);
  // The architecture sub-text's first field (3) becomes the hit's m_nIndex.
  EXPECT_EQ(hits[5].m_nIndex, 3);
}

TEST(TextSourceVisitorTest, HyperlinksOfEveryEntityWithTheirNumber) {
  TestDrawing d;
  const YqDbObjectId text = d.addText(d.ms(), u"door");
  d.addHyperlink(text, u"http://a", u"first");
  d.addHyperlink(text, u"C:\\specs\\door.pdf");
  const YqDbObjectId line = d.add(d.ms(), new YqDbLine(YqGePoint3d(), YqGePoint3d(1, 0, 0)));
  d.addHyperlink(line, u"http://line", u"the line");
  const std::vector<TextHit> hits = visitSpace(d.ms());
  // Six hits: two for the first link, one for the second link (which has no description), the text
  // itself, and two for the line's link. A line has no text but still gives hyperlink hits.
  ASSERT_EQ(hits.size(), 6u);
  const struct {
    const char16_t* text;
    int32_t kind;
    int32_t sort;
    YqDbObjectId id;
  } wants[] = {{u"http://a", kTextKindHyperlink, 0, text},     {u"first", kTextKindHyperlinkDesc, 0, text},
               {u"C:\\specs\\door.pdf", kTextKindHyperlink, 1, text}, {u"door", kTextKindText, 0, text},
               {u"http://line", kTextKindHyperlink, 0, line},  {u"the line", kTextKindHyperlinkDesc, 0, line}};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].m_strTextForDis, wants[i].text) << i;
    EXPECT_EQ(hits[i].m_entType, wants[i].kind) << i;
    EXPECT_EQ(hits[i].m_nTextSort, wants[i].sort) << i;
    EXPECT_EQ(hits[i].m_id, wants[i].id) << i;
  }
}

TEST(TextSourceVisitorTest, HiddenMarksAndLayerLock) {
  TestDrawing d;
  const YqDbObjectId frozen = d.addLayer(u"frozen", false, true);
  const YqDbObjectId off = d.addLayer(u"off", true, false);
  const YqDbObjectId locked = d.addLayer(u"locked", false, false, true);
  d.addText(d.ms(), u"on frozen", frozen);
  d.addText(d.ms(), u"on off", off);
  d.addText(d.ms(), u"on locked", locked);
  auto* invisible = new YqDbText(YqGePoint3d(), u"invisible");
  invisible->setVisibility(YqDb::kInvisible);
  d.add(d.ms(), invisible);
  auto* def = new YqDbAttributeDefinition(YqGePoint3d(), u"hidden def", u"T", u"");
  def->setInvisible(true);
  d.add(d.ms(), def, off);
  const std::vector<TextHit> hits = visitSpace(d.ms());
  ASSERT_EQ(hits.size(), 5u);
  // Frozen and off layers both give kLayerHidden. A locked layer only sets m_bLayerLock.
  EXPECT_EQ(find(hits, u"on frozen")->m_FilteredInvisible, TextHit::kLayerHidden);
  EXPECT_EQ(find(hits, u"on off")->m_FilteredInvisible, TextHit::kLayerHidden);
  EXPECT_EQ(find(hits, u"on locked")->m_FilteredInvisible, 0);
  EXPECT_EQ(find(hits, u"on locked")->m_bLayerLock, 1);
  EXPECT_EQ(find(hits, u"on frozen")->m_bLayerLock, 0);
  EXPECT_EQ(find(hits, u"invisible")->m_FilteredInvisible, TextHit::kEntityInvisible);
  // Marks from different sources are combined bitwise: an invisible definition on an off layer
  // carries both flags.
  EXPECT_EQ(find(hits, u"hidden def")->m_FilteredInvisible,
            TextHit::kInvisibleAttribute | TextHit::kLayerHidden);
}

TEST(TextSourceVisitorTest, LayerClassesAreListedOnce) {
  TestDrawing d;
  const YqDbObjectId frozenLocked = d.addLayer(u"fl", false, true, true);
  const YqDbObjectId plain = d.addLayer(u"plain");
  TextLayerClasses layers;
  // Asking about the same layers three times still leaves each layer listed once.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(layers.classify(frozenLocked).hidden);
    EXPECT_TRUE(layers.classify(frozenLocked).locked);
    EXPECT_FALSE(layers.classify(plain).hidden);
  }
  EXPECT_EQ(layers.hiddenLayers(), std::vector<YqDbObjectId>{frozenLocked});
  EXPECT_EQ(layers.lockedLayers(), std::vector<YqDbObjectId>{frozenLocked});
  EXPECT_EQ(layers.unlockedLayers(), std::vector<YqDbObjectId>{plain});
}

// A block reference: its attributes (placed like the reference), then its
// block's texts under the block transform.
TEST(TextSourceVisitorTest, BlockReferenceAttributesAndContents) {
  TestDrawing d;
  const YqDbObjectId block = d.addBlock(u"B", YqGePoint3d(1, 0, 0));
  const YqDbObjectId inner = d.addText(block, u"inside");
  // The rotation is a quarter turn and the scale is 2.
  const YqDbObjectId ref = d.addRef(d.ms(), block, YqGePoint3d(10, 0, 0), 1.5707963267948966, 2.0);
  const YqDbObjectId a1 = d.addAttribute(ref, u"NO", u"A-01");
  d.addAttribute(ref, u"SECRET", u"hush", true);
  d.addAttribute(ref, u"EMPTY", u"");
  const std::vector<TextHit> hits = visitSpace(d.ms());
  // Three hits: the visible attribute, the invisible attribute (kept but marked), and "inside".
  // The empty attribute gives none.
  ASSERT_EQ(hits.size(), 3u);

  YqGeMatrix3d xform;
  {
    YqDbObjectPointer<YqDbBlockReference> r(ref, YqDb::kForRead);
    xform = r->blockTransform();
  }
  const TextHit& attr = hits[0];
  EXPECT_EQ(attr.m_strTextForDis, u"A-01");
  EXPECT_EQ(attr.m_entType, kTextKindAttribute);
  EXPECT_EQ(attr.m_entOwnerType, kTextKindBlock);
  EXPECT_EQ(attr.m_id, a1);
  EXPECT_EQ(attr.m_idBelong, ref);
  EXPECT_EQ(attr.m_idOutermostBlk, ref);
  EXPECT_EQ(attr.m_idBlkTblRec, block);
  // Attributes are already placed in the drawing, so they keep the identity transform, while block
  // contents get the block transform.
  EXPECT_EQ(attr.m_mat, YqGeMatrix3d::kIdentity);
  EXPECT_EQ(hits[1].m_FilteredInvisible, TextHit::kInvisibleAttribute);
  const TextHit& in = hits[2];
  EXPECT_EQ(in.m_id, inner);
  EXPECT_EQ(in.m_entType, kTextKindText);
  EXPECT_EQ(in.m_entOwnerType, kTextKindBlock);
  EXPECT_EQ(in.m_idBelong, ref);
  EXPECT_EQ(in.m_idBlkTblRec, block);
  EXPECT_EQ(in.m_idOutermostBlk, ref);
  EXPECT_EQ(in.m_mat, xform);
  // The block point (1, 0, 0) lands on the insertion point.
  const YqGePoint3d p = in.m_mat * YqGePoint3d(1, 0, 0);
  EXPECT_NEAR(p.x, 10.0, 1e-12);
  EXPECT_NEAR(p.y, 0.0, 1e-12);
  EXPECT_EQ(TextKindNames::name(attr), u"块属性");
  EXPECT_EQ(TextKindNames::name(in), u"块");
}

TEST(TextSourceVisitorTest, NestedBlocksKeepOutermostAndMultiplyTransforms) {
  TestDrawing d;
  const YqDbObjectId leaf = d.addBlock(u"Leaf");
  d.addText(leaf, u"deep");
  const YqDbObjectId mid = d.addBlock(u"Mid");
  // Leaf is placed inside Mid at (0,5,0) with scale 3, and Mid is placed in model space at
  // (100,0,0).
  const YqDbObjectId innerRef = d.addRef(mid, leaf, YqGePoint3d(0, 5, 0), 0.0, 3.0);
  const YqDbObjectId outerRef = d.addRef(d.ms(), mid, YqGePoint3d(100, 0, 0));
  const std::vector<TextHit> hits = visitSpace(d.ms());
  ASSERT_EQ(hits.size(), 1u);
  // m_idBelong is the innermost reference, while m_idOutermostBlk is the reference in model space.
  EXPECT_EQ(hits[0].m_idBelong, innerRef);
  EXPECT_EQ(hits[0].m_idBlkTblRec, leaf);
  EXPECT_EQ(hits[0].m_idOutermostBlk, outerRef);
  EXPECT_EQ(hits[0].m_entOwnerType, kTextKindBlock);
  const YqGePoint3d p = hits[0].m_mat * YqGePoint3d(1, 0, 0);
  // Block point (1,0,0) is scaled to (3,0,0), moved to (3,5,0), then to (103,5,0).
  EXPECT_NEAR(p.x, 103.0, 1e-12);
  EXPECT_NEAR(p.y, 5.0, 1e-12);
}

// The first container sets the owner kind: an attribute inside a block
// inside a table is a table's block attribute.
TEST(TextSourceVisitorTest, AttributeInBlockInTableHasTableOwner) {
  TestDrawing d;
  const YqDbObjectId symbol = d.addBlock(u"Symbol");
  const YqDbObjectId tableBlock = d.addBlock(u"*T1");
  d.addText(tableBlock, u"cell text");
  const YqDbObjectId symRef = d.addRef(tableBlock, symbol);
  d.addAttribute(symRef, u"NO", u"S-1");
  auto* table = new YqDbTable;
  table->setBlockTableRecord(tableBlock);
  table->setSize(1, 1);
  // The table's block holds a text and a reference carrying an attribute, so both hits come from
  // inside the table.
  const YqDbObjectId tableId = d.add(d.ms(), table);
  const std::vector<TextHit> hits = visitSpace(d.ms());
  ASSERT_EQ(hits.size(), 2u);
  for (const TextHit& h : hits) {
    EXPECT_EQ(h.m_entOwnerType, kTextKindTable);
    EXPECT_EQ(h.m_idOutermostBlk, tableId);
  }
  EXPECT_EQ(TextKindNames::name(*find(hits, u"cell text")), u"表格");
  // Both hits share the table owner, yet the attribute is still named as a block attribute.
  EXPECT_EQ(TextKindNames::name(*find(hits, u"S-1")), u"块属性");
  EXPECT_EQ(find(hits, u"S-1")->m_idBelong, symRef);
}

TEST(TextSourceVisitorTest, ExternalReferenceAndConstraintBlocks) {
  TestDrawing d;
  const YqDbObjectId xref = d.addBlock(u"XR", YqGePoint3d(), 4);
  d.addText(xref, u"from xref");
  const YqDbObjectId plain = d.addBlock(u"Dyn");
  d.addText(plain, u"constrained");
  d.addRef(d.ms(), xref);
  const YqDbObjectId dynRef = d.addRef(d.ms(), plain);
  const std::vector<TextHit> hits =
      visitSpace(d.ms(), [&](const YqDbBlockReference& r) { return r.objectId() == dynRef; });
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(find(hits, u"from xref")->m_entOwnerType, kTextKindXref);
  EXPECT_EQ(find(hits, u"constrained")->m_entOwnerType, kTextKindConstraintBlock);
  EXPECT_EQ(TextKindNames::name(*find(hits, u"from xref")), u"外部参照");
  // Flag 4 makes XR an external reference. A constraint block is still named as a block.
  EXPECT_EQ(TextKindNames::name(*find(hits, u"constrained")), u"块");
}

TEST(TextSourceVisitorTest, MultileaderWithBlockContent) {
  TestDrawing d;
  const YqDbObjectId block = d.addBlock(u"Bubble");
  const YqDbObjectId def =
      d.add(block, new YqDbAttributeDefinition(YqGePoint3d(), u"?", u"NUM", u"Number"));
  d.addText(block, u"label");
  auto* leader = new YqDbMLeader;
  leader->setContentType(YqDbMLeader::kBlockContent);
  leader->setBlockContentId(block);
  leader->setBlockPosition(YqGePoint3d(7, 0, 0));
  leader->setBlockAttributeValue(def, u"42");
  const YqDbObjectId leaderId = d.add(d.ms(), leader);
  const std::vector<TextHit> hits = visitSpace(d.ms());
  // Three hits: the stored attribute value, the attribute definition in the block, and the block's
  // text.
  ASSERT_EQ(hits.size(), 3u);
  const TextHit& value = hits[0];
  EXPECT_EQ(value.m_strTextForDis, u"42");
  EXPECT_EQ(value.m_entType, kTextKindAttribute);
  EXPECT_EQ(value.m_entOwnerType, kTextKindMLeader);
  EXPECT_EQ(value.m_id, leaderId);
  EXPECT_EQ(value.m_idFromMleaderAttDef, def);
  // The value belongs to the leader itself: m_id is the leader, the definition is recorded
  // separately, and there is no containing reference.
  EXPECT_TRUE(value.m_idBelong.isNull());
  EXPECT_EQ(hits[1].m_entType, kTextKindAttDef);
  EXPECT_EQ(hits[2].m_strTextForDis, u"label");
  EXPECT_EQ(hits[2].m_idBelong, leaderId);
  EXPECT_EQ(hits[2].m_idOutermostBlk, leaderId);
  EXPECT_EQ(hits[2].m_entOwnerType, kTextKindMLeader);
  // The block contents are transformed to the leader's block position, so the origin lands at x =
  // 7.
  EXPECT_NEAR((hits[2].m_mat * YqGePoint3d()).x, 7.0, 1e-12);
  EXPECT_EQ(TextKindNames::name(hits[2]), u"多重引线");
}

TEST(TextSourceVisitorTest, ArchitectureTableCellsAndTitle) {
  TestDrawing d;
  auto* sheet = new LxDbSheet;
  sheet->addSubText({7, u"own", YqGePoint3d(), 2.5, 0.0});
  // The sheet has 2 rows and 3 columns, so cell (1,2) gets index 1*3+2 = 5.
  sheet->setSize(2, 3);
  sheet->setTitle(u"Doors");
  sheet->setCellText(0, 0, u"D1");
  sheet->setCellText(1, 2, u"900");
  d.add(d.ms(), sheet);
  const std::vector<TextHit> hits = visitSpace(d.ms());
  ASSERT_EQ(hits.size(), 4u);
  const struct {
    const char16_t* text;
    int32_t role;
    int64_t index;
  } wants[] = {{u"own", 0, 7}, {u"Doors", 1, -1}, {u"D1", 2, 0}, {u"900", 2, 5}};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].m_strTextForDis, wants[i].text);
    EXPECT_EQ(hits[i].m_entType, kTextKindArchitecture);
    EXPECT_EQ(hits[i].m_nTextType, wants[i].role);
    EXPECT_EQ(hits[i].m_nIndex, wants[i].index);
  }
  EXPECT_EQ(TextKindNames::name(hits[0]), u"建筑实体");
}

// Marks of a container reach the texts inside it; a block holding a
// reference to itself is entered once.
TEST(TextSourceVisitorTest, ContainerMarksAndSelfReference) {
  TestDrawing d;
  const YqDbObjectId frozen = d.addLayer(u"frozen", false, true);
  const YqDbObjectId block = d.addBlock(u"Loop");
  d.addText(block, u"in loop");
  d.addRef(block, block);
  const YqDbObjectId erased = d.addText(block, u"erased");
  d.erase(erased);
  d.addRef(d.ms(), block, YqGePoint3d(), 0.0, 1.0, frozen);
  const std::vector<TextHit> hits = visitSpace(d.ms());
  // The self-reference is not entered again and the erased text is skipped, which leaves one hit.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].m_strTextForDis, u"in loop");
  // The reference's frozen layer marks the contents hidden, while the text keeps its own layer,
  // the current one.
  EXPECT_EQ(hits[0].m_FilteredInvisible, TextHit::kLayerHidden);
  EXPECT_EQ(hits[0].m_layerId, d.db->clayer());
}

}  // namespace
