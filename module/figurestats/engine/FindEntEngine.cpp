/*
 * Runs the figure search. setSamples sorts sample entities by matcher kind. run collects candidate
 * ids for the scope, counts the samples themselves as one occurrence when they lie in scope, then
 * calls mainSearch. mainSearch picks a key sample and keeps candidates of the same shape as some
 * sample; those shaped like the key become anchors. For each anchor it computes a placement and
 * verifies the whole figure. State in m links these steps; each run resets it, keeping samples.
 */
#include "FindEntEngine.h"

#include <algorithm>

#include "FindEntCandidateSource.h"
#include "FindEntEngineState.h"
#include "FindEntHit.h"
#include "FindEntHostServices.h"
#include "FindEntIndexPoint.h"
#include "FindEntMatchOptions.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbEntity.h"

namespace {

// Entities held open for read for the length of a scope.
class OpenEntities {
 public:
  OpenEntities() = default;
  OpenEntities(const OpenEntities&) = delete;
  OpenEntities& operator=(const OpenEntities&) = delete;
  ~OpenEntities() {
    // Only successful opens are stored, so only those are closed.
    for (YqDbEntity* e : m_open) e->close();
  }
  // Null on failure. The pointer stays open until this object is destroyed.
  const YqDbEntity* open(YqDbObjectId id) {
    YqDbEntity* e = nullptr;
    if (yqdbOpenObject(e, id, YqDb::kForRead) != Yqx::eOk) return nullptr;
    m_open.push_back(e);
    return e;
  }

 private:
  std::vector<YqDbEntity*> m_open;
};

// Sorts ids and drops duplicates. A selection lists ids as a few ascending
// runs (ids are addresses handed out chunk by chunk), so disjoint runs are
// put in order as wholes; anything else is sorted outright.
void sortUnique(std::vector<YqDbObjectId>& ids) {
  if (!std::is_sorted(ids.begin(), ids.end())) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t b = 0; b < ids.size();) {
      // Runs are maximal strictly ascending stretches. For example, 5,6,7,1,2,3 splits into [0,3)
      // and [3,6).
      size_t e = b + 1;
      while (e < ids.size() && ids[e - 1] < ids[e]) ++e;
      runs.emplace_back(b, e);
      b = e;
    }
    std::sort(runs.begin(), runs.end(),
              [&](const auto& a, const auto& b) { return ids[a.first] < ids[b.first]; });
    // At most size/8+1 runs are allowed, for example 3 runs for 16 ids. Consecutive sorted runs
    // must not overlap, so a shared id such as [1,2,3] and [3,4] falls back to a full sort.
    bool disjoint = runs.size() <= ids.size() / 8 + 1;
    for (size_t r = 1; disjoint && r < runs.size(); ++r)
      disjoint = ids[runs[r - 1].second - 1] < ids[runs[r].first];
    if (disjoint) {
      std::vector<YqDbObjectId> ordered;
      ordered.reserve(ids.size());
      for (const auto& [b, e] : runs)
        ordered.insert(ordered.end(), ids.begin() + b, ids.begin() + e);
      ids.swap(ordered);
    } else {
      std::sort(ids.begin(), ids.end());
    }
  }
  // After either ordering, equal ids sit next to each other, so unique removes every duplicate.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace

// ---- FindEntEngine --------------------------------------------------------

FindEntEngine::FindEntEngine(FindEntCandidateSource& source, FindEntHostServices& host,
                             const FindEntMatchOptions& options)
    : m(std::make_unique<State>(source, host, options)) {}

FindEntEngine::~FindEntEngine() = default;

const FindEntMatcherRegistry& FindEntEngine::matchers() const { return m->registry; }

const std::set<YqDbObjectId>& FindEntEngine::samples() const { return m->samples; }

void FindEntEngine::setSamples(const std::vector<YqDbObjectId>& ids) {
  m->samples.clear();
  m->sampleKinds.clear();
  for (YqDbObjectId id : ids) {
    // Invalid, erased, unopenable and unknown-kind ids are skipped. A repeated id is kept once,
    // and sampleKinds keeps input order within each kind.
    if (!id.isValid() || id.isErased()) continue;
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (!ent) continue;
    const int kind = m->registry.kindOf(ent.get());
    if (kind == kFindEntUnknown || !m->samples.insert(id).second) continue;
    m->sampleKinds[kind].push_back(id);
  }
}

int FindEntEngine::countSampleBlocks() const {
  int n = 0;
  for (YqDbObjectId id : m->samples) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
    // Counts only the samples that open as block references.
    if (ref) ++n;
  }
  return n;
}

// run calls this with false, so one set of samples serves repeated runs.
void FindEntEngine::reset(bool clearSamples) {
  for (const auto& matcher : m->registry.matchers()) matcher->clearAll();
  m->hits = nullptr;
  m->scope = kNoScope;
  m->corner1 = YqGePoint3d();
  m->corner2 = YqGePoint3d();
  m->polygon.clear();
  m->keyExtents.reset();
  m->anchors.clear();
  m->clearMatched();
  m->candidateKinds.clear();
  m->candidates.clear();
  m->kindIndex.clear();
  m->pendingPoints.clear();
  m->pendingEverywhere.clear();
  m->prepared.clear();
  m->centeredKey.reset();
  if (clearSamples) {
    m->samples.clear();
    m->sampleKinds.clear();
  }
}

bool FindEntEngine::run(std::vector<FindEntHit>* hits, int scope, const YqGePoint3d& corner1,
                        const YqGePoint3d& corner2, const std::vector<YqGePoint3d>& polygon) {
  reset(false);
  // A null hits vector returns false after the reset.
  if (!hits) return false;
  m->scope = scope;
  m->corner1 = corner1;
  m->corner2 = corner2;
  m->polygon = polygon;
  m->hits = hits;
  if (!m->collectCandidates()) return false;

  // The samples form the first occurrence only when at least one sample is among the candidates
  // and, under ScaleLimit, no sample block is at or below the limit. They are offered to every
  // matcher's counted list.
  if (m->samplesInScope() && !(m->options.ScaleLimit && m->sampleBlockBelowScaleLimit())) {
    for (YqDbObjectId id : m->samples) {
      YqDbObjectPointer<YqDbEntity> sample(id, YqDb::kForRead);
      if (!sample) continue;
      for (const auto& matcher : m->registry.matchers()) matcher->addCounted(sample.get());
    }
    m->matched.insert(m->samples.begin(), m->samples.end());
    m->recordOccurrence();
  }

  const bool ran = m->mainSearch();
  // Temporary lines are removed whether or not the search ran.
  m->removeTempLines();
  return ran;
}

// ---- State: collecting and classifying ------------------------------------

FindEntEngine::State::State(FindEntCandidateSource& src, FindEntHostServices& h,
                            const FindEntMatchOptions& opts)
    : source(src), host(h), options(opts), registry(opts) {}

FindEntEngine::State::~State() = default;

bool FindEntEngine::State::collectCandidates() {
  std::vector<YqDbObjectId> ids;
  bool selected = false;
  switch (scope) {
    // Current space also selects everything; classify filters by the owning layout later.
    case kWholeDrawing:
    case kCurrentSpace:
      selected = source.selectAll(ids);
      break;
    case kRectangle:
      selected = source.selectWindow(corner1, corner2, ids);
      break;
    case kPolygon:
      selected = source.selectPolygon(polygon, ids);
      break;
    default:
      break;
  }
  // An unknown scope selects nothing and falls through to the message.
  if (selected && !ids.empty()) {
    sortUnique(ids);
    candidates = std::move(ids);
    return true;
  }
  if (scope == kWholeDrawing)
    host.showMessage(host.text(YqFindText::NoObjectsInDrawing));
  else
    host.showMessage(host.text(YqFindText::NoObjectsInSearchArea));
  return false;
}

bool FindEntEngine::State::samplesInScope() const {
  for (YqDbObjectId id : samples)
    if (std::binary_search(candidates.begin(), candidates.end(), id)) return true;
  return false;
}

bool FindEntEngine::State::sampleBlockBelowScaleLimit() const {
  for (YqDbObjectId id : samples) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForRead);
    if (!ref) continue;
    const YqGeScale3d& s = ref->scaleFactors();
    // The test is <=, so a scale equal to the limit counts as below. This matches the >= rejection
    // in the placement test.
    if (s.sx <= options.ScaleLimitValue || s.sy <= options.ScaleLimitValue ||
        s.sz <= options.ScaleLimitValue)
      return true;
  }
  return false;
}

YqDbObjectId FindEntEngine::State::findKey() const {
  // Matchers are the outer loop, so registry order picks the key's kind. Within that kind the
  // lowest sample id wins. The id is null when no sample fits.
  for (const auto& matcher : registry.matchers()) {
    for (YqDbObjectId id : samples) {
      YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
      if (ent && matcher->isMatchKind(ent.get())) return id;
    }
  }
  return YqDbObjectId();
}

bool FindEntEngine::State::readKeyExtents() {
  keyExtents.reset();
  YqDbObjectPointer<YqDbEntity> ent(key, YqDb::kForRead);
  // Extents are reset first, so a failed read leaves them reset. Readable but invalid extents also
  // fail.
  return ent && ent->getGeomExtents(keyExtents) == Yqx::eOk && keyExtents.isValid();
}

void FindEntEngine::State::classify() {
  // Samples and key stay open for the whole loop instead of being reopened per candidate.
  OpenEntities open;
  std::map<int, std::vector<const YqDbEntity*>> openSamples;
  for (const auto& [kind, ids] : sampleKinds)
    for (YqDbObjectId id : ids)
      if (const YqDbEntity* e = open.open(id)) openSamples[kind].push_back(e);
  const YqDbEntity* keyEnt = open.open(key);
  const YqDbObjectId currentLayout =
      scope == kCurrentSpace ? host.currentLayoutId() : YqDbObjectId();
  YqDbObjectId lastOwner;
  bool lastOwnerKept = true;

  for (YqDbObjectId c : candidates) {
    if (samples.count(c) || !c.isValid()) continue;
    YqDbObjectPointer<YqDbEntity> ent(c, YqDb::kForRead);
    if (!ent) continue;
    const int kind = registry.kindOf(ent.get());
    const auto kindSamples = openSamples.find(kind);
    // Candidates of a kind no sample has are dropped.
    if (kindSamples == openSamples.end()) continue;
    const IEntType* matcher = registry.matcher(kind);
    const bool sameShape =
        std::any_of(kindSamples->second.begin(), kindSamples->second.end(),
                    [&](const YqDbEntity* s) { return matcher->isSameShape(s, ent.get()); });
    if (!sameShape) continue;
    if (scope == kCurrentSpace) {
      const YqDbObjectId owner = ent->blockId();
      // The owner's verdict is reused while consecutive candidates share an owner. The owner is
      // dropped only when it is a layout block other than the current layout; an unreadable or
      // non-layout owner is kept.
      if (owner != lastOwner || lastOwner.isNull()) {
        lastOwner = owner;
        YqDbObjectPointer<YqDbBlockTableRecord> block(owner, YqDb::kForRead);
        lastOwnerKept = !(block && block->isLayout() && block->getLayoutId() != currentLayout);
      }
      if (!lastOwnerKept) continue;
    }
    // Anchors are candidates shaped like the key itself.
    if (keyEnt && matcher->isSameShape(keyEnt, ent.get())) anchors.push_back(c);
    YqGePoint3d point;
    // A candidate without an index point is still added, with a null point.
    addCandidate(kind, c, findEntIndexPoint(ent.get(), point) ? &point : nullptr);
  }
}

// Returns false only when there is no key, the key's extents are unreadable, or there are no
// candidates. Otherwise it returns true, even with no occurrences.
bool FindEntEngine::State::mainSearch() {
  key = findKey();
  if (key.isNull()) return false;
  if (!readKeyExtents() || candidates.empty()) return false;
  classify();
  candidates.clear();

  // When the circle setup succeeds, the key is chosen again and circlePairs rebuilds the anchors.
  // If the new key's extents fail, the anchors from classify remain.
  if (isCircleFigure() && circleSetup()) {
    key = findKey();
    if (readKeyExtents()) {
      anchors.clear();
      circlePairs();
    }
  }

  buildKindIndexes();
  // A failed preparation ends the search but still reports that it ran.
  if (!prepareSamples()) return true;
  FindEntPlacement placement;
  for (YqDbObjectId anchor : anchors) {
    // Found lists are cleared per anchor so records from one placement do not carry into the next.
    // Matched ids are cleared before verification and again after a failure.
    for (const auto& matcher : registry.matchers()) matcher->clearFound();
    if (!placementTransforms(anchor, placement)) continue;
    clearMatched();
    if (verifyPlacement(placement))
      recordOccurrence();
    else
      clearMatched();
  }
  return true;
}
