#pragma once
// YqDbLinetypeTableRecord: a linetype (DXF LTYPE): a description and a dash
// pattern (positive dash, negative gap, zero dot). Shapes and texts inside
// complex patterns are kept by the file layer.
#include <vector>

#include "YqDbSymbolTableRecord.h"

class YqDbLinetypeTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbLinetypeTableRecord)
 public:
  YqDbLinetypeTableRecord();
  ~YqDbLinetypeTableRecord() override;

  const YqString& comments() const { return m_comments; }  // DXF 3
  Yqx::ErrorStatus setComments(YqStringView text);
  double patternLength() const { return m_patternLength; }  // DXF 40
  Yqx::ErrorStatus setPatternLength(double length);
  int numDashes() const { return static_cast<int>(m_dashes.size()); }
  double dashLengthAt(int index) const;  // 0 for a bad index
  const std::vector<double>& dashes() const { return m_dashes; }
  Yqx::ErrorStatus setDashes(std::vector<double> dashes);

  YqDbLinetypeTableRecord* clone() const override { return new YqDbLinetypeTableRecord(*this); }

 protected:
  YqDbLinetypeTableRecord(const YqDbLinetypeTableRecord&) = default;
  YqDbLinetypeTableRecord& operator=(const YqDbLinetypeTableRecord&) = default;

 private:
  YqString m_comments;
  std::vector<double> m_dashes;
  double m_patternLength = 0.0;
};
