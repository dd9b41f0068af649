#pragma once
// FindEntEngine: finds every occurrence of a figure (the sample entities) in
// a scope of the drawing: every set of other entities, one per sample, that
// is the figure turned about the Z axis and shifted, never mirrored or
// scaled. The samples themselves count as the first occurrence when they
// lie in the scope.
//
// The search (run):
//  1. Collect the candidates of the scope through the candidate source.
//  2. Samples in the scope: count them first (unless ScaleLimit rejects a
//     sample block), recording them as the first occurrence.
//  3. Key sample: the first sample of the first matcher kind (registry
//     order) that has one. Classify the candidates by kind, keep those with
//     the shape of some sample of their kind (scope 2: only in the current
//     layout), and take those with the key's shape as anchors.
//  4. A figure of circles with more than one center is turned through
//     temporary lines between circle centers: one between the first two
//     sample centers (the new key) and one per candidate pair at the same
//     distance with the same radii (the new anchors). They are erased again
//     before run returns.
//  5. For each anchor in id order: the two placements of the key onto it
//     (the matcher's angle and 2pi minus it); verify by placing each sample
//     and taking, for each, the first unused candidate of its kind in
//     classification order that coincides under the first, else the second
//     placement; when every sample found one, record the occurrence.
//
// Placements turn about the center of the key sample's extents rather than
// the WCS origin: the same rigid motion, but one whose rounding does not grow
// with the distance from the origin, so drawings far from it match to the
// tolerance as well as drawings near it. Candidates that can coincide
// with a placed sample are found through a grid on their index points
// (FindEntIndexPoint.h) and tried in classification order, so the first
// coinciding candidate in list order wins exactly as in a scan of the list.
//
// Thread rule: main thread only. The engine opens objects for read, except
// the temporary lines (added to the current space and erased before run
// returns).
#include <memory>
#include <set>
#include <vector>

#include "YqDbObjectId.h"
#include "YqGePoint3d.h"

struct FindEntHit;
struct FindEntMatchOptions;
class FindEntCandidateSource;
class FindEntHostServices;
class FindEntMatcherRegistry;

class FindEntEngine {
 public:
  // Scope codes (the values of the panel's scope list).
  enum Scope { kWholeDrawing = 0, kRectangle = 1, kCurrentSpace = 2, kPolygon = 3, kNoScope = 4 };

  // source, host and options must outlive the engine; options are read
  // during run (the caller sets them before).
  FindEntEngine(FindEntCandidateSource& source, FindEntHostServices& host,
                const FindEntMatchOptions& options);
  FindEntEngine(FindEntCandidateSource&, FindEntHostServices&, FindEntMatchOptions&&) = delete;
  ~FindEntEngine();
  FindEntEngine(const FindEntEngine&) = delete;
  FindEntEngine& operator=(const FindEntEngine&) = delete;

  // Replaces the samples by the ids that are valid and of a matched kind;
  // others are dropped.
  void setSamples(const std::vector<YqDbObjectId>& ids);
  const std::set<YqDbObjectId>& samples() const;
  // The number of samples that are block references (multi-inserts
  // included).
  int countSampleBlocks() const;
  // Clears everything a run builds (matchers' lists, candidates, anchors,
  // used and matched sets, scope, area, result list); with clearSamples
  // also the samples.
  void reset(bool clearSamples);
  // The search. Appends one hit per occurrence to *hits. True when the
  // search ran to its end (also when it found nothing); false when the
  // scope holds no entity (a message is shown) or no usable key sample
  // exists. hits must not be null.
  bool run(std::vector<FindEntHit>* hits, int scope, const YqGePoint3d& corner1,
           const YqGePoint3d& corner2, const std::vector<YqGePoint3d>& polygon);

  const FindEntMatcherRegistry& matchers() const;

 private:
  struct State;
  std::unique_ptr<State> m;
};
