#pragma once
// YqDbHatch: a filled or patterned area (DXF HATCH) bounded by loops. The
// loops lie in the object coordinate system (OCS) of normal() at height
// elevation(); their coordinates are 2d OCS values.
//
// A loop is either a polyline loop (vertices with bulges, like a
// lightweight polyline, closed or not) or a list of edges:
//   kLine     start -> end
//   kCirArc   center, radius, startAngle, endAngle (radians from the OCS X
//             axis); counter-clockwise from start to end when ccw, else
//             clockwise from start to end
//   kEllArc   center, majorAxis (OCS vector), ratio (minor / major),
//             startAngle and endAngle as ellipse parameters, same sense rule
//   kSpline   controlPoints (with degree, knots and weights kept for files)
// True colour and transparency come from the entity base.
#include <vector>

#include "YqDbEntity.h"

class YqDbHatch : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbHatch)
 public:
  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  // Loop type flags (DXF 92).
  enum HatchLoopType {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100
  };
  enum EdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };

  struct Edge {
    EdgeType type = kLine;
    YqGePoint2d start;  // kLine
    YqGePoint2d end;  // kLine
    YqGePoint2d center;  // kCirArc, kEllArc
    double radius = 0.0;  // kCirArc
    YqGeVector2d majorAxis;  // kEllArc
    double ratio = 1.0;  // kEllArc
    double startAngle = 0.0;  // kCirArc, kEllArc
    double endAngle = 0.0;
    bool ccw = true;
    int degree = 3;  // kSpline
    std::vector<YqGePoint2d> controlPoints;
    std::vector<double> knots;
    std::vector<double> weights;
  };

  YqDbHatch();
  YqDbHatch(const YqDbHatch&) = default;
  YqDbHatch& operator=(const YqDbHatch&) = default;
  ~YqDbHatch() override;

  // Pattern.
  HatchPatternType patternType() const { return m_patternType; }
  const YqString& patternName() const { return m_patternName; }
  // "SOLID" (any case) makes a solid fill.
  Yqx::ErrorStatus setPattern(HatchPatternType type, YqStringView name);
  bool isSolidFill() const;
  double patternAngle() const { return m_patternAngle; }
  Yqx::ErrorStatus setPatternAngle(double angle);
  double patternScale() const { return m_patternScale; }
  Yqx::ErrorStatus setPatternScale(double scale);  // > 0
  double patternSpace() const { return m_patternSpace; }
  Yqx::ErrorStatus setPatternSpace(double space);  // > 0
  bool patternDouble() const { return m_patternDouble; }
  Yqx::ErrorStatus setPatternDouble(bool on);
  HatchStyle hatchStyle() const { return m_style; }
  Yqx::ErrorStatus setHatchStyle(HatchStyle style);
  bool associative() const { return m_associative; }
  Yqx::ErrorStatus setAssociative(bool on);
  double elevation() const { return m_elevation; }
  Yqx::ErrorStatus setElevation(double elevation);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  // Seed points (OCS).
  const std::vector<YqGePoint2d>& seedPoints() const { return m_seeds; }
  Yqx::ErrorStatus setSeedPoints(const std::vector<YqGePoint2d>& seeds);

  // The pattern's definition lines as the drawing holds them (DXF 78 and
  // 53, 43/44, 45/46, 79, 49), angle and scale applied, in OCS: each family
  // runs at angle through base, repeated at every multiple of offset, dashed
  // by dashes (> 0 a dash, < 0 a gap, 0 a dot; none: continuous). Empty when
  // the drawing gives none (the pattern is then drawn from its name).
  struct PatternLine {
    double angle = 0.0;
    YqGePoint2d base;
    YqGeVector2d offset;
    std::vector<double> dashes;
    bool operator==(const PatternLine&) const = default;
  };
  const std::vector<PatternLine>& patternLines() const { return m_patternLines; }
  Yqx::ErrorStatus setPatternLines(std::vector<PatternLine> lines);

  // Loops.
  int numLoops() const { return static_cast<int>(m_loops.size()); }
  int loopTypeAt(int index) const;  // -1 outside the range
  bool isPolylineLoop(int index) const;
  // A polyline loop: bulges has one entry per vertex (or is empty: all 0).
  // eInvalidInput for fewer than two vertices or a bulge count mismatch.
  Yqx::ErrorStatus appendLoop(int loopType, const std::vector<YqGePoint2d>& vertices,
                              const std::vector<double>& bulges, bool closed = true);
  // An edge loop; eInvalidInput for no edges, a non-positive radius or
  // ratio, or a zero major axis.
  Yqx::ErrorStatus appendLoop(int loopType, const std::vector<Edge>& edges);
  Yqx::ErrorStatus removeLoopAt(int index);
  // eNotApplicable when the loop is of the other form.
  Yqx::ErrorStatus getLoopAt(int index, int& loopType, std::vector<YqGePoint2d>& vertices,
                             std::vector<double>& bulges, bool& closed) const;
  Yqx::ErrorStatus getLoopAt(int index, int& loopType, std::vector<Edge>& edges) const;

  // Exact box of the boundary: segments, arcs and elliptical arcs with the
  // extreme points they pass; a spline edge contributes its control points
  // (the curve lies in their convex hull, so the box encloses it).
  // eInvalidExtents for a hatch without loops.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only. The loops move in their plane; a mirroring
  // reverses the arcs' sense and the bulges' signs.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbHatch* clone() const override { return new YqDbHatch(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  struct Loop {
    int type = kDefault;
    bool polyline = false;
    bool closed = true;
    std::vector<YqGePoint2d> vertices;
    std::vector<double> bulges;
    std::vector<Edge> edges;
  };
  void addLoopExtents(const Loop& loop, YqDbExtents& ext) const;

  std::vector<Loop> m_loops;
  std::vector<YqGePoint2d> m_seeds;
  YqString m_patternName = u"SOLID";
  std::vector<PatternLine> m_patternLines;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_elevation = 0.0;
  double m_patternAngle = 0.0;
  double m_patternScale = 1.0;
  double m_patternSpace = 1.0;
  HatchPatternType m_patternType = kPreDefined;
  HatchStyle m_style = kNormal;
  bool m_patternDouble = false;
  bool m_associative = false;
};
