// yqedSSGet: the selection modes.
#include <algorithm>

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqEdCommandLine.h"
#include "YqEdDragShape.h"
#include "YqEdEntityCollector.h"
#include "YqEdHitTest.h"
#include "YqEdInput.h"
#include "YqEdRequest.h"
#include "YqEdSelection.h"
#include "YqEdSelectionArea.h"
#include "YqEdSelectionFilter.h"
#include "YqHostText.h"
#include "YqResBuf.h"

namespace {
// Replaced only after a successful yqedSSGet. Readers drop ids that have since been erased or that
// belong to another database.
std::vector<YqDbObjectId> g_previous;  // the last selection made


// Lets the document's selection filters drop entities of a new batch, then
// appends the survivors to set (without duplicates).
void addBatch(YqApDocument* doc, std::vector<YqDbObjectId>& set,
              const std::vector<YqDbObjectId>& batch) {
  // fresh keeps the batch's order and drops ids already in set or repeated in the batch, so the
  // filters see each candidate once.
  std::vector<YqDbObjectId> fresh;
  for (YqDbObjectId id : batch)
    if (std::find(set.begin(), set.end(), id) == set.end() &&
        std::find(fresh.begin(), fresh.end(), id) == fresh.end())
      fresh.push_back(id);
  if (fresh.empty()) return;
  YqEdSelectionSetService service(fresh.size());
  // The loop runs over a copy of the filter list, so a filter that changes the list during its
  // callback does not disturb the loop.
  for (YqEdSSGetFilter* f : std::vector<YqEdSSGetFilter*>(doc->ssgetFilters()))
    f->ssgetAddFilter(0, service, set, fresh);
  // Only the indices the service still reports kept are appended, in fresh's order.
  for (size_t i = 0; i < fresh.size(); ++i)
    if (service.kept(i)) set.push_back(fresh[i]);
}

bool passes(const YqEdSelectionFilter* filter, YqDbObjectId id) {
  if (!filter) return true;
  // An id that cannot be opened for read fails any filter, but it passes when there is no filter.
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
  return ent && filter->accepts(*ent.get());
}

void pointsOf(const YqResBuf* list, std::vector<YqGePoint3d>& pts) {
  for (const YqResBuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == YqRb3dPoint || rb->restype == YqRbPoint) pts.push_back(rb->asPoint());
}

std::vector<YqDbObjectId> inArea(YqDbDatabase& db, const YqEdSelectionArea& area, bool wholly,
                                 const YqEdSelectionFilter* filter) {
  if (!area.isValid()) return {};
  return YqEdEntityCollector::collectInArea(db, db.currentSpaceId(), area, wholly, filter);
}

// Interactive selection: picks, windows and the rest until Enter.
int interactive(YqApDocument* doc, YqStringView addPrompt, YqStringView removePrompt,
                const YqEdSelectionFilter* filter, std::vector<YqDbObjectId>& set) {
  // Each pass reads one answer. Mode words either switch adding and removing or fill batch; the
  // batch is then removed from, or added to, set and the totals printed. The loop ends only by
  // returning.
  YqDbDatabase& db = *doc->database();
  YqEdCommandLine& line = YqEdCommandLine::instance();
  bool removing = false;
  // Keywords given for the selection hold at each of its prompts.
  const YqEdKeywordList keywords = yqedTakeInitGetKeywords();
  for (;;) {
    std::vector<YqDbObjectId> batch;
    bool done = false;       // Enter at a corner or first polygon point: the selection ends
    bool cancelled = false;  // a corner or polygon point was cancelled: so is the selection
    const YqStringView prompt = removing ? removePrompt : addPrompt;
    YqEdDragScope aperture({YqEdDragShape::kPick, {}, nullptr});
    YqEdRequestOptions options;
    // The selection's own words, checked in the lambda, come before the keywords.
    options.keywordsLast = true;
    options.keywords = &keywords;
    const int rc = yqedRequest(prompt, options, [&](const YqString& raw) -> std::optional<YqString> {
      const YqString text = yq::caseKey(raw);
      if (text == u"r" || text == u"remove") {
        removing = true;
        return std::nullopt;
      }
      if (text == u"a" || text == u"add") {
        removing = false;
        return std::nullopt;
      }
      if (text == u"all") {
        batch = YqEdEntityCollector::collectAll(db, filter);
        return std::nullopt;
      }
      if (text == u"p" || text == u"previous") {
        for (YqDbObjectId id : g_previous)
          if (!id.isErased() && id.database() == &db && passes(filter, id)) batch.push_back(id);
        return std::nullopt;
      }
      if (text == u"w" || text == u"c") {
        YqGePoint3d a, b;
        int got = yqedGetPoint(nullptr, yqHostText(YqHostText::kFirstCorner), a);
        if (got == RTNORM) got = yqedGetCorner(a, yqHostText(YqHostText::kOppositeCorner), b);
        if (got != RTNORM) {
          (got == RTNONE ? done : cancelled) = true;
          return std::nullopt;
        }
        // "w" keeps entities wholly inside the window; "c" also keeps those that cross it.
        batch = inArea(db, YqEdSelectionArea::window(a, b), text == u"w", filter);
        return std::nullopt;
      }
      if (text == u"wp" || text == u"cp") {
        std::vector<YqGePoint3d> pts;
        const int got = yqedGetPolygon(yqHostText(YqHostText::kFirstPolygonPoint),
                                       yqHostText(YqHostText::kPolygonEndpoint), false, pts);
        if (got != RTNORM) {
          (got == RTNONE ? done : cancelled) = true;
          return std::nullopt;
        }
        batch = inArea(db, YqEdSelectionArea::polygon(pts), text == u"wp", filter);
        return std::nullopt;
      }
      YqDbObjectId id;
      if (!raw.empty() && raw[0] == u'#') {
        // A handle names an entity of any space exactly.
        id = yqedEntityByHandle(db, raw);
        if (id.isNull()) return yqHostFormat(YqHostText::kNoEntityWithHandle, {raw});
      } else {
        std::optional<YqGePoint3d> p = yqedParsePoint(raw);
        // A message returned here is printed, and yqedRequest decides whether to ask again.
        if (!p) return yqHostFormat(YqHostText::kInvalidSelection, {raw});
        id = yqedHitEntity(db.currentSpaceId(), *p, yqedPickTolerance());
      }
      if (!id.isNull() && passes(filter, id)) batch.push_back(id);
      return std::nullopt;
    });
    // A cancel takes precedence over everything and discards the whole set.
    if (rc == RTCAN || cancelled) return RTCAN;
    // Enter ends the selection; an empty set then gives RTERROR.
    if (rc == RTNONE || done) return set.empty() ? RTERROR : RTNORM;
    // Other codes, such as RTKWORD, are passed back as they are.
    if (rc != RTNORM) return rc;
    if (removing) {
      size_t before = set.size();
      // For example, with a set of 5 and a batch matching 2 of its ids, this prints 2 removed and
      // a total of 3.
      for (YqDbObjectId id : batch) set.erase(std::remove(set.begin(), set.end(), id), set.end());
      line.printUtf8(yqHostUtf8(YqHostText::kRemovedTotal,
                                {std::to_string(before - set.size()), std::to_string(set.size())}) +
                     "\n");
    } else {
      const size_t before = set.size();
      // For example, a batch of 4 with one id already in set and none dropped by the filters
      // prints 3 found.
      addBatch(doc, set, batch);
      line.printUtf8(yqHostUtf8(YqHostText::kFoundTotal,
                                {std::to_string(set.size() - before), std::to_string(set.size())}) +
                     "\n");
    }
  }
}
}  // namespace

int yqedSSGet(const char16_t* modeText, const void* pt1, const void* pt2, const YqResBuf* filterList,
              yqds_name ss) {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database() || !ss) return RTERROR;
  YqDbDatabase& db = *doc->database();
  YqString error;
  // A null filterList gives a filter that accepts every entity. A list that does not parse gives
  // RTREJ with OL_EMODE before any ssget filter is told.
  std::unique_ptr<YqEdSelectionFilter> filter = YqEdSelectionFilter::parse(filterList, &error);
  if (!filter) {
    yqedSetErrno(OL_EMODE);
    return RTREJ;
  }
  const YqString mode = yq::caseKey(modeText ? YqStringView(modeText) : YqStringView());
  // From here, every path reaches endSSGet, including a refused mode.
  for (YqEdSSGetFilter* f : std::vector<YqEdSSGetFilter*>(doc->ssgetFilters()))
    f->beginSSGet(modeText);

  std::vector<YqDbObjectId> set;
  int rc = RTNORM;
  if (mode.empty() || mode == u":$") {
    YqString add(yqHostText(YqHostText::kSelectObjects));
    YqString remove(yqHostText(YqHostText::kRemoveObjects));
    // With ":$", pt1 holds two strings: the add prompt and the remove prompt. An empty one keeps
    // its default.
    if (mode == u":$" && pt1) {
      const auto* prompts = static_cast<const YqString*>(pt1);
      if (!prompts[0].empty()) add = prompts[0];
      if (!prompts[1].empty()) remove = prompts[1];
    }
    rc = interactive(doc, add, remove, filter.get(), set);
  } else if (mode == u"x") {
    addBatch(doc, set, YqEdEntityCollector::collectAll(db, filter.get()));
  } else if (mode == u"w" || mode == u"c") {
    if (!pt1 || !pt2) {
      yqedSetErrno(OL_EMODE);
      rc = RTREJ;
    } else {
      const auto area = YqEdSelectionArea::window(*static_cast<const YqGePoint3d*>(pt1),
                                                  *static_cast<const YqGePoint3d*>(pt2));
      addBatch(doc, set, inArea(db, area, mode == u"w", filter.get()));
    }
  } else if (mode == u"wp" || mode == u"cp") {
    std::vector<YqGePoint3d> pts;
    // pt1 is read as a result-buffer list with non-point entries skipped. Fewer than three
    // distinct points, or points on one line, give RTREJ.
    pointsOf(static_cast<const YqResBuf*>(pt1), pts);
    const auto area = YqEdSelectionArea::polygon(pts);
    if (!area.isValid()) {
      yqedSetErrno(OL_EMODE);
      rc = RTREJ;
    } else {
      addBatch(doc, set, inArea(db, area, mode == u"wp", filter.get()));
    }
  } else if (mode == u"i" || mode == u"p") {
    // "i" draws from the document's pickfirst and "p" from the previous selection. Both drop
    // erased ids, ids from another database and ids the filter rejects.
    const std::vector<YqDbObjectId>& from = mode == u"i" ? doc->pickfirst() : g_previous;
    std::vector<YqDbObjectId> batch;
    for (YqDbObjectId id : from)
      if (!id.isErased() && id.database() == &db && passes(filter.get(), id)) batch.push_back(id);
    addBatch(doc, set, batch);
  } else {
    yqedSetErrno(OL_EMODE);
    rc = RTREJ;
  }
  // A mode that selects nothing reports RTERROR, both to endSSGet and to the caller.
  if (rc == RTNORM && set.empty()) rc = RTERROR;
  for (YqEdSSGetFilter* f : std::vector<YqEdSSGetFilter*>(doc->ssgetFilters()))
    f->endSSGet(rc, set);
  if (rc != RTNORM) return rc;
  // Only a successful call replaces the previous selection; a failed or empty call leaves it as it
  // was.
  g_previous = set;
  return yqedSSFromIds(set, ss);
}
