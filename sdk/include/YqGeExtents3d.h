#pragma once
// An axis-aligned box in space.
//
// Invariant: the box is valid when minPoint() <= maxPoint() in every axis.
// A default-constructed box is empty and invalid (min = +inf, max = -inf), so
// adding the first point makes it the box of that point. Invalid boxes contain
// nothing, intersect nothing, and are ignored by addExt.
#include "YqErrorStatus.h"
#include "YqGePoint3d.h"

class YqGeExtents3d {
 public:
  YqGeExtents3d();
  // Takes min and max as given; the box is invalid when min > max in some axis.
  YqGeExtents3d(const YqGePoint3d& min, const YqGePoint3d& max) : m_min(min), m_max(max) {}

  const YqGePoint3d& minPoint() const { return m_min; }
  const YqGePoint3d& maxPoint() const { return m_max; }

  // min <= max in every axis (NaN coordinates are invalid).
  bool isValid() const;
  // Back to the empty, invalid box.
  void reset();

  // eInvalidExtents (box unchanged) when min > max in some axis or a
  // coordinate is NaN.
  Yqx::ErrorStatus set(const YqGePoint3d& min, const YqGePoint3d& max);
  // Grows the box to hold p.
  YqGeExtents3d& addPoint(const YqGePoint3d& p);
  // Grows the box to hold ext; an invalid ext changes nothing.
  YqGeExtents3d& addExt(const YqGeExtents3d& ext);
  // Per axis: a positive component moves the max side out by that amount, a
  // negative one moves the min side. Invalid boxes stay unchanged.
  YqGeExtents3d& expandBy(const YqGeVector3d& v);
  // Moves every side out by margin (in by a negative margin; a box shrunk past
  // itself becomes invalid). Invalid boxes stay unchanged.
  YqGeExtents3d& expandBy(double margin);
  // The box of the 8 transformed corners. Invalid boxes stay unchanged.
  YqGeExtents3d& transformBy(const YqGeMatrix3d& m);

  // Point inside or on the boundary, within tol.equalPoint() per axis.
  bool contains(const YqGePoint3d& p, const YqGeTol& tol = YqGeContext::gTol) const;
  // ext lies inside this box (boundary included, within tol.equalPoint()).
  bool contains(const YqGeExtents3d& ext, const YqGeTol& tol = YqGeContext::gTol) const;
  // The boxes overlap or touch (within tol.equalPoint()).
  bool intersects(const YqGeExtents3d& ext, const YqGeTol& tol = YqGeContext::gTol) const;
  // Both invalid, or both valid with equal corners.
  bool isEqualTo(const YqGeExtents3d& ext, const YqGeTol& tol = YqGeContext::gTol) const;

  // Midpoint of min and max (meaningful only for a valid box).
  YqGePoint3d center() const;
  // max - min (meaningful only for a valid box).
  YqGeVector3d diagonal() const { return m_max - m_min; }

 private:
  YqGePoint3d m_min;
  YqGePoint3d m_max;
};

// The database's name for geometric extents.
using YqDbExtents = YqGeExtents3d;
