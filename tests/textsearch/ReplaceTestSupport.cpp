/*
 * Reads a DXF drawing with the project's reader and lists its search hits the way a search
 * presents them. hitsOf visits each live entity of each layout block to collect text rows. It then
 * keeps only the rows that TextKindNames offers and turns each kept row into one hit per
 * occurrence, counted by the find command's own counter.
 */
#include "ReplaceTestSupport.h"

#include <gtest/gtest.h>

#include "CYqFindCmdTextEditor.h"
#include "DxfError.h"
#include "DxfReader.h"
#include "TextKindNames.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "TextSourceVisitor.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"

namespace replacetest {

std::unique_ptr<YqDbDatabase> readDrawing(const std::filesystem::path& path) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(path.string(), &err);
  // A failed read fails the running test without stopping it, reports the reader's error, and
  // returns null, so callers must check the pointer.
  EXPECT_TRUE(db) << err.describe();
  return db;
}

std::vector<TextHit> hitsOf(YqDbDatabase& db, YqStringView find, uint32_t options) {
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, {});
  std::vector<TextHit> rows;
  YqDbObjectPointer<YqDbBlockTable> blocks(db.blockTableId(), YqDb::kForRead);
  for (YqDbObjectId blockId : blocks->recordIds()) {
    YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
    // Only layout blocks are walked; definitions are not visited directly here.
    if (!block->isLayout()) continue;
    for (YqDbObjectId id : block->entityIds())
      if (!id.isErased()) visitor.visit(id, TextSourceContext::forLayout(block->getName()), rows);
  }
  std::vector<TextHit> hits;
  for (const TextHit& row : rows) {
    if (!TextKindNames::isOffered(row)) continue;
    // A row holding three occurrences becomes three copies numbered 0, 1 and 2; a row with none
    // adds nothing.
    const int n = CYqFindCmdTextEditor::countInString(row.m_strTextForDis, options, find);
    for (int k = 0; k < n; ++k) {
      hits.push_back(row);
      hits.back().m_nTextNumber = k;
    }
  }
  return hits;
}

}  // namespace replacetest
