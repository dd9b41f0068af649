#pragma once
// CBackground: the frame the in-place text editor shows over the text it
// edits: the editor background behind each column, each column's frame,
// and the highlight rectangles of the selected occurrence. Transient: never
// in a database, only on screen. The editor's owner (the utility library's
// editor) fills the highlight rectangles; the editor supplies the text and
// its columns.
#include <vector>

#include "TextEditorInternal.h"

class YqGiGeometry;
class YqGiViewportDraw;

class CBackground : public YqTextFrameDrawable {
 public:
  explicit CBackground(TextEditorInternal* editor);
  CBackground(const CBackground& other);
  CBackground(CBackground&& other) noexcept;
  CBackground& operator=(const CBackground& other);
  CBackground& operator=(CBackground&& other) noexcept;
  ~CBackground() override;

  // The editor's factory (registered at module load).
  static YqTextFrameDrawable* create(TextEditorInternal* editor);

  void setHighlights(std::vector<double> xywh) override { m_highlights = std::move(xywh); }
  const std::vector<double>& highlights() const { return m_highlights; }

  // The filled rectangle with upper left corner (x, y, z), through tranPoint.
  void fillRect(YqGiGeometry& geometry, double x, double y, double z, double width, double height) const;
  // The rectangle's outline, one polyline of five points through tranPoint.
  void drawFrame(YqGiViewportDraw* vd, double x, double y, double z, double width, double height) const;
  // Turns point from the unrotated text's frame into the text's own
  // orientation about its location (unchanged when there is no text).
  void tranPoint(YqGePoint3d& point) const;

  bool isPersistent() const override { return false; }
  YqDbStub* getStub() const override { return nullptr; }
  YqDbObjectId id() const override { return YqDbObjectId(); }

 protected:
  uint32_t subSetAttributes(YqGiDrawableTraits*) override { return 0; }
  bool subWorldDraw(YqGiWorldDraw*) override { return false; }
  void subViewportDraw(YqGiViewportDraw* vd) override;

 private:
  static constexpr size_t kGrowStep = 8;
  std::vector<double> m_highlights;  // x, y, width, height each
  TextEditorInternal* m_editor = nullptr;  // not owned
};
