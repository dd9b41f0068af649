#pragma once
// YqDbViewport: a window of a paper-space layout onto model space (DXF
// VIEWPORT). centerPoint(), width() and height() place it on the sheet
// (paper-space WCS); viewCenter() and viewHeight() say which part of model
// space it shows, in display coordinates; viewTarget() and viewDirection()
// the camera. number() is the viewport's identity in its layout (DXF 69);
// 1 is the paper-space view of the layout itself.
#include <vector>

#include "YqDbEntity.h"

class YqDbViewport : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbViewport)
 public:
  // Status flags (DXF 90), the ones the host reads.
  enum StatusFlags {
    kPerspective = 0x1,
    kFrontClip = 0x2,
    kBackClip = 0x4,
    kUcsFollow = 0x8,
    kFrontClipNotAtEye = 0x10,
    kUcsIcon = 0x20,
    kUcsIconAtOrigin = 0x40,
    kFastZoom = 0x80,
    kSnap = 0x100,
    kGrid = 0x200,
    kIsometricSnap = 0x400,
    kHidePlot = 0x800,
    kLocked = 0x4000,
    kOff = 0x20000
  };

  YqDbViewport();
  YqDbViewport(const YqDbViewport&) = default;
  YqDbViewport& operator=(const YqDbViewport&) = default;
  ~YqDbViewport() override;

  const YqGePoint3d& centerPoint() const { return m_center; }
  Yqx::ErrorStatus setCenterPoint(const YqGePoint3d& p);
  double width() const { return m_width; }
  Yqx::ErrorStatus setWidth(double w);  // >= 0
  double height() const { return m_height; }
  Yqx::ErrorStatus setHeight(double h);  // >= 0
  int number() const { return m_number; }
  Yqx::ErrorStatus setNumber(int n);  // >= 0

  const YqGePoint2d& viewCenter() const { return m_viewCenter; }
  Yqx::ErrorStatus setViewCenter(const YqGePoint2d& p);
  double viewHeight() const { return m_viewHeight; }
  Yqx::ErrorStatus setViewHeight(double h);  // > 0
  const YqGePoint3d& viewTarget() const { return m_viewTarget; }
  Yqx::ErrorStatus setViewTarget(const YqGePoint3d& p);
  const YqGeVector3d& viewDirection() const { return m_viewDirection; }
  Yqx::ErrorStatus setViewDirection(const YqGeVector3d& dir);  // non-zero
  double twistAngle() const { return m_twist; }
  Yqx::ErrorStatus setTwistAngle(double angle);
  double lensLength() const { return m_lensLength; }
  Yqx::ErrorStatus setLensLength(double length);  // > 0
  // Model units shown per paper unit: viewHeight / height (0 when height is 0).
  double customScale() const;

  // On: the viewport shows model space (status flag kOff clear).
  bool isOn() const { return !(m_statusFlags & kOff); }
  Yqx::ErrorStatus setOn();
  Yqx::ErrorStatus setOff();
  bool isLocked() const { return m_statusFlags & kLocked; }
  Yqx::ErrorStatus setLocked(bool on);
  int statusFlags() const { return m_statusFlags; }
  // Layers frozen in this viewport only (DXF 331): not drawn in it.
  const std::vector<YqDbObjectId>& frozenLayers() const { return m_frozenLayers; }
  Yqx::ErrorStatus setFrozenLayers(std::vector<YqDbObjectId> layers);
  Yqx::ErrorStatus setStatusFlags(int flags);

  // The sheet rectangle; eInvalidExtents when width and height are both 0.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Moves and uniformly scales the sheet rectangle (translations and
  // positive uniform scalings only; eNotApplicable for a rotation or a
  // mirroring, which a viewport cannot show; eCannotScaleNonUniformly for
  // other transforms). The view it shows stays.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbViewport* clone() const override { return new YqDbViewport(*this); }

 protected:
  // Its frame on the sheet; the model view inside is drawn by the view.
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  std::vector<YqDbObjectId> m_frozenLayers;
  YqGePoint3d m_center;
  YqGePoint2d m_viewCenter;
  YqGePoint3d m_viewTarget;
  YqGeVector3d m_viewDirection = YqGeVector3d::kZAxis;
  double m_width = 0.0;
  double m_height = 0.0;
  double m_viewHeight = 1.0;
  double m_twist = 0.0;
  double m_lensLength = 50.0;
  int m_number = 0;
  int m_statusFlags = 0;
};
