/*
 * Holds a named coordinate system as an origin and two axis vectors, each tagged with its DXF
 * group code; copying is protected, so copies come through clone().
 */
#pragma once
// YqDbUCSTableRecord: a named user coordinate system (DXF UCS).
#include "YqDbSymbolTableRecord.h"
#include "YqGePoint3d.h"

class YqDbUCSTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbUCSTableRecord)
 public:
  YqDbUCSTableRecord();
  ~YqDbUCSTableRecord() override;

  // Accessors return by value, so a caller's copy does not follow later setter calls.
  YqGePoint3d origin() const { return m_origin; }  // DXF 10
  Yqx::ErrorStatus setOrigin(const YqGePoint3d& p);
  YqGeVector3d xAxis() const { return m_xAxis; }  // DXF 11
  Yqx::ErrorStatus setXAxis(const YqGeVector3d& v);  // eInvalidInput when zero
  YqGeVector3d yAxis() const { return m_yAxis; }  // DXF 12
  Yqx::ErrorStatus setYAxis(const YqGeVector3d& v);  // eInvalidInput when zero

  YqDbUCSTableRecord* clone() const override { return new YqDbUCSTableRecord(*this); }

 protected:
  YqDbUCSTableRecord(const YqDbUCSTableRecord&) = default;
  YqDbUCSTableRecord& operator=(const YqDbUCSTableRecord&) = default;

 private:
  YqGePoint3d m_origin;
  // The axes start as the world X and Y axes, so a new record has the world orientation.
  YqGeVector3d m_xAxis = YqGeVector3d::kXAxis;
  YqGeVector3d m_yAxis = YqGeVector3d::kYAxis;
};
