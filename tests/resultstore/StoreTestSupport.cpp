/*
 * Implements the TestDrawing shortcuts and the row helpers used to compare result stores. Most
 * shortcuts forward to the yqtest builder. The editing ones open an object for write through
 * YqDbObjectPointer and change it in place. hitLine flattens a TextHit into one pipe-separated
 * string. rowLines sorts those strings, and tableLines feeds a whole table, read through
 * FindResultDb::selectAll, into rowLines. Two stores therefore compare equal when the vectors they
 * return are equal.
 */
#include "StoreTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "FindResultDb.h"
#include "FindResultTableName.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"
#include "YqTestDrawing.h"

YqDbObjectId TestDrawing::addLayer(YqStringView name, bool off, bool frozen, bool locked) {
  // The three flags are passed in the order off, frozen, locked, the same order as this method's
  // parameters.
  return yqtest::addLayer(*db, name, {off, frozen, locked});
}

YqDbObjectId TestDrawing::addBlock(YqStringView name, const YqGePoint3d& origin, int flags) {
  return yqtest::addBlock(*db, name, origin, flags);
}

YqDbObjectId TestDrawing::add(YqDbObjectId block, YqDbEntity* ent, YqDbObjectId layer) {
  return yqtest::append(block, ent, layer);
}

YqDbObjectId TestDrawing::addText(YqDbObjectId block, YqStringView text, YqDbObjectId layer,
                                  const YqGePoint3d& at) {
  return yqtest::addText(block, text, layer, at);
}

YqDbObjectId TestDrawing::addMText(YqDbObjectId block, YqStringView contents, YqDbObjectId layer) {
  // The contents are set before calling add, because add closes the entity once it is appended.
  auto* m = new YqDbMText;
  m->setContents(contents);
  return add(block, m, layer);
}

YqDbObjectId TestDrawing::addRef(YqDbObjectId space, YqDbObjectId block, const YqGePoint3d& at,
                                 double rotation, double scale, YqDbObjectId layer) {
  // The single scale factor becomes a uniform YqGeScale3d, so x, y and z are scaled alike.
  return yqtest::addInsert(space, block, at, rotation, YqGeScale3d(scale), layer);
}

YqDbObjectId TestDrawing::addAttribute(YqDbObjectId ref, YqStringView tag, YqStringView text,
                                       bool invisible) {
  return yqtest::addAttribute(ref, tag, text, invisible);
}

void TestDrawing::addHyperlink(YqDbObjectId id, YqStringView address, YqStringView description) {
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite);
  // If the id cannot be opened for write as an entity, the pointer is empty and the call does
  // nothing, with no result to tell the caller.
  if (ent) YqDbEntityHyperlinkPE::add(ent.get(), address, description);
}

void TestDrawing::setText(YqDbObjectId id, YqStringView text) {
  YqDbObjectPointer<YqDbText> t(id, YqDb::kForWrite);
  if (t) t->setTextString(text);
}

void TestDrawing::setLayerState(YqDbObjectId layerId, bool off, bool frozen) {
  YqDbObjectPointer<YqDbLayerTableRecord> layer(layerId, YqDb::kForWrite);
  // A layer that cannot be opened for write is left as it is, silently.
  if (!layer) return;
  layer->setIsOff(off);
  layer->setIsFrozen(frozen);
}

void TestDrawing::erase(YqDbObjectId id, bool erasing) { yqtest::erase(id, erasing); }

// googletest finds this overload when a SharedText appears in an assertion and prints it as quoted
// UTF-8.
void PrintTo(const SharedText& text, std::ostream* os) { *os << '"' << yq::toUtf8(text) << '"'; }

void useChineseTexts() { yqutSetResourceLanguage(kYqResChinese); }

// The file name is fixed and only the number varies, so testTable(0) uses 1000 and testTable(3)
// uses 1003.
YqString testTable(int n) { return FindResultTableName::make(u"test.dxf", 1000 + n); }

std::string hitLine(const TextHit& h) {
  // A null id prints as 0, so it gives the same text as an id whose old id is 0.
  auto id = [](YqDbObjectId i) { return std::to_string(i.isNull() ? 0 : i.asOldId()); };
  std::string s = std::to_string(h.m_entType) + "|" + std::to_string(h.m_entOwnerType) + "|" +
                  std::to_string(h.m_FilteredInvisible) + "|" + yq::toUtf8(h.m_strSpaceName) + "|" +
                  yq::toUtf8(h.m_strTextForDis) + "|" + yq::toUtf8(h.m_strContents) + "|" +
                  std::to_string(h.m_nTextSort) + "|" + std::to_string(h.m_nTextNumber) + "|" +
                  std::to_string(h.m_nTextType) + "|" + std::to_string(h.m_bReplaced) + "|" +
                  std::to_string(h.m_bLayerLock) + "|" + std::to_string(h.m_bBlkTblRecIgnore) + "|" +
                  id(h.m_id) + "|" + id(h.m_layerId) + "|" + id(h.m_idBelong) + "|" + id(h.m_idBlkTblRec) +
                  "|" + id(h.m_idFromMleaderAttDef) + "|" + id(h.m_idOutermostBlk) + "|" +
                  std::to_string(h.m_nIndex);
  // The 40-byte buffer holds the pipe plus the longest %.17g output of a double.
  char buf[40];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // Seventeen significant digits are enough to tell any two doubles apart, so transforms that
      // differ only in the last bit still give different lines.
      std::snprintf(buf, sizeof buf, "|%.17g", h.m_mat.entry[r][c]);
      s += buf;
    }
  return s;
}

std::vector<std::string> rowLines(const std::vector<TextHit>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const TextHit& h : rows) lines.push_back(hitLine(h));
  // Sorting makes the result independent of the order in which the store returns its rows.
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> tableLines(FindResultDb& store, const YqString& table) {
  std::vector<TextHit> rows;
  store.selectAll(table, rows);
  return rowLines(rows);
}
