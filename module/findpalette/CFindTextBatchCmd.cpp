#include "CFindTextBatchCmd.h"

#include <string>
#include <vector>

#include "FindEntSelectionSource.h"
#include "FindResultDocumentSync.h"
#include "FindResultIndexer.h"
#include "FindResultManager.h"
#include "RxSelectSet.h"
#include "SearchOptions.h"
#include "TextHit.h"
#include "TextKindNames.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqFindRes.h"

namespace {
void say(YqStringView text) { yqutPrintW(text); }
YqString number(size_t n) { return yq::fromUtf8(std::to_string(n)); }

enum class Scope { kDrawing, kSpace, kWindow, kPolygon, kSelected };

struct Request {
  YqString text;
  Scope scope = Scope::kDrawing;
  std::vector<YqDbObjectId> ids;  // the objects of an area or selection scope
  bool matchCase = false;
  bool wholeText = false;
};

int askScope(Request& r) {
  yqedInitGet(0, u"Drawing Space Window Polygon Selected _Drawing Space Window Polygon Selected");
  YqString kw;
  int rc = yqedGetKword(u"Search in [Drawing/Space/Window/Polygon/Selected] <Drawing>: ", kw);
  if (rc == RTNONE) kw = u"Drawing";
  else if (rc != RTNORM) return rc;
  if (kw == u"Space") r.scope = Scope::kSpace;
  // The areas select like the palette's area scopes (an empty area finds
  // nothing).
  FindEntSelectionSource area;
  if (kw == u"Window") {
    r.scope = Scope::kWindow;
    YqGePoint3d a, b;
    if ((rc = yqedGetPoint(nullptr, u"Specify first corner: ", a)) != RTNORM) return rc;
    if ((rc = yqedGetCorner(a, u"Specify opposite corner: ", b)) != RTNORM) return rc;
    area.selectWindow(a, b, r.ids);
    return RTNORM;
  }
  if (kw == u"Polygon") {
    r.scope = Scope::kPolygon;
    std::vector<YqGePoint3d> pts;
    rc = yqedGetPolygon(u"Specify first point of the area: ",
                        u"Specify next point or Enter to close: ", true, pts);
    if (rc != RTNORM) return rc;
    if (pts.size() < 3) {
      say(u"The area needs three or more points.\n");
      return RTREJ;
    }
    area.selectPolygon(pts, r.ids);
    return RTNORM;
  }
  if (kw == u"Selected") {
    r.scope = Scope::kSelected;
    RxSelectSet set;
    set.fromPickfirst();
    if (set.size() == 0 && (rc = set.userSelect()) != RTNORM) return rc == RTERROR ? RTNORM : rc;
    r.ids = set.ids();
  }
  return RTNORM;
}

int askSwitches(Request& r) {
  for (;;) {
    yqedInitGet(0, u"MatchCase WholeText _MatchCase WholeText");
    YqString kw;
    const int rc =
        yqedGetKword(u"Toggle a switch [MatchCase/WholeText] or Enter to search: ", kw);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    bool& flag = kw == u"MatchCase" ? r.matchCase : r.wholeText;
    flag = !flag;
    say(kw + (flag ? u": on\n" : u": off\n"));
  }
}

// The hits of the request, from the current drawing's table (indexed now
// when it does not exist yet).
bool search(const Request& r, std::vector<TextHit>& hits) {
  YqApDocument* doc = curDoc();
  FindResultManager& store = FindResultManager::instance();
  const YqString table = store.tableNameForDocument(doc);
  if (!store.hasTable(table)) {
    if (!store.prepareDocument(doc)) return false;
    FindResultDocumentSync::instance().follow(doc);
  }
  if (!store.waitForIndex(table)) return false;
  SearchOptions options = SearchOptions::forPalette(r.wholeText, r.matchCase);
  const uint32_t flags = options.queryFlags();
  YqDbDatabase& db = *doc->database();
  const YqString layout =
      FindResultIndexer::layoutNameOfSpace(db, db.currentSpaceId(), FindResultManager::modelLayoutName());
  switch (r.scope) {
    case Scope::kDrawing: return store.queryAll(table, r.text, flags, hits);
    case Scope::kSpace: return store.queryInLayout(table, layout, r.text, flags, hits);
    default: return r.ids.empty() || store.queryInSelection(table, r.ids, layout, r.text, flags, hits);
  }
}

YqString countText(size_t n) {
  YqString text = findResText(26518, u"找到 %d 个匹配项");
  const size_t at = text.find(u"%d");
  if (at != YqString::npos) text.replace(at, 2, number(n));
  return text;
}
}  // namespace

int CFindTextBatchCmd::execute() {
  if (!curDatabase()) return kError;
  Request r;
  int rc = yqedGetString(true, u"Find text: ", r.text);
  if (rc != RTNORM) return kCancel;
  if (r.text.empty()) {
    say(u"Nothing to find.\n");
    return kNormal;
  }
  if ((rc = askScope(r)) != RTNORM) return rc == RTCAN ? kCancel : kError;
  if ((rc = askSwitches(r)) != RTNORM) return kCancel;
  std::vector<TextHit> hits;
  if (!search(r, hits)) {
    say(u"The drawing's texts could not be searched.\n");
    return kError;
  }
  TextKindNames::dropHidden(hits);
  for (size_t i = 0; i < hits.size(); ++i)
    say(u"  " + number(i + 1) + u"  " + hits[i].m_strSpaceName + u"  " +
        TextKindNames::name(hits[i]) + u"  " + TextKindNames::listText(hits[i].m_strTextForDis) +
        u"\n");
  say(countText(hits.size()) + u"\n");
  return kNormal;
}
