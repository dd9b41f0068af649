#pragma once
// Shape Matcher of lightweight polylines (YqDbPolyline), kind 6.
//   same shape:  same vertex count, same closed flag and the segment chain
//                test (segment types, segment lengths, arc radii and the
//                unsigned turning angles between consecutive chords)
//   rotation:    the signed plane angle from the sample's first-segment
//                direction to the candidate's
//   offset:      difference of vertex 0
//   coincidence: same vertex count and closed flag, and segment by segment
//                the same start vertex, type and end points (arcs also
//                center and radius); a reversed polyline does not coincide
#include <cstdint>

#include "FindEntRecordLists.h"
#include "IEntType.h"

struct FindEntMatchOptions;
class YqDbPolyline;

class CFindEnt_Polyline : public IEntType {
 public:
  struct ArcSegment {
    YqGePoint3d center;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    YqGePoint3d start;
    YqGePoint3d end;
  };
  struct Segment {
    YqGePoint3d startVertex;
    YqGePoint3d lineStart;  // line segments only
    YqGePoint3d lineEnd;
    ArcSegment arc;    // arc segments only
    int32_t type = 0;  // YqDbPolyline::SegType: 0 line, 1 arc, else degenerate
  };
  // A polyline has vertex count segments when closed, vertex count - 1 when
  // open.
  struct Record {
    int32_t vertexCount = 0;
    int32_t closed = 0;
    std::vector<Segment> segments;
  };

  explicit CFindEnt_Polyline(const FindEntMatchOptions& options);

  int getKind() const override { return kFindEntPolyline; }
  bool isMatchKind(const YqDbEntity* ent) const override;
  bool isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const override;
  bool getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                   double& angle) const override;
  bool getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                 YqGeVector3d& offset) const override;
  bool matchPlaced(const FindEntPlacement& placement) override;
  void clearFound() override { m_lists.clearFound(); }
  void clearAll() override { m_lists.clearAll(); }
  void commitFound() override { m_lists.commitFound(); }
  void addCounted(const YqDbEntity* ent) override;

  const std::vector<Record>& found() const { return m_lists.found(); }
  const std::vector<Record>& counted() const { return m_lists.counted(); }

  static Record recordOf(const YqDbPolyline& pline);
  // The coincidence test of two records (also the duplicate test).
  static bool sameRecord(const Record& a, const Record& b);
  // The segment chain test of two polylines (lengths and turning angles).
  static bool sameChain(const YqDbPolyline& a, const YqDbPolyline& b);

 private:
  const FindEntMatchOptions& m_options;
  FindEntRecordLists<Record> m_lists;
};
