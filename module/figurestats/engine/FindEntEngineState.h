#pragma once
// The state and steps of FindEntEngine (internal to figurestats).
//
// Invariants between the steps of one run:
//  - candidates is sorted by object id and holds no duplicate;
//  - anchors is sorted by object id;
//  - candidateKinds[k] lists the classified candidates of kind k in
//    classification order (candidate id order, temporary lines appended in
//    creation order); their index points wait in pendingPoints (or, without
//    one, in pendingEverywhere) until buildKindIndexes moves them into
//    kindIndex[k], which files each entry's position in the list;
//  - the used set (entities of recorded occurrences) is kept as a flag on
//    each classified candidate: samples and the temporary sample line are
//    never candidates, so they need none;
//  - matched holds the candidates taken by the placement being verified,
//    matchedSlots their (kind, list position); both are empty between
//    placements;
//  - tempLines are in the drawing exactly while run is between the circle
//    setup and its end; they live only in memory (FindEntTempLine).
#include <map>
#include <set>
#include <vector>

#include "FindEntEngine.h"
#include "FindEntMatcherRegistry.h"
#include "FindEntPlacement.h"
#include "FindEntPointIndex.h"
#include "YqGeExtents3d.h"
#include "YqGeMatrix3d.h"

class YqDbEntity;

struct FindEntEngine::State {
  struct Candidate {
    YqDbObjectId id;
    bool used = false;  // belongs to a recorded occurrence
  };
  // A sample prepared for placing: a copy shifted by -pivot, so that placing
  // it is one turn about the origin and one shift.
  struct PreparedSample {
    YqDbObjectId id;
    int kind = 8;
    std::unique_ptr<YqDbEntity> centered;
    bool hasPoint = false;  // the centered copy's index point
    YqGePoint3d point;
  };

  State(FindEntCandidateSource& source, FindEntHostServices& host,
        const FindEntMatchOptions& options);
  ~State();

  // Steps (FindEntEngine.cpp).
  bool collectCandidates();
  bool samplesInScope() const;
  bool sampleBlockBelowScaleLimit() const;
  bool mainSearch();
  YqDbObjectId findKey() const;
  bool readKeyExtents();
  void classify();
  // Appends a classified candidate to its kind's list; its index point (if
  // any) waits for buildKindIndexes.
  void addCandidate(int kind, YqDbObjectId id, const YqGePoint3d* indexPoint);

  // Placement (FindEntEnginePlacement.cpp).
  void buildKindIndexes();
  bool prepareSamples();
  // A copy of a centered sample moved by xform (a turn about the origin
  // and a shift).
  std::unique_ptr<YqDbEntity> place(const YqDbEntity& centered, const YqGeMatrix3d& xform) const;
  bool placementTransforms(YqDbObjectId anchor, FindEntPlacement& placement);
  bool verifyPlacement(FindEntPlacement& placement);

  // Occurrences (FindEntEngineRecord.cpp).
  void recordOccurrence();
  void clearMatched();
  void describe(FindEntHit& hit) const;

  // Circle figures (FindEntEngineCircles.cpp).
  bool isCircleFigure() const;
  bool circleSetup();
  void circlePairs();
  bool addTempLine(const YqGePoint3d& from, const YqGePoint3d& to, YqDbObjectId& id);
  void removeTempLines();

  FindEntCandidateSource& source;
  FindEntHostServices& host;
  const FindEntMatchOptions& options;

  std::vector<FindEntHit>* hits = nullptr;
  int scope = kNoScope;
  YqGePoint3d corner1;
  YqGePoint3d corner2;
  std::vector<YqGePoint3d> polygon;
  std::vector<YqDbObjectId> candidates;
  std::set<YqDbObjectId> samples;
  std::map<int, std::vector<YqDbObjectId>> sampleKinds;
  YqDbObjectId key;
  YqGeExtents3d keyExtents;
  std::vector<YqDbObjectId> anchors;
  std::set<YqDbObjectId> matched;
  std::vector<std::pair<int, uint32_t>> matchedSlots;
  std::map<int, std::vector<Candidate>> candidateKinds;
  FindEntMatcherRegistry registry;
  double firstRadius = 0.0;
  double secondRadius = 0.0;
  double centerDistance = 0.0;
  std::set<YqDbObjectId> tempLines;

  // Placement support, rebuilt by each run.
  std::map<int, std::vector<FindEntPointIndex::Point>> pendingPoints;
  std::map<int, std::vector<uint32_t>> pendingEverywhere;
  std::map<int, FindEntPointIndex> kindIndex;
  YqGePoint3d pivot;
  std::vector<PreparedSample> prepared;
  std::unique_ptr<YqDbEntity> centeredKey;
  std::vector<std::vector<uint32_t>> nearBySample;  // per prepared sample
};
