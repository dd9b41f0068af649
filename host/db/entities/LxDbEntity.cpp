// LxDbEntity filing (subclass section, after the entity's common data):
//
//   code  value
//   100   "LxDbEntity"
//   210   normal
//   90    number of sub-texts N, then N times:
//     91    index
//     3..1  text (250-unit chunks: 3 for each but the last, 1 for the last)
//     10    position (WCS)
//     40    height
//     41    rotation, radians (kept exact)
//
// Reading is all or nothing: on any error the entity keeps its old data.
#include "LxDbEntity.h"

#include <cmath>
#include <memory>
#include <unordered_set>

#include "EntityGeom.h"
#include "LxDxfIo.h"

YQRX_DEFINE_MEMBERS(LxDbEntity, YqDbEntity, "LXDBENTITY")

namespace {

// A sub-text needs a finite, positive height and a finite rotation and position. Its index and
// text are not checked here.
bool validData(const LxDbSubText::Data& d) {
  return std::isfinite(d.height) && d.height > 0.0 && std::isfinite(d.rotation) &&
         std::isfinite(d.position.x) && std::isfinite(d.position.y) && std::isfinite(d.position.z);
}

}  // namespace

LxDbEntity::LxDbEntity() = default;
LxDbEntity::~LxDbEntity() = default;

// Indexes stay unique within m_subTexts because of this linear scan. Validation and the duplicate
// check run before the write check, so bad input reports its own error even on an entity that is
// not open for write.
Yqx::ErrorStatus LxDbEntity::addSubText(const LxDbSubText::Data& data) {
  if (!validData(data)) return Yqx::eInvalidInput;
  for (const LxDbSubText::Data& d : m_subTexts)
    if (d.index == data.index) return Yqx::eDuplicateKey;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_subTexts.push_back(data);
  return Yqx::eOk;
}

// The whole list is checked before anything changes, so one bad or repeated entry leaves the old
// sub-texts in place.
Yqx::ErrorStatus LxDbEntity::setSubTexts(const std::vector<LxDbSubText::Data>& list) {
  std::unordered_set<int> seen;
  for (const LxDbSubText::Data& d : list) {
    if (!validData(d)) return Yqx::eInvalidInput;
    if (!seen.insert(d.index).second) return Yqx::eDuplicateKey;
  }
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_subTexts = list;
  return Yqx::eOk;
}

// Searches by the stored index, not by position in the vector. data is left untouched when the
// index is not found.
Yqx::ErrorStatus LxDbEntity::getSubText(int index, LxDbSubText::Data& data) const {
  for (const LxDbSubText::Data& d : m_subTexts)
    if (d.index == index) {
      data = d;
      return Yqx::eOk;
    }
  return Yqx::eKeyNotFound;
}

// The write check is reached only when the index exists, so a missing index gives eKeyNotFound
// even on a read-only entity. The text itself is not validated.
Yqx::ErrorStatus LxDbEntity::setSubTextString(int index, YqStringView text) {
  for (LxDbSubText::Data& d : m_subTexts)
    if (d.index == index) {
      if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
      d.text.assign(text);
      return Yqx::eOk;
    }
  return Yqx::eKeyNotFound;
}

// erase keeps the remaining sub-texts in order, and that order is what dxfOutFields files.
Yqx::ErrorStatus LxDbEntity::removeSubText(int index) {
  for (auto it = m_subTexts.begin(); it != m_subTexts.end(); ++it)
    if (it->index == index) {
      if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
      m_subTexts.erase(it);
      return Yqx::eOk;
    }
  return Yqx::eKeyNotFound;
}

Yqx::ErrorStatus LxDbEntity::setNormal(const YqGeVector3d& n) {
  // A zero or non-finite normal is refused here, instead of falling back to the Z axis as
  // unitNormal would.
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

// Each part carries its sub-text data, this entity's normal and its common properties; the layer
// is copied only when one is set. The caller owns the returned pointer.
LxDbSubText* LxDbEntity::makePart(const LxDbSubText::Data& data, LxDbSubText::Role role, int row,
                                  int column) const {
  auto part = std::make_unique<LxDbSubText>(data, m_normal);
  part->setOrigin(role, row, column);
  if (!layerId().isNull()) part->setLayer(layerId());
  part->setColor(color());
  part->setLinetype(linetypeId());
  part->setLineWeight(lineWeight());
  part->setTransparency(transparency());
  part->setVisibility(visibility());
  return part.release();
}

// Appends without clearing parts, so LxDbSheet can add its own parts to the same vector. Row and
// column -1 mark parts tied to no grid cell.
Yqx::ErrorStatus LxDbEntity::explodeSubTexts(std::vector<LxDbSubText*>& parts) const {
  for (const LxDbSubText::Data& d : m_subTexts)
    parts.push_back(makePart(d, LxDbSubText::kOwnText, -1, -1));
  return Yqx::eOk;
}

// Only the text of an edited part flows back; changes to its position or height are not applied.
Yqx::ErrorStatus LxDbEntity::applySubText(const LxDbSubText& part) {
  if (part.role() != LxDbSubText::kOwnText) return Yqx::eNotApplicable;
  return setSubTextString(part.index(), part.text());
}

Yqx::ErrorStatus LxDbEntity::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  // With no sub-texts the extents stay invalid, so the result is eInvalidExtents and the caller's
  // extents are left untouched.
  for (const LxDbSubText::Data& d : m_subTexts) LxDbSubText::addDataExtents(d, m_normal, ext);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbEntity::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  // Only similarities are accepted, because each sub-text keeps a single height that can be scaled
  // by s alone.
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  YqGeVector3d normal = yqent::unitNormal(xform * m_normal);
  if (mirror) normal.negate();
  // transformData still reads the old m_normal, so m_normal is replaced only after the loop.
  for (LxDbSubText::Data& d : m_subTexts) LxDbSubText::transformData(d, m_normal, xform, normal, s);
  m_normal = normal;
  return Yqx::eOk;
}

// Each write runs only while es is eOk, so the first failure stops output and is returned. The
// normal is filed as a point by adding it to the origin.
Yqx::ErrorStatus LxDbEntity::dxfOutFields(YqDbDxfFiler* filer) const {
  if (!filer) return Yqx::eNullObjectPointer;
  Yqx::ErrorStatus es = YqDbEntity::dxfOutFields(filer);
  if (es == Yqx::eOk) es = filer->writeString(100, u"LxDbEntity");
  if (es == Yqx::eOk) es = filer->writePoint3d(210, YqGePoint3d::kOrigin + m_normal);
  if (es == Yqx::eOk) es = filer->writeInt(90, static_cast<int64_t>(m_subTexts.size()));
  for (const LxDbSubText::Data& d : m_subTexts) {
    if (es == Yqx::eOk) es = filer->writeInt(91, d.index);
    if (es == Yqx::eOk) es = yqent::writeLongText(filer, d.text);
    if (es == Yqx::eOk) es = filer->writePoint3d(10, d.position);
    if (es == Yqx::eOk) es = filer->writeDouble(40, d.height);
    if (es == Yqx::eOk) es = filer->writeDouble(41, d.rotation);
  }
  return es;
}

Yqx::ErrorStatus LxDbEntity::dxfInFields(YqDbDxfFiler* filer) {
  if (!filer) return Yqx::eNullObjectPointer;
  // The write check comes before any reading, so a read-only entity consumes nothing from the
  // filer.
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  Yqx::ErrorStatus es = YqDbEntity::dxfInFields(filer);
  if (es == Yqx::eOk) es = yqent::seekSubclass(filer, u"LxDbEntity");
  if (es != Yqx::eOk) return es;
  YqDbDxfFiler::Item item;
  if ((es = yqent::expectItem(filer, 210, item)) != Yqx::eOk) return es;
  const YqGeVector3d normal = yqent::filedNormal(item.point);
  if ((es = yqent::expectItem(filer, 90, item)) != Yqx::eOk) return es;
  // A count outside 0..1,000,000 rejects the file before the loop.
  if (item.integer < 0 || item.integer > 1'000'000) return Yqx::eBadDxfFile;
  const int64_t count = item.integer;
  std::vector<LxDbSubText::Data> list;
  std::unordered_set<int> seen;
  // Each sub-text must come in the fixed order 91, text, 10, 40, 41; any other code ends reading
  // with an error.
  for (int64_t i = 0; i < count; ++i) {
    LxDbSubText::Data d;
    if ((es = yqent::expectItem(filer, 91, item)) != Yqx::eOk) return es;
    d.index = static_cast<int>(item.integer);
    if ((es = yqent::readLongText(filer, d.text)) != Yqx::eOk) return es;
    if ((es = yqent::expectItem(filer, 10, item)) != Yqx::eOk) return es;
    d.position = item.point;
    if ((es = yqent::expectItem(filer, 40, item)) != Yqx::eOk) return es;
    d.height = item.real;
    if ((es = yqent::expectItem(filer, 41, item)) != Yqx::eOk) return es;
    d.rotation = item.real;
    // Entries are collected in list, so a bad size or a repeated index rejects the file without
    // touching m_subTexts.
    if (!validData(d) || !seen.insert(d.index).second) return Yqx::eBadDxfFile;
    list.push_back(std::move(d));
  }
  // Members are replaced only after every sub-text has been read and checked.
  m_normal = normal;
  m_subTexts = std::move(list);
  return Yqx::eOk;
}
