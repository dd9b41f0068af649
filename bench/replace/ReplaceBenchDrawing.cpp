/*
 * Builds the drawing for the Replace All benchmark in memory. It first adds four locked layers,
 * six open layers and a DOOR block. Each unit then puts ten find-text hits and two plain lines in
 * model space. Each helper opens a table or block for write, adds one object and closes it. A
 * failed status goes through check and becomes an exception, so make returns a finished database
 * or throws. Each unit picks its layers and text variants from its index alone, so the same hit
 * count gives the same drawing.
 */
#include "ReplaceBenchDrawing.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "YqDbAlignedDimension.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLine.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbText.h"

namespace {

// Turns any status other than eOk into a runtime_error that names the step, which ends the build
// at the first failure.
void check(Yqx::ErrorStatus es, const char* what) {
  if (es != Yqx::eOk) throw std::runtime_error(std::string("bench drawing: ") + what + " failed");
}

// The unit's number in capital letters (A, B, ... Z, AA, AB, ...): no digit
// in it can meet the find text.
YqString letters(size_t n) {
  YqString s;
  // This is bijective base 26 on n+1. For n=0 it gives "A" and for n=25 it gives "Z". For n=26, 27
  // gives last letter 'A', then n becomes 1, which adds a leading 'A', so the result is "AA".
  for (++n; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  return s;
}

YqDbObjectId addLayer(YqDbDatabase& db, const YqString& name, bool locked) {
  YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForWrite);
  auto* layer = new YqDbLayerTableRecord;
  check(layer->setName(name), "layer name");
  layer->setIsLocked(locked);
  YqDbObjectId id;
  check(table->add(id, layer), "layer");
  layer->close();
  return id;
}

YqDbObjectId addBlock(YqDbDatabase& db, YqStringView name) {
  YqDbObjectPointer<YqDbBlockTable> table(db.blockTableId(), YqDb::kForWrite);
  auto* block = new YqDbBlockTableRecord;
  check(block->setName(name), "block name");
  YqDbObjectId id;
  check(table->add(id, block), "block");
  block->close();
  return id;
}

// Appends ent to the open block on layer and closes it.
void append(YqDbBlockTableRecord& block, YqDbEntity* ent, YqDbObjectId layer) {
  YqDbObjectId id;
  check(block.appendYqDbEntity(id, ent), "append");
  // The layer is set only after the entity is in the block. A null id skips setLayer, which is how
  // the DOOR contents are added.
  if (!layer.isNull()) check(ent->setLayer(layer), "layer of an entity");
  ent->close();
}

YqDbMText* mtext(const YqGePoint3d& at, YqStringView contents) {
  auto* t = new YqDbMText;
  t->setLocation(at);
  t->setContents(contents);
  return t;
}

}  // namespace

std::unique_ptr<YqDbDatabase> ReplaceBenchDrawing::make(size_t hits) {
  auto db = std::make_unique<YqDbDatabase>();
  db->setUndoRecording(false);
  std::vector<YqDbObjectId> locked, open;
  // Layer names are a prefix plus one letter from 'A'.
  for (int i = 0; i < kLockedLayers; ++i)
    locked.push_back(addLayer(*db, u"锁定-" + YqString(1, static_cast<char16_t>(u'A' + i)), true));
  for (int i = 0; i < kOpenLayers; ++i)
    open.push_back(addLayer(*db, u"文字-" + YqString(1, static_cast<char16_t>(u'A' + i)), false));

  const YqDbObjectId door = addBlock(*db, u"DOOR");
  {
    YqDbObjectPointer<YqDbBlockTableRecord> b(door, YqDb::kForWrite);
    // DOOR holds a line, a text and two attribute definitions with tags W and NO. These match the
    // attributes the references below add.
    append(*b.get(), new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(900, 0, 0)), YqDbObjectId());
    append(*b.get(), new YqDbText(YqGePoint3d(0, 100, 0), u"门"), YqDbObjectId());
    append(*b.get(), new YqDbAttributeDefinition(YqGePoint3d(0, 200, 0), u"900", u"W", u"宽度"), YqDbObjectId());
    append(*b.get(), new YqDbAttributeDefinition(YqGePoint3d(0, 300, 0), u"D-", u"NO", u"编号"), YqDbObjectId());
  }

  YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForWrite);
  // hitsFor rounds up to whole units. For example, hits=25 gives 30, which makes 3 units.
  const size_t units = hitsFor(hits) / kHitsPerUnit;
  for (size_t u = 0; u < units; ++u) {
    // Units are laid out 200 per row, 6000 apart in x and 4000 in y, so unit 201 sits at (6000,
    // 4000).
    const double x = static_cast<double>(u % 200) * 6000.0, y = static_cast<double>(u / 200) * 4000.0;
    auto at = [x, y](double dx, double dy) { return YqGePoint3d(x + dx, y + dy, 0); };
    const YqString n = letters(u);
    // Slot k's layer: the unit's locked slot takes a locked layer.
    auto layer = [&](size_t k) {
      // Slot u % kHitsPerUnit is the unit's locked slot, so the locked kind moves through all ten
      // slots. For unit 13, slot 3 (the first multiline text) goes on locked[1] and slot 0 on
      // open[1].
      return k == u % kHitsPerUnit ? locked[u % locked.size()] : open[(u + k) % open.size()];
    };

    // The two lines carry no find text and always sit on an open layer, so they add entities but
    // no hits.
    append(*ms.get(), new YqDbLine(at(0, 0), at(5000, 0)), open[u % open.size()]);
    append(*ms.get(), new YqDbLine(at(0, 0), at(0, 3000)), open[u % open.size()]);

    // Slots 0 to 4 are three single-line and two multiline texts. Each holds 2400 once, plus the
    // unit's letters.
    append(*ms.get(), new YqDbText(at(100, 100), u"房间 2400 " + n), layer(0));
    append(*ms.get(), new YqDbText(at(100, 400), u"Room width 2400 mm " + n), layer(1));
    append(*ms.get(), new YqDbText(at(100, 700), u"%%u走廊%%u 净宽 2400 " + n), layer(2));
    append(*ms.get(), mtext(at(1000, 100), u"{\\fSimSun|b0|i0|c134;说明 " + n + u"}\\P门洞宽 {\\C1;2400} 毫米"),
           layer(3));
    append(*ms.get(), mtext(at(1000, 700), u"\\A1;{\\H0.7x;窗 " + n + u"}\\P窗台高 2400\\P{\\L备注}"), layer(4));

    for (size_t k : {size_t{5}, size_t{6}}) {
      auto* ref = new YqDbBlockReference(at(2000 + 1000.0 * static_cast<double>(k - 5), 100), door);
      YqDbObjectId refId;
      check(ms->appendYqDbEntity(refId, ref), "reference");
      // The reference itself stays on an open layer: our reader adds no
      // attribute to a reference on a locked layer (it keeps its bytes).
      check(ref->setLayer(open[(u + k) % open.size()]), "layer of a reference");
      // Slot 5's width value is exactly the find text, and slot 6's has it after a W. The NO
      // value, "D-" plus letters, has no digit.
      auto* width = new YqDbAttribute(ref->position(), k == 5 ? u"2400" : u"W2400", u"W");
      auto* number = new YqDbAttribute(ref->position(), u"D-" + n, u"NO");
      for (YqDbAttribute* attr : {width, number}) {
        check(ref->appendAttribute(attr), "attribute");
        // Both attributes take the slot's layer. In the locked slot they land on a locked layer
        // while their reference stays on an open one.
        check(attr->setLayer(layer(k)), "layer of an attribute");
        attr->close();
      }
      ref->close();
    }

    // Slot 7 holds an override with 2400 on even units and "<>" with the measurement on odd ones.
    // Slot 8 holds 2400 when u % 3 == 2 and is otherwise empty, so the measurement stands alone.
    // Each dimension spans 2400 with 0 decimals.
    const YqString dimTexts[] = {u % 2 == 0 ? u"净宽 2400 " + n : u"<> 门洞 " + n,
                                 u % 3 == 2 ? u"墙厚 2400 " + n : YqString()};
    for (size_t k : {size_t{7}, size_t{8}}) {
      const double dy = 1500.0 + 600.0 * static_cast<double>(k - 7);
      auto* dim = new YqDbAlignedDimension(at(0, dy), at(2400, dy), at(0, dy + 300));
      check(dim->setDecimalPlaces(0), "dimension decimals");
      check(dim->setDimensionText(dimTexts[k - 7]), "dimension text");
      append(*ms.get(), dim, layer(k));
    }

    auto* leader = new YqDbMLeader;
    // The leader's text is built in a local MText and handed over through setMText before the
    // leader is appended.
    YqDbMText content;
    content.setLocation(at(3500, 2500));
    content.setContents(u"引线 2400 " + n);
    check(leader->setMText(&content), "leader text");
    int line = 0;
    // One leader line runs from (3000, 2000) to the text point (3500, 2500), and its index is
    // returned in line.
    check(leader->addLeaderLine({at(3000, 2000), at(3500, 2500)}, line), "leader line");
    append(*ms.get(), leader, layer(9));
  }
  return db;
}
