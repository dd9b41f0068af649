// Figures made only of circles with more than one center. A circle carries
// no turn, so the figure is turned through a temporary line from the first
// sample center to the first other one; every pair of candidate circles at
// the same distance with the same radii gets a line that becomes an anchor.
// The lines live in the current space only while the run lasts, and only in
// memory (FindEntTempLine), so they leave no trace in the undo history and
// do not make the drawing modified.
#include <algorithm>
#include <cmath>

#include "FindEntEngineState.h"
#include "FindEntHostServices.h"
#include "FindEntTempLine.h"
#include "FindEntTolerance.h"
#include "YqDbCircle.h"

namespace {

// A temporary line lives only in memory: it opens for write on a locked
// layer too.
void eraseEntity(YqDbObjectId id) {
  YqDbEntity* ent = nullptr;
  if (yqdbOpenObject(ent, id, YqDb::kForWrite) != Yqx::eOk) return;
  ent->erase();
  ent->close();
}

}  // namespace

bool FindEntEngine::State::isCircleFigure() const {
  bool first = true;
  YqGePoint3d center;
  bool oneCenter = true;
  for (YqDbObjectId id : samples) {
    YqDbObjectPointer<YqDbCircle> circle(id, YqDb::kForRead);
    if (!circle) return false;
    if (first)
      center = circle->center();
    else if (!findent::equal(center, circle->center()))
      oneCenter = false;
    first = false;
  }
  return !first && !oneCenter;
}

bool FindEntEngine::State::circleSetup() {
  bool haveFirst = false;
  YqGePoint3d c1, c2;
  double r1 = 0.0, r2 = 0.0;
  bool haveSecond = false;
  for (YqDbObjectId id : samples) {
    YqDbObjectPointer<YqDbCircle> circle(id, YqDb::kForRead);
    if (!circle) continue;
    if (!haveFirst) {
      haveFirst = true;
      c1 = circle->center();
      r1 = circle->radius();
    } else if (!findent::equal(c1, circle->center())) {
      haveSecond = true;
      c2 = circle->center();
      r2 = circle->radius();
      break;
    }
  }
  if (!haveSecond) return false;
  YqDbObjectId line;
  if (!addTempLine(c1, c2, line)) return false;
  tempLines.insert(line);
  samples.insert(line);
  firstRadius = r1;
  secondRadius = r2;
  centerDistance = c1.distanceTo(c2);
  return true;
}

void FindEntEngine::State::circlePairs() {
  const auto circles = candidateKinds.find(kFindEntCircle);
  if (circles == candidateKinds.end()) return;
  struct Info {
    YqGePoint3d center;
    double radius = 0.0;
    bool valid = false;
  };
  const auto& list = circles->second;
  std::vector<Info> info(list.size());
  std::vector<FindEntPointIndex::Point> secondPoints;
  for (size_t i = 0; i < list.size(); ++i) {
    YqDbObjectPointer<YqDbCircle> circle(list[i].id, YqDb::kForRead);
    if (!circle) continue;
    info[i] = {circle->center(), circle->radius(), true};
    if (findent::equal(info[i].radius, secondRadius))
      secondPoints.push_back({info[i].center.x, info[i].center.y, static_cast<uint32_t>(i)});
  }
  FindEntPointIndex seconds;
  seconds.build(std::move(secondPoints), {}, centerDistance);

  // Ordered pairs (a, b), a and b in list order, as a scan of all pairs
  // would visit them.
  std::vector<uint32_t> near;
  for (size_t a = 0; a < list.size(); ++a) {
    if (!info[a].valid || !findent::equal(info[a].radius, firstRadius)) continue;
    near.clear();
    seconds.query(info[a].center, centerDistance + findent::kTol, near);
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (uint32_t b : near) {
      if (b == a || !info[b].valid) continue;
      if (!findent::equal(info[a].center.distanceTo(info[b].center), centerDistance)) continue;
      YqDbObjectId line;
      if (!addTempLine(info[a].center, info[b].center, line)) continue;
      tempLines.insert(line);
      anchors.push_back(line);
      addCandidate(kFindEntLine, line, &info[a].center);
    }
  }
  std::sort(anchors.begin(), anchors.end());
}

bool FindEntEngine::State::addTempLine(const YqGePoint3d& from, const YqGePoint3d& to,
                                       YqDbObjectId& id) {
  return host.addToCurrentSpace(std::make_unique<FindEntTempLine>(from, to), id) == Yqx::eOk;
}

void FindEntEngine::State::removeTempLines() {
  if (!tempLines.empty()) {
    const auto isTemp = [this](YqDbObjectId id) { return tempLines.count(id) != 0; };
    for (YqDbObjectId id : tempLines) samples.erase(id);
    for (auto& [kind, list] : candidateKinds)
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](const Candidate& c) { return isTemp(c.id); }),
                 list.end());
    anchors.erase(std::remove_if(anchors.begin(), anchors.end(), isTemp), anchors.end());
    for (YqDbObjectId id : tempLines) eraseEntity(id);
    tempLines.clear();
  }
  kindIndex.clear();
  prepared.clear();
  centeredKey.reset();
}
