/*
 * Draws the in-place editor's frame in the viewport in three passes: each column is filled with
 * the host's background colour, then outlined, then the highlight rectangles are filled. Every
 * point is rotated by tranPoint from the editor's unrotated layout into the edited text's
 * orientation. Copies and moves share the editor pointer, and a moved-from object gets a fresh
 * highlight vector with room reserved.
 */
#include "CBackground.h"

#include <cmath>
#include <utility>

#include "CPtSystem.h"
#include "YqCmColor.h"
#include "YqDbMText.h"
#include "YqGeMatrix3d.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiViewportDraw.h"

namespace {
// By-colour true colour words: the frame's and the highlights'.
constexpr uint32_t kFrameColor = 0xC2967D67;
constexpr uint32_t kHighlightColor = 0xC2103E74;

// Takes bits 16 to 23 as red, 8 to 15 as green and 0 to 7 as blue; the top byte is ignored.
YqCmColor byWord(uint32_t word) {
  return YqCmColor::byRgb(static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                          static_cast<uint8_t>(word));
}
}  // namespace

CBackground::CBackground(TextEditorInternal* editor) : m_editor(editor) { m_highlights.reserve(kGrowStep); }
CBackground::CBackground(const CBackground& other) = default;
// The base is copied, not moved; the source is left with an empty vector, again reserved for
// kGrowStep values, so it stays usable.
CBackground::CBackground(CBackground&& other) noexcept
    : YqTextFrameDrawable(other), m_highlights(std::move(other.m_highlights)), m_editor(other.m_editor) {
  other.m_highlights = std::vector<double>();
  other.m_highlights.reserve(kGrowStep);
}
CBackground& CBackground::operator=(const CBackground& other) = default;
CBackground& CBackground::operator=(CBackground&& other) noexcept {
  m_highlights = std::move(other.m_highlights);
  m_editor = other.m_editor;
  other.m_highlights = std::vector<double>();
  other.m_highlights.reserve(kGrowStep);
  return *this;
}
CBackground::~CBackground() = default;

YqTextFrameDrawable* CBackground::create(TextEditorInternal* editor) { return new CBackground(editor); }

void CBackground::tranPoint(YqGePoint3d& point) const {
  const YqDbMText* text = m_editor ? m_editor->editedText() : nullptr;
  if (!text) return;
  const YqGePoint3d& at = text->location();
  const YqGeVector3d x = text->direction().normal();
  const YqGeVector3d z = text->normal().normal();
  YqGeVector3d y = z.crossProduct(x);
  // Skipped when z and x are parallel, where the cross product is zero and has no direction to
  // normalize.
  if (y.length() > 0.0) y = y.normal();
  // The text's own frame about its location: x along the direction, z along
  // the normal.
  YqGeMatrix3d frame;
  frame.setCoordSystem(at, x, y, z);
  // Moves the point so the location becomes the origin, then setCoordSystem turns it onto the
  // text's axes and puts the origin back at the location. Example: location (10,0,0), direction
  // (0,1,0) and normal (0,0,1) give y (-1,0,0), so point (12,0,0) becomes (2,0,0) and then
  // (10,2,0).
  const YqGeMatrix3d toText =
      frame * YqGeMatrix3d::translation(YqGePoint3d::kOrigin - at);
  point.transformBy(toText);
}

void CBackground::fillRect(YqGiGeometry& geometry, double x, double y, double z, double width,
                           double height) const {
  // y grows upward, so the rectangle spans down to y - height; the corners run upper left, upper
  // right, lower right, lower left.
  YqGePoint3d pts[4] = {{x, y, z}, {x + width, y, z}, {x + width, y - height, z}, {x, y - height, z}};
  for (YqGePoint3d& p : pts) tranPoint(p);
  geometry.polygon(4, pts);
}

void CBackground::drawFrame(YqGiViewportDraw* vd, double x, double y, double z, double width,
                            double height) const {
  // The first point is repeated to close the outline.
  YqGePoint3d pts[5] = {{x, y, z}, {x, y - height, z}, {x + width, y - height, z}, {x + width, y, z}, {x, y, z}};
  for (YqGePoint3d& p : pts) tranPoint(p);
  vd->geometry().polyline(5, pts);
}

void CBackground::subViewportDraw(YqGiViewportDraw* vd) {
  if (!m_editor) return;
  const std::vector<TextEditorInternal::Column> columns = m_editor->columns(vd);
  if (columns.empty()) return;
  const TextEditorInternal::Column& first = columns.front();
  YqGiSubEntityTraits& traits = vd->subEntityTraits();
  YqGiGeometry& geometry = vd->geometry();

  traits.setFillType(kYqGiFillAlways);
  traits.setTrueColor(byWord(CPtSystem::instance()->backgroundColor()));
  for (const TextEditorInternal::Column& c : columns)
    fillRect(geometry, c.corner.x, c.corner.y, c.corner.z, c.width, c.height);

  traits.setFillType(kYqGiFillNever);
  traits.setTrueColor(byWord(kFrameColor));
  const YqDbMText* text = m_editor->editedText();
  // Every column is outlined only when the text has a nonzero width and more than one column;
  // otherwise only the first column gets a frame.
  const bool framed = text && std::fabs(text->width()) > 1e-10 && columns.size() > 1;
  if (framed) {
    for (const TextEditorInternal::Column& c : columns)
      drawFrame(vd, c.corner.x, c.corner.y, c.corner.z, c.width, c.height);
  } else {
    drawFrame(vd, first.corner.x, first.corner.y, first.corner.z, first.width, first.height);
  }

  traits.setFillType(kYqGiFillAlways);
  traits.setTrueColor(byWord(kHighlightColor));
  // Reads the highlights four values at a time and skips a trailing group of fewer than four, so
  // ten values give two rectangles. Each rectangle uses the first column's z.
  for (size_t i = 0; i + 3 < m_highlights.size(); i += 4)
    fillRect(geometry, m_highlights[i], m_highlights[i + 1], first.corner.z, m_highlights[i + 2],
             m_highlights[i + 3]);
}
