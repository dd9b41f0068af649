// One open drawing and its editor state.
#include "YqApDocument.h"

#include <algorithm>

#include "YqApDocManager.h"
#include "YqDbDatabase.h"

YQRX_DEFINE_ABSTRACT_MEMBERS(YqApDocument, YqRxObject)

YqApDocument::YqApDocument(std::unique_ptr<YqDbDatabase> db, YqString fileName)
    : m_db(std::move(db)), m_fileName(std::move(fileName)) {}

YqApDocument::~YqApDocument() = default;

YqString YqApDocument::docTitle() const {
  // The part after the last slash or backslash: "C:\d/plan.dxf" gives "plan.dxf". A name with no
  // separator is returned whole, and one ending in a separator gives an empty title.
  const size_t slash = m_fileName.find_last_of(u"/\\");
  return slash == YqString::npos ? m_fileName : m_fileName.substr(slash + 1);
}

// Null and already added filters are refused; removal returns false for a filter not held.
bool YqApDocument::addSSGetFilter(YqEdSSGetFilter* filter) {
  if (!filter || std::find(m_ssgetFilters.begin(), m_ssgetFilters.end(), filter) !=
                     m_ssgetFilters.end())
    return false;
  m_ssgetFilters.push_back(filter);
  return true;
}

bool YqApDocument::removeSSGetFilter(YqEdSSGetFilter* filter) {
  auto it = std::find(m_ssgetFilters.begin(), m_ssgetFilters.end(), filter);
  if (it == m_ssgetFilters.end()) return false;
  m_ssgetFilters.erase(it);
  return true;
}

// Leaves the document with a null database.
std::unique_ptr<YqDbDatabase> YqApDocument::takeDatabase() { return std::move(m_db); }

YqApDocument* curDoc() { return yqDocManagerPtr()->curDocument(); }

YqDbDatabase* curDatabase() {
  YqApDocument* doc = curDoc();
  return doc ? doc->database() : nullptr;
}

void YqApDocument::pushPreviousView(const YqEdView& v) {
  // Keeps at most kViewHistory views by dropping the oldest. Pop gives the newest first and
  // returns false, leaving v unchanged, when the history is empty.
  if (m_previousViews.size() == kViewHistory) m_previousViews.erase(m_previousViews.begin());
  m_previousViews.push_back(v);
}

bool YqApDocument::popPreviousView(YqEdView& v) {
  if (m_previousViews.empty()) return false;
  v = m_previousViews.back();
  m_previousViews.pop_back();
  return true;
}
