/*
 * Builds the result-store benchmark drawing in memory. It makes a Door block, a Pair block that
 * nests two Door references, and a second paper layout beside model space and Layout1. make deals
 * units round-robin over five slots, three of them model space. Each unit gets eight top-level
 * entities of text-bearing kinds, numbered in decimal and alternating Chinese and Latin wording.
 * It records the ids of all eight, the plain text of each unit, the Door text and Layout2's block
 * for the benchmark's queries, edits and layout scope.
 */
#include "StoreBenchDrawing.h"

#include <string>

#include "LxDbEntity.h"
#include "YqDbAlignedDimension.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbLayout.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbText.h"

namespace {

// Decimal digits as a YqString, so these texts do contain digits that queries such as "4999" can
// meet.
YqString num(size_t i) { return yq::fromUtf8(std::to_string(i)); }

YqDbObjectId addBlock(YqDbDatabase& db, YqStringView name) {
  YqDbObjectPointer<YqDbBlockTable> table(db.blockTableId(), YqDb::kForWrite);
  auto* block = new YqDbBlockTableRecord;
  block->setName(name);
  YqDbObjectId id;
  table->add(id, block);
  block->close();
  return id;
}

// Creates a block record, stores a new layout under layoutName in the layout dictionary and links
// the two both ways. The block is reopened for write to take the layout id and is closed when the
// pointer leaves scope.
YqDbObjectId addPaperLayout(YqDbDatabase& db, YqStringView blockName, YqStringView layoutName, int tab) {
  const YqDbObjectId blockId = addBlock(db, blockName);
  YqDbObjectPointer<YqDbDictionary> dict(db.layoutDictionaryId(), YqDb::kForWrite);
  auto* layout = new YqDbLayout;
  layout->setLayoutName(layoutName);
  layout->setTabOrder(tab);
  layout->setBlockTableRecordId(blockId);
  YqDbObjectId layoutId;
  dict->setAt(layoutName, layout, layoutId);
  layout->close();
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForWrite);
  block->setLayoutId(layoutId);
  return blockId;
}

// Closes the entity and returns its new id so the caller can record it.
YqDbObjectId append(YqDbBlockTableRecord& block, YqDbEntity* ent) {
  YqDbObjectId id;
  block.appendYqDbEntity(id, ent);
  ent->close();
  return id;
}

}  // namespace

StoreBenchDrawing StoreBenchDrawing::make(size_t texts) {
  StoreBenchDrawing d;
  d.db = std::make_unique<YqDbDatabase>();
  YqDbDatabase& db = *d.db;
  db.setUndoRecording(false);

  const YqDbObjectId door = addBlock(db, u"Door");
  YqDbObjectId def;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> b(door, YqDb::kForWrite);
    // The Door text is kept so the benchmark can edit a text that lives inside a block.
    d.doorText = append(*b.get(), new YqDbText(YqGePoint3d(0, 0, 0), u"门 door"));
    def = append(*b.get(), new YqDbAttributeDefinition(YqGePoint3d(0, 1, 0), u"D?", u"NO", u"Number"));
  }
  const YqDbObjectId pair = addBlock(db, u"Pair");
  {
    YqDbObjectPointer<YqDbBlockTableRecord> b(pair, YqDb::kForWrite);
    // Pair holds two Door references, so each Pair reference below reaches the Door text twice.
    append(*b.get(), new YqDbBlockReference(YqGePoint3d(0, 0, 0), door));
    append(*b.get(), new YqDbBlockReference(YqGePoint3d(2, 0, 0), door));
  }
  // Slots 0 to 2 are model space, slot 3 is Layout1's block and slot 4 is Layout2's, so three
  // fifths of the units land in model space.
  const YqDbObjectId layout1 = db.paperSpaceId();
  d.layout2Block = addPaperLayout(db, u"*Paper_Space0", u"Layout2", 2);
  const YqDbObjectId spaces[] = {db.modelSpaceId(), db.modelSpaceId(), db.modelSpaceId(), layout1,
                                 d.layout2Block};

  // This is the ceiling of texts / kTextsPerUnit, so any remainder adds one more unit.
  const size_t units = (texts + kTextsPerUnit - 1) / kTextsPerUnit;
  // Each space is opened for write once and receives units s, s+5, s+10 and so on. With 7 units,
  // topLevel lists them in the order 0, 5, 1, 6, 2, 3, 4, grouped by space.
  for (size_t s = 0; s < 5; ++s) {
    YqDbObjectPointer<YqDbBlockTableRecord> space(spaces[s], YqDb::kForWrite);
    for (size_t u = s; u < units; u += 5) {
      // Units are placed 1000 per row, 10 apart, so unit 1234 sits at (2340, 10).
      const YqGePoint3d at(static_cast<double>(u % 1000) * 10.0, static_cast<double>(u / 1000) * 10.0, 0);
      const YqString n = num(u);
      const bool chinese = u % 2 == 0;
      const YqDbObjectId t =
          append(*space.get(), new YqDbText(at, (chinese ? u"房间 " : u"Room ") + n));
      // topTexts gets only this plain text, one per unit, while topLevel gets all eight entities
      // of the unit.
      d.topTexts.push_back(t);
      d.topLevel.push_back(t);
      auto* mt = new YqDbMText;
      mt->setLocation(at);
      mt->setContents((chinese ? u"{\\fSimSun;说明}\\P第 " : u"{\\fArial;Note}\\PLine ") + n);
      d.topLevel.push_back(append(*space.get(), mt));
      auto* dim = new YqDbAlignedDimension(at, YqGePoint3d(at.x + 1500, at.y, 0), YqGePoint3d(at.x, at.y + 5, 0));
      dim->setDecimalPlaces(0);
      d.topLevel.push_back(append(*space.get(), dim));
      auto* leader = new YqDbMLeader;
      YqDbMText content;
      content.setContents((chinese ? u"引线 " : u"Leader ") + n);
      leader->setMText(&content);
      d.topLevel.push_back(append(*space.get(), leader));
      // Each direct Door reference carries its own NO attribute, whose value is "D-" plus the unit
      // number.
      auto* ref = new YqDbBlockReference(at, door);
      YqDbObjectId refId;
      space->appendYqDbEntity(refId, ref);
      auto* attr = new YqDbAttribute(at, u"D-" + n, u"NO");
      ref->appendAttribute(attr);
      attr->close();
      ref->close();
      d.topLevel.push_back(refId);
      d.topLevel.push_back(append(*space.get(), new YqDbBlockReference(at, pair)));
      auto* linked = new YqDbText(at, (chinese ? u"详图 " : u"Detail ") + n);
      YqDbObjectId linkedId;
      // The text is appended first and closed only after the hyperlink is attached.
      space->appendYqDbEntity(linkedId, linked);
      YqDbEntityHyperlinkPE::add(linked, u"http://plans/" + n, chinese ? u"施工图设计说明书" : u"sheet notes");
      linked->close();
      d.topLevel.push_back(linkedId);
      // Two sub-texts: one worded per unit and one fixed "240".
      auto* arch = new LxDbEntity;
      arch->addSubText({1, (chinese ? u"墙体 " : u"Wall ") + n, at, 2.5, 0.0});
      arch->addSubText({2, u"240", at, 2.5, 0.0});
      d.topLevel.push_back(append(*space.get(), arch));
    }
  }
  (void)def;
  return d;
}
