/*
 * Indexes one drawing into one store table. The walk goes through the layout blocks in batches of
 * entities, holding the read lock for each batch. Each visited entity appends rows to hits.
 * handOver passes full lots to the writer thread, and flush at the end of a batch submits the
 * rest, drains the writer, releases the lock, reports progress and clears the layer classes before
 * taking the lock again. Any single entity's rows beyond kSpillRows go straight to the writer
 * through the visitor's spill. Cancellation is checked before each block and after each flush.
 */
#include "FindResultIndexer.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "FindResultDb.h"
#include "FindResultRowWriter.h"
#include "TextHit.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "YqFindLayoutNames.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"

FindResultIndexer::FindResultIndexer(FindResultDb& store, YqString table, const YqDbDatabase& drawing,
                                     Settings settings)
    : m_store(store), m_table(std::move(table)), m_drawing(drawing), m_settings(std::move(settings)) {}

FindResultIndexer::Settings::Settings() : modelName(u"模型") {}

// Counts only blocks that have a layout name, the same blocks that run walks.
size_t FindResultIndexer::layoutEntityCount(const std::vector<YqDbObjectId>& blocks) const {
  size_t total = 0;
  for (YqDbObjectId blockId : blocks) {
    YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
    if (block && !YqFindLayoutNames::ofBlock(*block.get(), m_settings.modelName).empty()) total += block->entityCount();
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
  FindResultRowWriter writer(m_store, m_table);
  // Rows of one huge entity are handed over while the read lock is held, so
  // the table still changes only between whole entities for the main thread.
  visitor.setSpill(kSpillRows, [&](std::vector<TextHit>& rows) { writer.submit(rows); });
  const size_t lot = m_settings.rowsPerWrite ? m_settings.rowsPerWrite
                                             : static_cast<size_t>(FindResultDb::kRowsPerStatement);
  auto handOver = [&] {
    // Moves exactly one lot from the front, keeping the rows in order. For example, with a lot of
    // 500 and 730 hits, 500 are submitted and 230 wait. Each call hands over at most one lot.
    if (hits.size() < lot) return;
    std::vector<TextHit> rows(std::make_move_iterator(hits.begin()),
                              std::make_move_iterator(hits.begin() + static_cast<ptrdiff_t>(lot)));
    hits.erase(hits.begin(), hits.begin() + static_cast<ptrdiff_t>(lot));
    writer.submit(rows);
  };

  size_t passed = 0, total = 0;
  // Writes the batch's rows, then lets the main thread in.
  auto flush = [&](bool reacquire) {
    writer.submit(hits);
    // The lock is released only after the drain, so the main thread never sees the table without
    // the rows of entities already visited.
    const bool written = writer.drain();
    result.rows = writer.rowsWritten();
    lock.reset();
    if (m_settings.progress) m_settings.progress(passed, total);
    // Layer states may change while the lock is out, so the classes are read again.
    layers.clear();
    // After a cancel the lock is not taken back, and the loop breaks right after this flush.
    if (reacquire && !cancel.load(std::memory_order_relaxed))
      lock = std::make_unique<YqDbReadLock>(&m_drawing);
    return written;
  };

  std::vector<YqDbObjectId> blocks;
  {
    YqDbObjectPointer<YqDbBlockTable> table(m_drawing.blockTableId(), YqDb::kForRead);
    // Without a block table the default Result is returned, with ok false.
    if (!table) return result;
    blocks = table->recordIds();
  }
  // The total is counted only when progress is wanted, under the read lock already held.
  if (m_settings.progress) total = layoutEntityCount(blocks);
  size_t inBatch = 0;
  for (YqDbObjectId blockId : blocks) {
    if (cancel.load(std::memory_order_relaxed)) break;
    YqString name;
    std::unique_ptr<YqDbBlockTableRecordIterator> it;
    {
      // The block is open only while its name and iterator are taken, and it closes before the
      // entities are walked.
      YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
      if (!block) continue;
      name = YqFindLayoutNames::ofBlock(*block.get(), m_settings.modelName);
      if (name.empty()) continue;
      it = block->newIterator();
    }
    ++result.layouts;
    const TextSourceContext ctx = TextSourceContext::forLayout(name);
    for (; !it->done(); it->step()) {
      // The flush comes before the next entity, so a batch spans exactly batch stepped entities.
      // Skipped entities and entities that fail to open count too.
      if (inBatch == batch) {
        ok = flush(true) && ok;
        inBatch = 0;
        if (cancel.load(std::memory_order_relaxed)) break;
      }
      ++inBatch;
      ++passed;
      const YqDbObjectId id = it->getEntityId();
      // A skipped entity counts in passed but not in result.entities.
      if (skip && skip(id)) continue;
      YqDbEntity* ent = nullptr;
      if (it->getEntity(ent, YqDb::kForRead) != Yqx::eOk) continue;
      visitor.visit(*ent, ctx, hits);
      ent->close();
      handOver();
      ++result.entities;
    }
  }
  result.cancelled = cancel.load(std::memory_order_relaxed);
  // For example, 1000 entities are counted at the start and 20 are erased during the walk, so
  // passed is 980. It is reported as 1000 of 1000.
  if (!result.cancelled) passed = std::max(passed, total);  // erased entities were not stepped on
  ok = flush(false) && ok;
  // ok needs every flush to have written all its rows and no cancel.
  result.ok = ok && !result.cancelled;
  result.rowsCut = visitor.limits().rowBudgetSpent;
  result.referencesTooDeep = visitor.limits().referencesTooDeep;
  return result;
}
