#pragma once
// YqDbMLeader: a multileader (DXF MULTILEADER): leader lines pointing at a
// content that is a multi-line text, a block or nothing. Points are WCS.
//
// Leader lines are vertex lists from the arrow head (vertex 0) towards the
// content; with the dogleg enabled each line continues from its last vertex
// by doglegLength() along doglegDirection().
//
// Block content: the block blockContentId() placed at blockPosition() with
// blockScale() and blockRotation() in the plane of normal(); one attribute
// value per attribute definition of that block, kept in insertion order.
#include <utility>
#include <vector>

#include "YqDbMText.h"
#include "YqGeScale3d.h"

class YqDbMLeader : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbMLeader)
 public:
  enum ContentType {
    kNoneContent = 0,
    kBlockContent = 1,
    kMTextContent = 2,
    kToleranceContent = 3
  };

  YqDbMLeader();
  YqDbMLeader(const YqDbMLeader&) = default;
  YqDbMLeader& operator=(const YqDbMLeader&) = default;
  ~YqDbMLeader() override;

  ContentType contentType() const { return m_contentType; }
  Yqx::ErrorStatus setContentType(ContentType type);

  // A new copy of the text content that the caller deletes, or null when
  // the content is not text.
  YqDbMText* mtext() const;
  // Copies mtext into the leader (its database identity is not copied); a
  // leader without content becomes a text leader. eNullObjectPointer for
  // null.
  Yqx::ErrorStatus setMText(const YqDbMText* mtext);
  // The stored text content, whatever the content type.
  const YqDbMText& mtextConst() const { return m_mtext; }
  const YqGePoint3d& textLocation() const { return m_mtext.location(); }
  Yqx::ErrorStatus setTextLocation(const YqGePoint3d& p);
  double textHeight() const { return m_mtext.textHeight(); }
  Yqx::ErrorStatus setTextHeight(double height);  // > 0

  YqDbObjectId blockContentId() const { return m_blockId; }
  Yqx::ErrorStatus setBlockContentId(YqDbObjectId block);
  const YqGePoint3d& blockPosition() const { return m_blockPosition; }
  Yqx::ErrorStatus setBlockPosition(const YqGePoint3d& p);
  const YqGeScale3d& blockScale() const { return m_blockScale; }
  Yqx::ErrorStatus setBlockScale(const YqGeScale3d& scale);  // non-zero, finite
  double blockRotation() const { return m_blockRotation; }
  Yqx::ErrorStatus setBlockRotation(double angle);
  // The block content's transform, as a block reference's (origin read
  // through the database; (0, 0, 0) when the block cannot be read).
  YqGeMatrix3d blockContentTransform() const;

  // Attribute values of the block content, keyed by attribute definition.
  // get: eKeyNotFound when the definition has no value here.
  Yqx::ErrorStatus getBlockAttributeValue(YqDbObjectId attDefId, YqString& value) const;
  // Replaces the value of attDefId or appends it; eNullObjectId for null.
  Yqx::ErrorStatus setBlockAttributeValue(YqDbObjectId attDefId, YqStringView value);
  Yqx::ErrorStatus removeBlockAttributeValue(YqDbObjectId attDefId);
  const std::vector<std::pair<YqDbObjectId, YqString>>& blockAttributeValues() const {
    return m_attributeValues;
  }

  // Leader lines.
  int numLeaderLines() const { return static_cast<int>(m_leaders.size()); }
  // Appends a line (at least two finite vertices; eInvalidInput) and gives
  // its index.
  Yqx::ErrorStatus addLeaderLine(const std::vector<YqGePoint3d>& vertices, int& index);
  Yqx::ErrorStatus removeLeaderLine(int index);
  Yqx::ErrorStatus getLeaderLineVertices(int index, std::vector<YqGePoint3d>& vertices) const;
  Yqx::ErrorStatus setLeaderLineVertices(int index, const std::vector<YqGePoint3d>& vertices);

  double arrowSize() const { return m_arrowSize; }
  Yqx::ErrorStatus setArrowSize(double size);  // >= 0
  bool enableDogleg() const { return m_doglegEnabled; }
  Yqx::ErrorStatus setEnableDogleg(bool on);
  double doglegLength() const { return m_doglegLength; }
  Yqx::ErrorStatus setDoglegLength(double length);  // >= 0
  const YqGeVector3d& doglegDirection() const { return m_doglegDirection; }
  Yqx::ErrorStatus setDoglegDirection(const YqGeVector3d& dir);  // non-zero; kept as a unit vector
  double landingGap() const { return m_landingGap; }
  Yqx::ErrorStatus setLandingGap(double gap);  // >= 0
  YqDbObjectId mleaderStyle() const { return m_style; }
  Yqx::ErrorStatus setMLeaderStyle(YqDbObjectId style);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);

  // Leader vertices, the arrow heads (a square of arrowSize about each
  // first vertex, in the plane of the normal), the doglegs, and the
  // content: the text's box (YqDbMText's) or the block's entities through
  // blockContentTransform().
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only; the text, the block placement (a mirroring
  // negates the X scale) and every vertex follow.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbMLeader* clone() const override { return new YqDbMLeader(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqDbMText m_mtext;
  std::vector<std::vector<YqGePoint3d>> m_leaders;
  std::vector<std::pair<YqDbObjectId, YqString>> m_attributeValues;
  YqGePoint3d m_blockPosition;
  YqGeScale3d m_blockScale;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  YqGeVector3d m_doglegDirection = YqGeVector3d::kXAxis;
  YqDbObjectId m_blockId;
  YqDbObjectId m_style;
  double m_blockRotation = 0.0;
  double m_arrowSize = 0.18;
  double m_doglegLength = 0.36;
  double m_landingGap = 0.09;
  ContentType m_contentType = kNoneContent;
  bool m_doglegEnabled = true;
};
