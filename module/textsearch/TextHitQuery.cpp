#include "TextHitQuery.h"

#include "FindResultDocumentSync.h"
#include "FindResultManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqFindLayoutNames.h"

bool queryCurrentDrawing(TextHitScope scope, YqStringView text, uint32_t flags,
                         const std::vector<YqDbObjectId>& objects, std::vector<TextHit>& out) {
  out.clear();
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return false;
  FindResultManager& store = FindResultManager::instance();
  const YqString table = store.tableNameForDocument(doc);
  if (!store.hasTable(table)) {
    if (!store.prepareDocument(doc)) return false;
    FindResultDocumentSync::instance().follow(doc);
  }
  if (!store.waitForIndex(table)) return false;
  YqDbDatabase& db = *doc->database();
  const YqString layout =
      YqFindLayoutNames::ofSpace(db, db.currentSpaceId(), FindResultManager::modelLayoutName());
  switch (scope) {
    case TextHitScope::kDrawing: return store.queryAll(table, text, flags, out);
    case TextHitScope::kSpace: return store.queryInLayout(table, layout, text, flags, out);
    case TextHitScope::kSelection:
      return objects.empty() || store.queryInSelection(table, objects, layout, text, flags, out);
  }
  return false;
}
