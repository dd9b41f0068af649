/*
 * Works out the name a layout or space shows in the result lists. A block with a layout object
 * takes that layout's name. A space in a drawing whose layout dictionary is missing or empty takes
 * a name from spaceName. ofBlock starts from an open block. ofSpace starts from an id and scans
 * the layout dictionary for the layout pointing at that block; it opens the block for read only
 * for the paper space of a layout-less drawing.
 */
#include "YqFindLayoutNames.h"

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbLayout.h"

namespace {

// The name of a space in a drawing without layout objects.
YqString spaceName(YqStringView blockName, bool model, YqStringView modelName) {
  // The model space always gets modelName. Only the exact name "*Paper_Space" (case-sensitive)
  // becomes "Layout1"; "*Paper_Space0" keeps its block name.
  if (model) return YqString(modelName);
  return blockName == u"*Paper_Space" ? YqString(u"Layout1") : YqString(blockName);
}

}  // namespace

bool YqFindLayoutNames::drawingHasNoLayouts(const YqDbDatabase& db) {
  YqDbObjectPointer<YqDbDictionary> layouts(db.layoutDictionaryId(), YqDb::kForRead);
  // A layout dictionary that cannot be opened counts the same as an empty one.
  return !layouts || layouts->numEntries() == 0;
}

YqString YqFindLayoutNames::ofBlock(const YqDbBlockTableRecord& block, YqStringView modelName) {
  if (!block.isLayout()) {
    const bool space = block.isModelSpace() || block.isPaperSpace();
    // Empty for a plain block, and also for a space in a drawing that does have layouts, since
    // such a space is expected to be a layout block.
    if (!space || !block.database() || !drawingHasNoLayouts(*block.database())) return {};
    return spaceName(block.getName(), block.isModelSpace(), modelName);
  }
  YqDbObjectPointer<YqDbLayout> layout(block.getLayoutId(), YqDb::kForRead);
  if (!layout) return {};
  const YqString& name = layout->layoutName();
  // Compared case-insensitively, so "MODEL" also becomes modelName.
  return yq::equalsNoCase(name, u"Model") ? YqString(modelName) : name;
}

YqString YqFindLayoutNames::ofSpace(const YqDbDatabase& db, YqDbObjectId spaceId, YqStringView modelName) {
  if (spaceId.isNull()) return {};
  YqDbObjectPointer<YqDbDictionary> layouts(db.layoutDictionaryId(), YqDb::kForRead);
  if (!layouts || layouts->numEntries() == 0) {
    if (spaceId == db.modelSpaceId()) return YqString(modelName);
    if (spaceId == db.paperSpaceId()) {
      YqDbObjectPointer<YqDbBlockTableRecord> block(spaceId, YqDb::kForRead);
      // If the paper space block cannot be opened, "Layout1" is used without its name.
      return block ? spaceName(block->getName(), false, modelName) : YqString(u"Layout1");
    }
    return {};
  }
  // The first layout whose block id equals spaceId decides the name; if none does, the result is
  // empty.
  for (const YqDbDictionaryEntry& entry : layouts->entries()) {
    YqDbObjectPointer<YqDbLayout> layout(entry.id, YqDb::kForRead);
    if (!layout || layout->getBlockTableRecordId() != spaceId) continue;
    const YqString& name = layout->layoutName();
    return yq::equalsNoCase(name, u"Model") ? YqString(modelName) : name;
  }
  return {};
}

