/*
 * Holds a single-line text entity and the geometry derived from it. The numeric setters reject
 * non-finite or out-of-range values with eInvalidInput before asking for write access, so a bad
 * value is reported even on an object not open for write. textBox turns the alignment modes,
 * measured width and normal into a local frame and rectangle, and getGeomExtents widens that
 * rectangle by the glyph ink band, the oblique shear and the extrusion. transformBy accepts only
 * similarity transforms and rederives rotation, mirror flags, height and thickness from the images
 * of the glyph axes. convertSpecialCodes turns %% and \U+ escapes into characters.
 */
#include "YqDbText.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"
#include "YqTextMetrics.h"

YQRX_DEFINE_MEMBERS(YqDbText, YqDbEntity, "TEXT")

namespace {

// Limit on the oblique angle, in radians; setOblique rejects any angle whose magnitude reaches it,
// so exactly 85 degrees is refused.
constexpr double kMaxOblique = 85.0 * yqent::kPi / 180.0;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isHex(char16_t c) {
  return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
// Only meaningful after isHex has accepted c; any other character falls through to the uppercase
// formula.
int hexValue(char16_t c) {
  if (isDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return c - u'A' + 10;
}

}  // namespace

YqDbText::YqDbText() = default;
// The alignment point starts at the insertion point; a non-finite or non-positive height falls
// back to 2.5 rather than being rejected.
YqDbText::YqDbText(const YqGePoint3d& position, YqStringView text, YqDbObjectId style,
                   double height, double rotation)
    : m_text(text),
      m_position(position),
      m_alignmentPoint(position),
      m_textStyle(style),
      m_height(std::isfinite(height) && height > 0.0 ? height : 2.5),
      m_rotation(yqent::normalizedAngle(rotation)) {}
YqDbText::~YqDbText() = default;

Yqx::ErrorStatus YqDbText::setTextString(YqStringView text) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_text.assign(text);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setPosition(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_position = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setAlignmentPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_alignmentPoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setHeight(double height) {
  if (!std::isfinite(height) || height <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_height = height;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setRotation(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_rotation = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setWidthFactor(double factor) {
  if (!std::isfinite(factor) || factor <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_widthFactor = factor;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setOblique(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  // Kept in (-pi, pi] before the range check, as files write 0..360 degrees.
  double a = yqent::normalizedAngle(angle);
  // An input of 350 degrees normalizes past pi and becomes -10 degrees, which is stored; 270
  // degrees becomes -90 degrees and fails the limit check below.
  if (a > yqent::kPi) a -= yqent::kTwoPi;
  if (std::fabs(a) >= kMaxOblique) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_oblique = a;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setTextStyle(YqDbObjectId style) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_textStyle = style;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setHorizontalMode(YqDb::TextHorzMode mode) {
  if (mode < YqDb::kTextLeft || mode > YqDb::kTextFit) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_horzMode = mode;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setVerticalMode(YqDb::TextVertMode mode) {
  if (mode < YqDb::kTextBase || mode > YqDb::kTextTop) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_vertMode = mode;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setNormal(const YqGeVector3d& n) {
  // A zero or non-finite vector is refused; the stored normal is made unit length, which the
  // projection in textBox relies on.
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::setThickness(double t) {
  if (!std::isfinite(t)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_thickness = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::mirrorInX(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_mirroredX = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbText::mirrorInY(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_mirroredY = on;
  return Yqx::eOk;
}

// Copies the text members one by one, with no assertWriteEnabled check and no validation of
// other's values.
void YqDbText::copyTextData(const YqDbText& other) {
  m_text = other.m_text;
  m_position = other.m_position;
  m_alignmentPoint = other.m_alignmentPoint;
  m_normal = other.m_normal;
  m_textStyle = other.m_textStyle;
  m_height = other.m_height;
  m_rotation = other.m_rotation;
  m_widthFactor = other.m_widthFactor;
  m_oblique = other.m_oblique;
  m_thickness = other.m_thickness;
  m_horzMode = other.m_horzMode;
  m_vertMode = other.m_vertMode;
  m_mirroredX = other.m_mirroredX;
  m_mirroredY = other.m_mirroredY;
}

// Yields the text rectangle as [x0,x1] by [y0,y1] in the frame (origin, xDir, yDir), with the
// width measured from the displayed text at the current height and width factor. With width 10,
// right alignment gives x from -10 to 0, centre gives -5 to 5, and left gives 0 to 10.
void YqDbText::textBox(YqGePoint3d& origin, YqGeVector3d& xDir, YqGeVector3d& yDir, double& x0,
                       double& y0, double& x1, double& y1) const {
  const double h = m_height;
  const double w = YqTextMetrics::current().width(displayedText(), m_textStyle, h, m_widthFactor);
  xDir = yqent::ocsDirection(m_rotation, m_normal);
  origin = isDefaultAlignment() ? m_position : m_alignmentPoint;
  double textHeight = h;
  switch (m_horzMode) {
    case YqDb::kTextCenter:
    case YqDb::kTextMid:
      x0 = -0.5 * w;
      x1 = 0.5 * w;
      break;
    case YqDb::kTextRight:
      x0 = -w;
      x1 = 0.0;
      break;
    // Align and Fit stretch the text between the insertion and alignment points: the baseline runs
    // along the chord and its length d becomes the box width. Align also scales the height by d/w,
    // so height 2.5, width 10 and d 20 give 5; Fit keeps the height. When the points coincide, the
    // rotation direction and measured width are used.
    case YqDb::kTextAlign:
    case YqDb::kTextFit: {
      origin = m_position;
      const YqGeVector3d chord = m_alignmentPoint - m_position;
      // Drops the chord's component along the normal so the baseline stays in the text plane; this
      // needs a unit-length normal.
      const YqGeVector3d inPlane = chord - m_normal * m_normal.dotProduct(chord);
      const double d = inPlane.length();
      if (d > 0.0) xDir = inPlane / d;
      x0 = 0.0;
      x1 = d > 0.0 ? d : w;
      if (m_horzMode == YqDb::kTextAlign && d > 0.0 && w > 0.0) textHeight = h * d / w;
      break;
    }
    default:
      x0 = 0.0;
      x1 = w;
      break;
  }
  // Middle centres the box vertically whatever the vertical mode, and Align and Fit always sit on
  // the baseline, so the vertical mode only matters for the other horizontal modes.
  if (m_horzMode == YqDb::kTextMid) {
    y0 = -0.5 * textHeight;
    y1 = 0.5 * textHeight;
  } else if (m_horzMode == YqDb::kTextAlign || m_horzMode == YqDb::kTextFit) {
    y0 = 0.0;
    y1 = textHeight;
  } else {
    switch (m_vertMode) {
      case YqDb::kTextVertMid:
        y0 = -0.5 * textHeight;
        y1 = 0.5 * textHeight;
        break;
      case YqDb::kTextTop:
        y0 = -textHeight;
        y1 = 0.0;
        break;
      default:
        y0 = 0.0;
        y1 = textHeight;
        break;
    }
  }
  // yDir is taken from the unmirrored xDir, so the two flags flip the axes independently.
  yDir = m_normal.crossProduct(xDir);
  if (m_mirroredX) xDir.negate();
  if (m_mirroredY) yDir.negate();
}

Yqx::ErrorStatus YqDbText::getGeomExtents(YqDbExtents& extents) const {
  if (displayedText().empty()) return Yqx::eInvalidExtents;
  YqGePoint3d origin;
  YqGeVector3d xDir, yDir;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  textBox(origin, xDir, yDir, x0, y0, x1, y1);
  // y0 is the baseline, y1 the cap line; glyphs may reach past both.
  double descent = 0.0, ascent = 0.0;
  // The ink band is measured for the box height, which under Align may differ from m_height. The
  // descent then extends the box below the baseline, and the ascent raises the top only when it
  // exceeds the box height.
  YqTextMetrics::current().inkBand(displayedText(), m_textStyle, y1 - y0, descent, ascent);
  YqDbExtents ext;
  yqent::addLocalBox(ext, origin, xDir, yDir, x0, y0 - descent, x1, y0 + std::max(ascent, y1 - y0),
                     m_oblique);
  yqent::addExtrusion(ext, m_normal, m_thickness);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

// Take a text with rotation 0 and normal +Z, mirrored across the YZ plane: ex is -X, ey is +Y and
// the normal stays +Z. So newY is +Y and newX is +X, the rotation stays 0, and mirroredX becomes
// true, giving backward text.
Yqx::ErrorStatus YqDbText::transformBy(const YqGeMatrix3d& xform) {
  double scale = 1.0;
  bool mirror = false;
  if (!yqent::isSimilarity(xform, scale, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The effective glyph axes (mirror flags applied) and their images.
  const YqGeVector3d baseX = yqent::ocsDirection(m_rotation, m_normal);
  const YqGeVector3d baseY = m_normal.crossProduct(baseX);
  const YqGeVector3d ex = xform * (m_mirroredX ? -baseX : baseX);
  const YqGeVector3d ey = xform * (m_mirroredY ? -baseY : baseY);
  const YqGeVector3d normal = yqent::unitNormal(xform * m_normal);
  // Keep the upside-down flag; the new baseline direction follows from the
  // image of the up axis, and the backward flag from where the image of the
  // baseline points.
  const YqGeVector3d newY = (m_mirroredY ? -ey : ey).normal();
  const YqGeVector3d newX = newY.crossProduct(normal);
  // Transforming the extrusion vector and projecting it onto the new normal gives the thickness
  // times the similarity scale, with its sign kept relative to the normal.
  const YqGeVector3d extrusion = xform * (m_normal * m_thickness);
  m_position.transformBy(xform);
  m_alignmentPoint.transformBy(xform);
  m_normal = normal;
  m_rotation = yqent::ocsAngle(newX, normal);
  m_mirroredX = ex.dotProduct(newX) < 0.0;
  m_height *= scale;
  m_thickness = extrusion.dotProduct(normal);
  return Yqx::eOk;
}

// Copies unrecognised text through one character at a time. spans, when given, gets one source
// range per output character: "%%d" gives the degree sign with span [0,3), and "%%065" gives code
// 65 with span [0,5). A "%%" at the very end, or one followed by an unknown letter, is copied
// literally.
YqString YqDbText::convertSpecialCodes(YqStringView raw, std::vector<YqTextSpan>* spans) {
  YqString out;
  out.reserve(raw.size());
  if (spans) spans->clear();
  auto emit = [&](char16_t c, size_t begin, size_t end) {
    out.push_back(c);
    if (spans) spans->push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end)});
  };
  const size_t n = raw.size();
  size_t i = 0;
  while (i < n) {
    const char16_t c = raw[i];
    if (c == u'%' && i + 2 < n && raw[i + 1] == u'%') {
      const char16_t k = raw[i + 2];
      switch (k) {
        case u'c':
        case u'C':
          emit(u'\u2205', i, i + 3);
          i += 3;
          continue;
        case u'd':
        case u'D':
          emit(u'\u00B0', i, i + 3);
          i += 3;
          continue;
        case u'p':
        case u'P':
          emit(u'\u00B1', i, i + 3);
          i += 3;
          continue;
        case u'%':
          emit(u'%', i, i + 3);
          i += 3;
          continue;
        case u'u':
        case u'U':
        case u'o':
        // Underline and overline toggles produce no character and no span, so spans stays parallel
        // to the output.
        case u'O': i += 3; continue;
        default: break;
      }
      // Three decimal digits give a code from 0 to 999, taken as one UTF-16 unit.
      if (i + 4 < n && isDigit(raw[i + 2]) && isDigit(raw[i + 3]) && isDigit(raw[i + 4])) {
        const int code = (raw[i + 2] - u'0') * 100 + (raw[i + 3] - u'0') * 10 + (raw[i + 4] - u'0');
        emit(static_cast<char16_t>(code), i, i + 5);
        i += 5;
        continue;
      }
    } else if (c == u'\\' && i + 6 < n && raw[i + 1] == u'U' && raw[i + 2] == u'+' &&
               isHex(raw[i + 3]) && isHex(raw[i + 4]) && isHex(raw[i + 5]) && isHex(raw[i + 6])) {
      int unit = 0;
      // Four hex digits form a single UTF-16 unit; it is not combined with a following unit.
      for (size_t d = 3; d < 7; ++d) unit = unit * 16 + hexValue(raw[i + d]);
      emit(static_cast<char16_t>(unit), i, i + 7);
      i += 7;
      continue;
    }
    emit(c, i, i + 1);
    ++i;
  }
  return out;
}
