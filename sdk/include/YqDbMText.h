#pragma once
// YqDbMText: multi-line text (DXF MTEXT). location() is the attachment
// point in WCS; direction() is the WCS direction of the text's X axis (kept
// in the plane of normal()); rotation() is that direction's angle in the
// normal's object coordinate system. contents() holds the format codes as
// written; text() is the plain text (YqMTextParser).
#include <vector>

#include "YqDbEntity.h"

class YqDbMText : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbMText)
 public:
  enum AttachmentPoint {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
  };
  enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };
  enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };
  enum ColumnType { kNoColumns = 0, kStaticColumns = 1, kDynamicColumns = 2 };

  YqDbMText();
  YqDbMText(const YqDbMText&) = default;
  YqDbMText& operator=(const YqDbMText&) = default;
  ~YqDbMText() override;

  const YqString& contents() const { return m_contents; }
  Yqx::ErrorStatus setContents(YqStringView contents);
  // Plain text: format codes removed, \P as "\r\n" (YqMTextParser).
  YqString text() const;

  const YqGePoint3d& location() const { return m_location; }
  Yqx::ErrorStatus setLocation(const YqGePoint3d& p);
  const YqGeVector3d& normal() const { return m_normal; }
  // Keeps the direction in the new plane (projected; the OCS X axis when it
  // would vanish).
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  const YqGeVector3d& direction() const { return m_direction; }
  // eInvalidInput when the direction has no part in the plane.
  Yqx::ErrorStatus setDirection(const YqGeVector3d& dir);
  double rotation() const;
  Yqx::ErrorStatus setRotation(double angle);

  // Reference rectangle width (DXF 41); 0 means no wrapping.
  double width() const { return m_width; }
  Yqx::ErrorStatus setWidth(double width);  // >= 0
  // Defined height of the reference rectangle (DXF 46); 0 when unset.
  double height() const { return m_definedHeight; }
  Yqx::ErrorStatus setHeight(double height);  // >= 0
  double textHeight() const { return m_textHeight; }
  Yqx::ErrorStatus setTextHeight(double height);  // > 0
  AttachmentPoint attachment() const { return m_attachment; }
  Yqx::ErrorStatus setAttachment(AttachmentPoint a);
  FlowDirection flowDirection() const { return m_flow; }
  Yqx::ErrorStatus setFlowDirection(FlowDirection f);
  YqDbObjectId textStyle() const { return m_textStyle; }
  Yqx::ErrorStatus setTextStyle(YqDbObjectId style);
  LineSpacingStyle lineSpacingStyle() const { return m_lineSpacingStyle; }
  Yqx::ErrorStatus setLineSpacingStyle(LineSpacingStyle s);
  double lineSpacingFactor() const { return m_lineSpacingFactor; }
  Yqx::ErrorStatus setLineSpacingFactor(double f);  // 0.25 .. 4.0

  // Columns (DXF 75..79, 48, 49, 50).
  ColumnType columnType() const { return m_columnType; }
  Yqx::ErrorStatus setColumnType(ColumnType t);
  int columnCount() const { return m_columnCount; }
  Yqx::ErrorStatus setColumnCount(int count);  // >= 0
  double columnWidth() const { return m_columnWidth; }
  Yqx::ErrorStatus setColumnWidth(double w);  // >= 0
  double columnGutterWidth() const { return m_columnGutter; }
  Yqx::ErrorStatus setColumnGutterWidth(double w);  // >= 0
  bool columnAutoHeight() const { return m_columnAutoHeight; }
  Yqx::ErrorStatus setColumnAutoHeight(bool on);
  bool columnFlowReversed() const { return m_columnFlowReversed; }
  Yqx::ErrorStatus setColumnFlowReversed(bool on);
  // Per-column heights of dynamic columns with manual height; index <
  // columnCount() (eInvalidIndex). A column without a height answers 0.
  Yqx::ErrorStatus getColumnHeight(int index, double& height) const;
  Yqx::ErrorStatus setColumnHeight(int index, double height);
  const std::vector<double>& columnHeights() const { return m_columnHeights; }

  // The box of the text as drawn: its lines of runs (format codes applied,
  // widths from YqTextMetrics::current(), wrapped at width(), or at the
  // column width with columns; baselines 5/3 of each line's tallest height
  // times lineSpacingFactor apart) and the band their glyphs reach, placed
  // by the attachment point; with a non-zero width() the box is that wide.
  // With columns, lines flow down each column to its height (its own, or
  // the defined height; a column break moves on at once), the last column
  // taking the rest, or are shared out evenly when no height is set; the
  // box is columnCount columns of columnWidth plus the gutters, as high as
  // the tallest column height (the deepest column without one).
  // eInvalidExtents for empty plain text.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only. A mirroring turns the normal over (multi-
  // line text has no mirror flags), which keeps the text's frame exact.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbMText* clone() const override { return new YqDbMText(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqString m_contents;
  YqGePoint3d m_location;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  YqGeVector3d m_direction = YqGeVector3d::kXAxis;
  YqDbObjectId m_textStyle;
  double m_width = 0.0;
  double m_definedHeight = 0.0;
  double m_textHeight = 2.5;
  double m_lineSpacingFactor = 1.0;
  double m_columnWidth = 0.0;
  double m_columnGutter = 0.0;
  std::vector<double> m_columnHeights;
  int m_columnCount = 0;
  AttachmentPoint m_attachment = kTopLeft;
  FlowDirection m_flow = kLtoR;
  LineSpacingStyle m_lineSpacingStyle = kAtLeast;
  ColumnType m_columnType = kNoColumns;
  bool m_columnAutoHeight = true;
  bool m_columnFlowReversed = false;
};
