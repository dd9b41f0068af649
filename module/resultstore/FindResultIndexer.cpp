/*
 * Copies the text hits of one drawing into a store table. run() walks every block table record
 * that maps to a layout name, has TextSourceVisitor turn each entity into TextHit rows, and writes
 * them in batches. A read lock on the drawing is held during a batch and released between batches,
 * which is when progress is reported and cancellation is seen. The main thread can only touch the
 * drawing in those gaps. Oversized entities spill their rows mid-batch, and the Result gathers the
 * counts, the failures and the limits that were hit.
 */
#include "FindResultIndexer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "FindResultDb.h"
#include "TextHit.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbEntity.h"
#include "YqDbLayout.h"

// The store and drawing are held by reference, so both must outlive the indexer.
FindResultIndexer::FindResultIndexer(FindResultDb& store, YqString table, const YqDbDatabase& drawing,
                                     Settings settings)
    : m_store(store), m_table(std::move(table)), m_drawing(drawing), m_settings(std::move(settings)) {}

namespace {

// The name of a space in a drawing without layout objects.
YqString spaceName(YqStringView blockName, bool model, YqStringView modelName) {
  if (model) return YqString(modelName);
  // "*Paper_Space" becomes "Layout1", while any other paper space block keeps its own name.
  return blockName == u"*Paper_Space" ? YqString(u"Layout1") : YqString(blockName);
}

}  // namespace

// Layouts named "Model" are reported under this default modelName.
FindResultIndexer::Settings::Settings() : modelName(u"模型") {}

bool FindResultIndexer::hasNoLayouts(const YqDbDatabase& db) {
  YqDbObjectPointer<YqDbDictionary> layouts(db.layoutDictionaryId(), YqDb::kForRead);
  // A missing layout dictionary counts as having no layouts.
  return !layouts || layouts->numEntries() == 0;
}

YqString FindResultIndexer::layoutName(const YqDbBlockTableRecord& block, YqStringView modelName) {
  if (!block.isLayout()) {
    const bool space = block.isModelSpace() || block.isPaperSpace();
    // An ordinary block, or a space in a drawing that does have layouts, gets an empty name, and
    // run skips it.
    if (!space || !block.database() || !hasNoLayouts(*block.database())) return {};
    return spaceName(block.getName(), block.isModelSpace(), modelName);
  }
  YqDbObjectPointer<YqDbLayout> layout(block.getLayoutId(), YqDb::kForRead);
  if (!layout) return {};
  const YqString& name = layout->layoutName();
  // The comparison ignores case, so a layout named "MODEL" is reported as modelName.
  return yq::equalsNoCase(name, u"Model") ? YqString(modelName) : name;
}

YqString FindResultIndexer::layoutNameOfSpace(const YqDbDatabase& db, YqDbObjectId spaceId,
                                              YqStringView modelName) {
  if (spaceId.isNull()) return {};
  YqDbObjectPointer<YqDbDictionary> layouts(db.layoutDictionaryId(), YqDb::kForRead);
  if (!layouts || layouts->numEntries() == 0) {
    if (spaceId == db.modelSpaceId()) return YqString(modelName);
    if (spaceId == db.paperSpaceId()) {
      YqDbObjectPointer<YqDbBlockTableRecord> block(spaceId, YqDb::kForRead);
      // A paper space block that cannot be opened still gets "Layout1".
      return block ? spaceName(block->getName(), false, modelName) : YqString(u"Layout1");
    }
    return {};
  }
  // The dictionary is scanned in order, and the first layout whose block is spaceId gives the
  // name.
  for (const YqDbDictionaryEntry& entry : layouts->entries()) {
    YqDbObjectPointer<YqDbLayout> layout(entry.id, YqDb::kForRead);
    if (!layout || layout->getBlockTableRecordId() != spaceId) continue;
    const YqString& name = layout->layoutName();
    return yq::equalsNoCase(name, u"Model") ? YqString(modelName) : name;
  }
  return {};
}

size_t FindResultIndexer::layoutEntityCount(const std::vector<YqDbObjectId>& blocks) const {
  size_t total = 0;
  for (YqDbObjectId blockId : blocks) {
    YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
    // Only blocks that run will visit are counted, so the total lines up with passed.
    if (block && !layoutName(*block.get(), m_settings.modelName).empty()) total += block->entityCount();
  }
  return total;
}

FindResultIndexer::Result FindResultIndexer::run(const std::atomic<bool>& cancel, const SkipQuery& skip) {
  Result result;
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_settings.constraintQuery);
  std::vector<TextHit> hits;
  // A batch size of 0 is treated as 1.
  const size_t batch = m_settings.batchEntities ? m_settings.batchEntities : 1;
  auto lock = std::make_unique<YqDbReadLock>(&m_drawing);
  bool ok = true;
  visitor.setRowBudget(m_settings.maxRows);
  // Rows of one huge entity are written while the read lock is held, so the
  // table still changes only between whole entities for the main thread.
  visitor.setSpill(kSpillRows, [&](std::vector<TextHit>& rows) {
    // Rows count only when written, and any failed write makes the run not ok.
    const bool written = m_store.insertHits(m_table, rows);
    if (written) result.rows += rows.size();
    ok = written && ok;
    rows.clear();
  });

  size_t passed = 0, total = 0;
  // Writes the batch's rows, then lets the main thread in.
  auto flush = [&](bool reacquire) {
    const bool written = m_store.insertHits(m_table, hits);
    if (written) result.rows += hits.size();
    hits.clear();
    // The lock is released before the progress callback, so the callback runs while the main
    // thread can reach the drawing.
    lock.reset();
    if (m_settings.progress) m_settings.progress(passed, total);
    // The layer classes gathered under the released lock are dropped along with it.
    layers.clear();
    // After a cancel, no lock is taken again. The loop then breaks before it touches the drawing.
    if (reacquire && !cancel.load(std::memory_order_relaxed))
      lock = std::make_unique<YqDbReadLock>(&m_drawing);
    return written;
  };

  std::vector<YqDbObjectId> blocks;
  {
    YqDbObjectPointer<YqDbBlockTable> table(m_drawing.blockTableId(), YqDb::kForRead);
    // If the block table cannot be opened, the run stops with nothing indexed.
    if (!table) return result;
    blocks = table->recordIds();
  }
  // Counting the total costs a pass over all blocks, so it is done only when progress is reported.
  if (m_settings.progress) total = layoutEntityCount(blocks);
  size_t inBatch = 0;
  for (YqDbObjectId blockId : blocks) {
    if (cancel.load(std::memory_order_relaxed)) break;
    YqString name;
    std::unique_ptr<YqDbBlockTableRecordIterator> it;
    {
      YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
      if (!block) continue;
      name = layoutName(*block.get(), m_settings.modelName);
      if (name.empty()) continue;
      it = block->newIterator();
    }
    ++result.layouts;
    const TextSourceContext ctx = TextSourceContext::forLayout(name);
    for (; !it->done(); it->step()) {
      // With a batch of 2, entities e1 and e2 are visited, and the batch is flushed before e3.
      if (inBatch == batch) {
        ok = flush(true) && ok;
        inBatch = 0;
        if (cancel.load(std::memory_order_relaxed)) break;
      }
      ++inBatch;
      // passed counts every step, including skipped and unopenable entities, so it follows the
      // iterator just as total does.
      ++passed;
      const YqDbObjectId id = it->getEntityId();
      if (skip && skip(id)) continue;
      YqDbEntity* ent = nullptr;
      if (it->getEntity(ent, YqDb::kForRead) != Yqx::eOk) continue;
      visitor.visit(*ent, ctx, hits);
      ent->close();
      ++result.entities;
    }
  }
  result.cancelled = cancel.load(std::memory_order_relaxed);
  // With a total of 1000 and 990 steps taken, progress still ends at 1000.
  if (!result.cancelled) passed = std::max(passed, total);  // erased entities were not stepped on
  // The last flush does not take the lock again, so the drawing is left unlocked.
  ok = flush(false) && ok;
  // A cancelled run is never ok, even when every write succeeded.
  result.ok = ok && !result.cancelled;
  result.rowsCut = visitor.limits().rowBudgetSpent;
  result.referencesTooDeep = visitor.limits().referencesTooDeep;
  return result;
}
