// LxDbSubText filing (subclass section, after the entity's common data):
//
//   code  value
//   100   "LxDbSubText"
//   90    index
//   3..1  text (250-unit chunks: 3 for each but the last, 1 for the last)
//   10    position (WCS)
//   40    height
//   41    rotation, radians (kept exact)
//   210   normal
//   70    role: 0 own sub-text, 1 table title, 2 table cell
//   91    row (-1 unless a cell)
//   92    column (-1 unless a cell)
#include "LxDbSubText.h"

#include <cmath>
#include <cstdint>

#include "EntityGeom.h"
#include "LxDxfIo.h"
#include "YqTextMetrics.h"

YQRX_DEFINE_MEMBERS(LxDbSubText, YqDbEntity, "LXDBSUBTEXT")

LxDbSubText::LxDbSubText() = default;
// The normal is stored through unitNormal, as setNormal and transformBy also store it.
LxDbSubText::LxDbSubText(const Data& data, const YqGeVector3d& normal)
    : m_data(data), m_normal(yqent::unitNormal(normal)) {}
LxDbSubText::~LxDbSubText() = default;

// Every setter here returns eNotOpenForWrite and leaves the data untouched when assertWriteEnabled
// fails.
Yqx::ErrorStatus LxDbSubText::setIndex(int index) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_data.index = index;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSubText::setText(YqStringView text) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_data.text.assign(text);
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSubText::setPosition(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_data.position = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSubText::setHeight(double height) {
  // Input is checked before write access, so a zero, negative, NaN or infinite height gives
  // eInvalidInput even on an object not open for write.
  if (!std::isfinite(height) || height <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_data.height = height;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSubText::setRotation(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The stored value is what normalizedAngle returns, not the angle as given; dxfInFields stores a
  // filed rotation without this step.
  m_data.rotation = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSubText::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSubText::setOrigin(Role role, int row, int column) {
  // A cell needs both row and column at 0 or above, and the other roles need both at -1: (kCell,
  // 2, 3) passes, (kTitle, 0, -1) fails.
  if (role == kCell ? (row < 0 || column < 0) : (row != -1 || column != -1))
    return Yqx::eInvalidInput;
  // Catches values outside the three roles, which a cast to Role can produce; such a role with -1,
  // -1 gets past the previous check.
  if (role != kOwnText && role != kTitle && role != kCell) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_role = role;
  m_row = row;
  m_column = column;
  return Yqx::eOk;
}

void LxDbSubText::addDataExtents(const Data& data, const YqGeVector3d& normal, YqDbExtents& ext) {
  if (data.text.empty()) return;
  // The box spans the measured width (width factor 1.0) along the rotated x direction and the text
  // height along normal × xDir, starting at the insertion point.
  const double w = YqTextMetrics::current().width(data.text, YqDbObjectId(), data.height, 1.0);
  const YqGeVector3d xDir = yqent::ocsDirection(data.rotation, normal);
  const YqGeVector3d yDir = normal.crossProduct(xDir);
  yqent::addLocalBox(ext, data.position, xDir, yDir, 0.0, 0.0, w, data.height);
}

void LxDbSubText::transformData(Data& data, const YqGeVector3d& normal, const YqGeMatrix3d& xform,
                                const YqGeVector3d& newNormal, double s) {
  // The direction comes from the old rotation and old normal, mapped by xform; the rotation is
  // then re-read as its angle in the new normal's plane. A uniform scale by 2 turns height 2.5
  // into 5.
  const YqGeVector3d xDir = xform * yqent::ocsDirection(data.rotation, normal);
  data.position.transformBy(xform);
  data.rotation = yqent::ocsAngle(xDir, newNormal);
  data.height *= s;
}

Yqx::ErrorStatus LxDbSubText::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  addDataExtents(m_data, m_normal, ext);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSubText::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  // Non-uniform transforms are refused before write access is checked; s and mirror come from
  // isSimilarity.
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  YqGeVector3d normal = yqent::unitNormal(xform * m_normal);
  if (mirror) normal.negate();
  // m_normal is replaced only afterwards, because transformData rebuilds the old direction from
  // the old normal.
  transformData(m_data, m_normal, xform, normal, s);
  m_normal = normal;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSubText::dxfOutFields(YqDbDxfFiler* filer) const {
  if (!filer) return Yqx::eNullObjectPointer;
  // Items follow the subclass layout above, in the order dxfInFields reads them; each write runs
  // only while all before it succeeded, and the first error is returned.
  Yqx::ErrorStatus es = YqDbEntity::dxfOutFields(filer);
  if (es == Yqx::eOk) es = filer->writeString(100, u"LxDbSubText");
  if (es == Yqx::eOk) es = filer->writeInt(90, m_data.index);
  if (es == Yqx::eOk) es = yqent::writeLongText(filer, m_data.text);
  if (es == Yqx::eOk) es = filer->writePoint3d(10, m_data.position);
  if (es == Yqx::eOk) es = filer->writeDouble(40, m_data.height);
  if (es == Yqx::eOk) es = filer->writeDouble(41, m_data.rotation);
  // Group 210 holds a point, so the normal is filed as the origin plus the normal.
  if (es == Yqx::eOk) es = filer->writePoint3d(210, YqGePoint3d::kOrigin + m_normal);
  if (es == Yqx::eOk) es = filer->writeInt(70, m_role);
  if (es == Yqx::eOk) es = filer->writeInt(91, m_row);
  if (es == Yqx::eOk) es = filer->writeInt(92, m_column);
  return es;
}

Yqx::ErrorStatus LxDbSubText::dxfInFields(YqDbDxfFiler* filer) {
  if (!filer) return Yqx::eNullObjectPointer;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  Yqx::ErrorStatus es = YqDbEntity::dxfInFields(filer);
  if (es == Yqx::eOk) es = yqent::seekSubclass(filer, u"LxDbSubText");
  if (es != Yqx::eOk) return es;
  // All items are read into a copy, so on any error this object's subtext fields keep their old
  // values; they are copied over only at the end.
  LxDbSubText next(*this);
  YqDbDxfFiler::Item item;
  if ((es = yqent::expectItem(filer, 90, item)) != Yqx::eOk) return es;
  next.m_data.index = static_cast<int>(item.integer);
  if ((es = yqent::readLongText(filer, next.m_data.text)) != Yqx::eOk) return es;
  if ((es = yqent::expectItem(filer, 10, item)) != Yqx::eOk) return es;
  next.m_data.position = item.point;
  if ((es = yqent::expectItem(filer, 40, item)) != Yqx::eOk) return es;
  if (!std::isfinite(item.real) || item.real <= 0.0) return Yqx::eBadDxfFile;
  next.m_data.height = item.real;
  if ((es = yqent::expectItem(filer, 41, item)) != Yqx::eOk) return es;
  if (!std::isfinite(item.real)) return Yqx::eBadDxfFile;
  // Taken exactly as filed, not normalized, so a written rotation reads back bit for bit.
  next.m_data.rotation = item.real;
  if ((es = yqent::expectItem(filer, 210, item)) != Yqx::eOk) return es;
  next.m_normal = yqent::filedNormal(item.point);
  if ((es = yqent::expectItem(filer, 70, item)) != Yqx::eOk) return es;
  // Kept as 64-bit until checked, so a filed row of 2147483648 is refused instead of wrapping in
  // the cast to int.
  const int64_t role = item.integer;
  if ((es = yqent::expectItem(filer, 91, item)) != Yqx::eOk) return es;
  const int64_t row = item.integer;
  if ((es = yqent::expectItem(filer, 92, item)) != Yqx::eOk) return es;
  const int64_t column = item.integer;
  if (role < kOwnText || role > kCell || row < -1 || column < -1 || row > INT32_MAX ||
      column > INT32_MAX)
    return Yqx::eBadDxfFile;
  // setOrigin adds the rule pairing row and column with the role.
  if (next.setOrigin(static_cast<Role>(role), static_cast<int>(row), static_cast<int>(column)) !=
      Yqx::eOk)
    return Yqx::eBadDxfFile;
  m_data = next.m_data;
  m_normal = next.m_normal;
  m_role = next.m_role;
  m_row = next.m_row;
  m_column = next.m_column;
  return Yqx::eOk;
}
