/*
 * Keeps each drawing's stored records under its document name, creating an empty list at first
 * lookup, and notifies the viewer and the module's listener on change.
 */
#include "FindEntHistory.h"

#include "CPtKzSystem.h"
#include "YqApDocument.h"

std::vector<FindEntRecord>& FindEntHistory::of(const YqString& docName) { return m_records[docName]; }

std::vector<FindEntRecord>& FindEntHistory::ofCurrent() {
  if (!curDoc()) {
    // m_none is emptied on every call, so records appended with no drawing open do not reappear.
    m_none.clear();
    return m_none;
  }
  return of(findEntHistoryKey());
}

void FindEntHistory::changed() {
  if (CPtKzSystem* viewer = CPtKzSystem::instance(); viewer && viewer->hasResultService()) viewer->notifyResult(3);
  if (m_listener) m_listener();
}

YqString findEntHistoryKey() {
  const YqApDocument* doc = curDoc();
  return doc ? doc->fileName() : YqString();
}
