/*
 * Holds a multileader: a list of leader polylines plus one content item, which is either an
 * embedded YqDbMText or a block placed by id, position, scale and rotation. m_contentType picks
 * which content is drawn and measured; the unused content keeps its stored data. Block attribute
 * texts sit in a small list keyed by attribute-definition id. Extents combine the leader vertices,
 * an arrow box at the first vertex of each leader, the dogleg end and the content. transformBy
 * moves every part together, using a temporary block reference to carry the block placement.
 */
#include "YqDbMLeader.h"

#include <cmath>

#include "BlockGeom.h"
#include "EntityGeom.h"
#include "YqDbBlockReference.h"

YQRX_DEFINE_MEMBERS(YqDbMLeader, YqDbEntity, "MULTILEADER")

namespace {

bool finite(const YqGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A leader needs at least two points, and all of them must be finite.
bool validLine(const std::vector<YqGePoint3d>& vertices) {
  if (vertices.size() < 2) return false;
  for (const YqGePoint3d& p : vertices)
    if (!finite(p)) return false;
  return true;
}

// Zero is allowed, so arrow size, dogleg length and landing gap can all be switched off with 0.
bool validLength(double v) { return std::isfinite(v) && v >= 0.0; }

}  // namespace

YqDbMLeader::YqDbMLeader() = default;
YqDbMLeader::~YqDbMLeader() = default;

Yqx::ErrorStatus YqDbMLeader::setContentType(ContentType type) {
  // The check relies on the enum values from kNoneContent to kToleranceContent being contiguous.
  if (type < kNoneContent || type > kToleranceContent) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_contentType = type;
  return Yqx::eOk;
}

YqDbMText* YqDbMLeader::mtext() const {
  // Returns a new heap copy, which the caller must delete, and only when MText is the active
  // content. Otherwise it returns nullptr even if text is stored.
  return m_contentType == kMTextContent ? new YqDbMText(m_mtext) : nullptr;
}

Yqx::ErrorStatus YqDbMLeader::setMText(const YqDbMText* mtext) {
  if (!mtext) return Yqx::eNullObjectPointer;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_mtext = YqDbMText(*mtext);
  // Only empty content is switched to MText, so setting text on a block-content leader keeps block
  // content active.
  if (m_contentType == kNoneContent) m_contentType = kMTextContent;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setTextLocation(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The leader's own write check comes first; after that the result is whatever the embedded
  // text's setter reports.
  return m_mtext.setLocation(p);
}

Yqx::ErrorStatus YqDbMLeader::setTextHeight(double height) {
  if (!std::isfinite(height) || height <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  return m_mtext.setTextHeight(height);
}

Yqx::ErrorStatus YqDbMLeader::setBlockContentId(YqDbObjectId block) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_blockId = block;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setBlockPosition(const YqGePoint3d& p) {
  if (!finite(p)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_blockPosition = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setBlockScale(const YqGeScale3d& scale) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(scale[i]) || scale[i] == 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_blockScale = scale;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setBlockRotation(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_blockRotation = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

YqGeMatrix3d YqDbMLeader::blockContentTransform() const {
  YqGePoint3d origin;
  // The read's status is ignored, so when the block cannot be read the origin keeps its
  // default-constructed value.
  yqent::readBlockOrigin(m_blockId, origin);
  return YqDbBlockReference::blockTransform(m_blockPosition, m_blockScale, m_blockRotation,
                                            m_normal, origin);
}

Yqx::ErrorStatus YqDbMLeader::getBlockAttributeValue(YqDbObjectId attDefId, YqString& value) const {
  // A linear search over the list; one entry per id is kept because the setter updates an existing
  // entry in place.
  for (const auto& [id, text] : m_attributeValues)
    if (id == attDefId) {
      value = text;
      return Yqx::eOk;
    }
  return Yqx::eKeyNotFound;
}

Yqx::ErrorStatus YqDbMLeader::setBlockAttributeValue(YqDbObjectId attDefId, YqStringView value) {
  if (attDefId.isNull()) return Yqx::eNullObjectId;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  for (auto& [id, text] : m_attributeValues)
    if (id == attDefId) {
      text.assign(value);
      return Yqx::eOk;
    }
  // An id not seen before is appended, so the list stays in insertion order.
  m_attributeValues.emplace_back(attDefId, YqString(value));
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::removeBlockAttributeValue(YqDbObjectId attDefId) {
  // The write check runs only once a match is found, so an unknown id gives eKeyNotFound even on a
  // read-only object.
  for (auto it = m_attributeValues.begin(); it != m_attributeValues.end(); ++it)
    if (it->first == attDefId) {
      if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
      m_attributeValues.erase(it);
      return Yqx::eOk;
    }
  return Yqx::eKeyNotFound;
}

Yqx::ErrorStatus YqDbMLeader::addLeaderLine(const std::vector<YqGePoint3d>& vertices, int& index) {
  if (!validLine(vertices)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_leaders.push_back(vertices);
  // The index is the new last position. It stays valid only until a line before it is removed.
  index = static_cast<int>(m_leaders.size()) - 1;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::removeLeaderLine(int index) {
  if (index < 0 || index >= numLeaderLines()) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Erasing shifts every later leader down by one index.
  m_leaders.erase(m_leaders.begin() + index);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::getLeaderLineVertices(int index,
                                                    std::vector<YqGePoint3d>& vertices) const {
  if (index < 0 || index >= numLeaderLines()) return Yqx::eInvalidIndex;
  vertices = m_leaders[index];
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setLeaderLineVertices(int index,
                                                    const std::vector<YqGePoint3d>& vertices) {
  if (index < 0 || index >= numLeaderLines()) return Yqx::eInvalidIndex;
  if (!validLine(vertices)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_leaders[index] = vertices;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setArrowSize(double size) {
  if (!validLength(size)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_arrowSize = size;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setEnableDogleg(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_doglegEnabled = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setDoglegLength(double length) {
  if (!validLength(length)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_doglegLength = length;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setDoglegDirection(const YqGeVector3d& dir) {
  if (dir.isZeroLength() || !std::isfinite(dir.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Stored normalized, so the dogleg end is line end plus direction times length, in drawing
  // units.
  m_doglegDirection = dir.normal();
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setLandingGap(double gap) {
  if (!validLength(gap)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_landingGap = gap;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setMLeaderStyle(YqDbObjectId style) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_style = style;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  // The text is kept in the leader's plane. The status returned is the text setter's, even though
  // m_normal is already updated.
  return m_mtext.setNormal(m_normal);
}

Yqx::ErrorStatus YqDbMLeader::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  const double half = 0.5 * m_arrowSize;
  // ax and ay span the leader's plane. The arrow box at each first vertex is a square from -half
  // to +half in that plane.
  const YqGeVector3d ax = yqent::ocsDirection(0.0, m_normal);
  const YqGeVector3d ay = m_normal.crossProduct(ax);
  for (const std::vector<YqGePoint3d>& line : m_leaders) {
    for (const YqGePoint3d& p : line) ext.addPoint(p);
    if (!line.empty() && half > 0.0)
      yqent::addLocalBox(ext, line.front(), ax, ay, -half, -half, half, half);
    // The dogleg is drawn only when it is enabled and its length is positive. It extends from the
    // last vertex of each leader.
    if (!line.empty() && m_doglegEnabled && m_doglegLength > 0.0)
      ext.addPoint(line.back() + m_doglegDirection * m_doglegLength);
  }
  if (m_contentType == kMTextContent) {
    YqDbExtents text;
    // A text extents failure, such as empty text, is skipped silently and the leaders still count.
    if (m_mtext.getGeomExtents(text) == Yqx::eOk) ext.addExt(text);
  } else if (m_contentType == kBlockContent && !m_blockId.isNull()) {
    // A block extents failure aborts the whole call with the block's error.
    const Yqx::ErrorStatus es = yqent::addBlockExtents(m_blockId, blockContentTransform(), ext);
    if (es != Yqx::eOk) return es;
  }
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMLeader::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  // The similarity check comes before the write check, so a non-uniform scale is reported even on
  // a read-only object.
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The text is transformed as a copy and stored only after everything succeeds, so a text failure
  // leaves the leader unchanged.
  YqDbMText text(m_mtext);
  const Yqx::ErrorStatus es = text.transformBy(xform);
  if (es != Yqx::eOk) return es;
  // The block placement follows as a block reference's does.
  YqDbBlockReference placement;
  placement.setPosition(m_blockPosition);
  placement.setRotation(m_blockRotation);
  placement.setNormal(m_normal);
  placement.setScaleFactors(m_blockScale);
  placement.transformBy(xform);
  m_mtext = text;
  m_blockPosition = placement.position();
  m_blockRotation = placement.rotation();
  m_blockScale = placement.scaleFactors();
  // The normal is taken from the block placement, so text and block share whatever plane the
  // reference computes.
  m_normal = placement.normal();
  for (std::vector<YqGePoint3d>& line : m_leaders)
    for (YqGePoint3d& p : line) p.transformBy(xform);
  // Only the direction is carried, normalized, since its length is kept in m_doglegLength.
  m_doglegDirection = (xform * m_doglegDirection).normal();
  // Lengths scale by the similarity factor s, which comes from the check above.
  m_arrowSize *= s;
  m_doglegLength *= s;
  m_landingGap *= s;
  return Yqx::eOk;
}
