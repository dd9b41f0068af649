#pragma once
// The polyline jig: the user gives a start point, then one vertex after
// another; "Undo" takes the last vertex back, "Close" closes the polyline,
// Enter ends it open. The made polyline is added to the current space.
// Derived jigs change the run loop, the coplanarity check, the undo step and
// the close step.
#include "CYqCommonJig.h"
#include "YqGeVector3d.h"

class YqDbPolyline;

class CYqEdPLineJig : public CYqCommonJig {
 public:
  CYqEdPLineJig();
  ~CYqEdPLineJig() override;

  // Runs the jig. start: the first vertex (asked for when null). RTNORM when
  // a polyline of two or more vertices was added (polylineId() names it),
  // RTNONE when the user ended with fewer, RTCAN when cancelled; nothing is
  // left in the drawing then.
  virtual int run(const YqGePoint3d* start = nullptr);
  YqDbObjectId polylineId() const { return m_id; }

 protected:
  DragStatus sampler() override;
  bool update() override;
  // Whether p may become the next vertex (in the polyline's plane); says
  // why on the command line when not.
  virtual bool isCoplanar(const YqGePoint3d& p) const;
  // "Undo": removes the last vertex; RTNORM, or RTREJ when only the start
  // is left.
  virtual int undoStep();
  // "Close": closes and adds the polyline (three or more vertices): RTNORM,
  // else RTREJ and the jig goes on.
  virtual int closeStep();
  // Enter: adds an open polyline of two or more vertices (RTNORM), else
  // discards it (RTNONE).
  virtual int endStep();

  YqDbPolyline* polyline() const;
  // Offers "Undo" (kKW1) and "Close" (kKW2) at the next drags, and accepts
  // Enter (kNull).
  void offerUndoAndClose();
  // Creates the polyline at start (elevation and normal from the point).
  void startPolyline(const YqGePoint3d& start, double elevation,
                     const YqGeVector3d& normal = YqGeVector3d(0, 0, 1));
  void setPolylineId(YqDbObjectId id) { m_id = id; }
  const YqGePoint3d& samplePoint() const { return m_sample; }
  YqGePoint3d lastVertex() const;

 private:
  YqGePoint3d m_sample;
  YqDbObjectId m_id;
};
