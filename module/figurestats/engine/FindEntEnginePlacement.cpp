// Placing samples: the per-kind grids, the two placements of the key onto an
// anchor, and their verification.
#include <algorithm>
#include <cmath>

#include "FindEntEngineState.h"
#include "FindEntIndexPoint.h"
#include "FindEntTolerance.h"
#include "YqDbEntity.h"

void FindEntEngine::State::addCandidate(int kind, YqDbObjectId id, const YqGePoint3d* indexPoint) {
  std::vector<Candidate>& list = candidateKinds[kind];
  const uint32_t position = static_cast<uint32_t>(list.size());
  list.push_back({id, false});
  if (indexPoint) pendingPoints[kind].push_back({indexPoint->x, indexPoint->y, position});
  else pendingEverywhere[kind].push_back(position);
}

void FindEntEngine::State::buildKindIndexes() {
  kindIndex.clear();
  for (const auto& entry : candidateKinds) {
    const int kind = entry.first;
    kindIndex[kind].build(std::move(pendingPoints[kind]), std::move(pendingEverywhere[kind]));
  }
  pendingPoints.clear();
  pendingEverywhere.clear();
}

bool FindEntEngine::State::prepareSamples() {
  prepared.clear();
  centeredKey.reset();
  pivot = keyExtents.center();
  const YqGeMatrix3d toPivot = YqGeMatrix3d::translation(-pivot.asVector());
  for (YqDbObjectId id : samples) {
    PreparedSample ps;
    ps.id = id;
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (ent) {
      ps.kind = registry.kindOf(ent.get());
      std::unique_ptr<YqDbEntity> copy(ent->clone());
      if (copy && copy->transformBy(toPivot) == Yqx::eOk) {
        ps.hasPoint = findEntIndexPoint(copy.get(), ps.point);
        ps.centered = std::move(copy);
      }
    }
    if (id == key && ps.centered) centeredKey.reset(ps.centered->clone());
    prepared.push_back(std::move(ps));
  }
  return centeredKey != nullptr;
}

std::unique_ptr<YqDbEntity> FindEntEngine::State::place(const YqDbEntity& centered,
                                                        const YqGeMatrix3d& xform) const {
  std::unique_ptr<YqDbEntity> copy(centered.clone());
  if (!copy || copy->transformBy(xform) != Yqx::eOk) return nullptr;
  return copy;
}

bool FindEntEngine::State::placementTransforms(YqDbObjectId anchor, FindEntPlacement& placement) {
  YqDbObjectPointer<YqDbEntity> k(key, YqDb::kForRead);
  YqDbObjectPointer<YqDbEntity> a(anchor, YqDb::kForRead);
  if (!k || !a) return false;
  double angle = 0.0;
  for (const auto& matcher : registry.matchers())
    if (matcher->getRotation(k.get(), a.get(), angle)) break;

  const auto offsetFor = [&](double turn, YqGeVector3d& offset) {
    YqGeMatrix3d xform = YqGeMatrix3d::rotation(turn, YqGeVector3d::kZAxis);
    xform.setTranslation(pivot.asVector());
    const std::unique_ptr<YqDbEntity> copy = place(*centeredKey, xform);
    if (!copy) return false;
    for (const auto& matcher : registry.matchers())
      if (matcher->getOffset(copy.get(), a.get(), offset)) return true;
    return false;
  };
  YqGeVector3d first, second;
  if (!offsetFor(angle, first)) return false;
  const double secondAngle = findent::kTwoPi - angle;
  offsetFor(secondAngle, second);

  placement = FindEntPlacement();
  placement.keyId = key;
  placement.anchorId = anchor;
  placement.firstAngle = angle;
  placement.firstOffset = first;
  placement.secondAngle = secondAngle;
  placement.secondOffset = second;
  placement.pivot = pivot;
  return true;
}

bool FindEntEngine::State::verifyPlacement(FindEntPlacement& placement) {
  const YqGeVector3d shifts[2] = {pivot.asVector() + placement.firstOffset,
                                  pivot.asVector() + placement.secondOffset};
  const double angles[2] = {placement.firstAngle, placement.secondAngle};
  YqGeMatrix3d xforms[2];
  for (int t = 0; t < 2; ++t) {
    xforms[t] = YqGeMatrix3d::rotation(angles[t], YqGeVector3d::kZAxis);
    xforms[t].setTranslation(shifts[t]);
  }

  // First the candidates each sample can coincide with: those whose index
  // point lies within the tolerance of a placed copy's. The copy's index
  // point is predicted by moving the centered sample's; the lookup reach
  // allows for the rounding between the prediction and the moved entity. A
  // sample with no such candidate fails the placement before any copy is
  // made (the outcome is the same, the work is not).
  if (nearBySample.size() < prepared.size()) nearBySample.resize(prepared.size());
  for (size_t k = 0; k < prepared.size(); ++k) {
    const PreparedSample& ps = prepared[k];
    const auto index = kindIndex.find(ps.kind);
    if (!ps.centered || index == kindIndex.end()) return false;
    std::vector<uint32_t>& near = nearBySample[k];
    near.clear();
    for (int t = 0; t < 2; ++t) {
      if (!ps.hasPoint) {
        index->second.queryEverywhere(near);
        continue;
      }
      const YqGePoint3d p = xforms[t] * ps.point;
      const double reach = 2.0 * findent::kTol + 1e-14 * std::max(std::fabs(p.x), std::fabs(p.y));
      index->second.query(p, reach, near);
    }
    if (near.empty()) return false;
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
  }

  // Then, sample by sample, the first free candidate in list order that
  // coincides under the first placement, else the second. Copies are made
  // when a candidate first needs them.
  for (size_t k = 0; k < prepared.size(); ++k) {
    const PreparedSample& ps = prepared[k];
    const std::vector<Candidate>& list = candidateKinds[ps.kind];
    std::unique_ptr<YqDbEntity> copies[2];
    bool made[2] = {false, false};
    placement.sampleId = ps.id;
    bool found = false;
    for (uint32_t i : nearBySample[k]) {
      const Candidate& cand = list[i];
      if (cand.used || matched.count(cand.id)) continue;
      placement.candidateId = cand.id;
      for (int t = 0; t < 2 && !found; ++t) {
        if (!made[t]) {
          copies[t] = place(*ps.centered, xforms[t]);
          made[t] = true;
        }
        if (!copies[t]) continue;
        placement.useFirstTransform = t == 0;
        placement.movedCopy = copies[t].get();
        for (const auto& matcher : registry.matchers()) {
          if (matcher->matchPlaced(placement)) {
            found = true;
            break;
          }
        }
      }
      placement.movedCopy = nullptr;
      if (found) {
        matched.insert(cand.id);
        matchedSlots.emplace_back(ps.kind, i);
        break;
      }
    }
    // A sample without a candidate leaves the placement unverified; the
    // remaining samples cannot change that.
    if (!found) return false;
  }
  return matched.size() == samples.size();
}
