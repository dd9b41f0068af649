/*
 * Runs a text query against the result store for a document. A document without a table gets one
 * prepared and followed for changes, and the query waits for its indexer. It then dispatches on
 * scope to a whole-table, layout or selection query. indexLeftOutNotes reads the finished
 * indexer's result to report rows cut at the limit and references nested too deeply.
 */
#include "TextHitQuery.h"

#include <string>

#include "FindResultDocumentSync.h"
#include "FindResultIndexer.h"
#include "FindResultManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqFindLayoutNames.h"
#include "YqFindRes.h"

bool queryCurrentDrawing(TextHitScope scope, YqStringView text, uint32_t flags,
                         const std::vector<YqDbObjectId>& objects, std::vector<TextHit>& out) {
  return queryDocument(curDoc(), scope, text, flags, objects, out);
}

std::vector<YqString> indexLeftOutNotes(YqApDocument* doc) {
  std::vector<YqString> notes;
  FindResultManager& store = FindResultManager::instance();
  const std::optional<FindResultIndexer::Result> done = store.indexResult(store.tableNameForDocument(doc));
  // With no indexer result there is nothing to report, so the list is empty.
  if (!done) return notes;
  if (done->rowsCut)
    notes.push_back(findResFormat(YqFindText::RecordLimitNote,
                                  {yq::fromUtf8(std::to_string(store.indexerSettings().maxRows))}));
  if (done->referencesTooDeep > 0)
    notes.push_back(findResCount(YqFindCount::ReferencesTooDeep, static_cast<long long>(done->referencesTooDeep)));
  return notes;
}

bool queryDocument(YqApDocument* doc, TextHitScope scope, YqStringView text, uint32_t flags,
                   const std::vector<YqDbObjectId>& objects, std::vector<TextHit>& out) {
  out.clear();
  if (!doc || !doc->database()) return false;
  FindResultManager& store = FindResultManager::instance();
  const YqString table = store.tableNameForDocument(doc);
  // Preparing and following happen only when the table is missing; a failed preparation ends the
  // query before the store is asked.
  if (!store.hasTable(table)) {
    if (!store.prepareDocument(doc)) return false;
    FindResultDocumentSync::instance().follow(doc);
  }
  if (!store.waitForIndex(table)) return false;
  YqDbDatabase& db = *doc->database();
  // Resolved once for the current space and used only by the kSpace and kSelection queries.
  const YqString layout =
      YqFindLayoutNames::ofSpace(db, db.currentSpaceId(), FindResultManager::modelLayoutName());
  switch (scope) {
    case TextHitScope::kDrawing: return store.queryAll(table, text, flags, out);
    case TextHitScope::kSpace: return store.queryInLayout(table, layout, text, flags, out);
    case TextHitScope::kSelection:
      // An empty selection succeeds, with out left empty by the clear above.
      return objects.empty() || store.queryInSelection(table, objects, layout, text, flags, out);
  }
  return false;
}
