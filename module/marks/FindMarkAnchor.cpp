/*
 * Computes where a find mark stands. The object's shown text is obtained as a multiline text
 * (copied, converted, or taken from an attribute, leader or dimension block), carried through the
 * block path, laid out, and asked for the top corner of the matched characters. Objects without
 * such a text fall back to a box corner or a known point. The last layout, and for a single-line
 * text the key of what was converted, are cached in the instance, so repeated calls for the same
 * text skip conversion and layout.
 */
#include "FindMarkAnchor.h"

#include <memory>

#include "CPtSystem.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDimension.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbTextLayout.h"

namespace {
// The upper left corner of an entity's box (its first bounding point).
YqGePoint3d upperLeft(const YqDbEntity& ent, const YqGePoint3d& otherwise) {
  YqDbExtents box;
  // When extents fail, the caller's point is used; otherwise the corner takes the box's minimum x,
  // maximum y and minimum z.
  if (ent.getGeomExtents(box) != Yqx::eOk) return otherwise;
  return {box.minPoint().x, box.maxPoint().y, box.minPoint().z};
}

// The first multiline text of a dimension's block: what it shows.
std::unique_ptr<YqDbMText> dimensionText(const YqDbDimension& dim) {
  YqDbObjectPointer<YqDbBlockTableRecord> block(dim.dimBlockId(), YqDb::kForRead);
  if (!block) return nullptr;
  for (YqDbObjectId id : block->entityIds()) {
    YqDbObjectPointer<YqDbMText> mt(id, YqDb::kForRead);
    // Copied so the text outlives the open block; erased entities are skipped.
    if (mt && !mt->isErased()) return std::make_unique<YqDbMText>(*mt.get());
  }
  return nullptr;
}

// The multiline text object shows, or null (a single-line text the view
// service could not turn into one, and any other object, is answered by
// fallback).
std::unique_ptr<YqDbMText> shownAsMText(const YqDbEntity& object, YqGePoint3d& fallback) {
  // The multi-line attribute and definition checks come before the single-line text branch,
  // because an attribute is also a YqDbText (turnedText casts one to the other) and would
  // otherwise be converted as single-line text. The returned text is wrapped so that it is deleted
  // here.
  if (const auto* att = YqDbAttribute::cast(&object); att && att->isMTextAttribute())
    return std::unique_ptr<YqDbMText>(att->getMTextAttribute());
  if (const auto* def = YqDbAttributeDefinition::cast(&object); def && def->isMTextAttributeDefinition())
    return std::unique_ptr<YqDbMText>(def->getMTextAttributeDefinition());
  if (const auto* text = YqDbText::cast(&object)) {
    std::unique_ptr<YqDbMText> mt(CPtSystem::instance()->textToMText(*text));
    // A text the service could not convert marks its box corner, or its position when the extents
    // fail.
    if (!mt) fallback = upperLeft(object, text->position());
    return mt;
  }
  if (const auto* mt = YqDbMText::cast(&object)) return std::make_unique<YqDbMText>(*mt);
  if (const auto* leader = YqDbMLeader::cast(&object)) return std::unique_ptr<YqDbMText>(leader->mtext());
  if (const auto* dim = YqDbDimension::cast(&object)) {
    std::unique_ptr<YqDbMText> mt = dimensionText(*dim);
    if (!mt) fallback = dim->textPosition();
    return mt;
  }
  // Any other kind marks the upper left of its box, or the origin.
  fallback = upperLeft(object, YqGePoint3d());
  return nullptr;
}

bool findBelow(const YqDbBlockReference& ref, YqDbObjectId target, bool attribute,
               const YqGeMatrix3d& outer, YqGeMatrix3d& xform, int depth) {
  // Gives up, answering not found, once the nesting passes kMaxNesting.
  if (depth > YqDbBlockReference::kMaxNesting) return false;
  // Attributes of ref are looked for first and get outer, the transform above ref, without ref's
  // own block transform.
  if (attribute)
    for (YqDbObjectId id : ref.attributeIds())
      if (id == target) {
        xform = outer;  // attributes lie where they are drawn
        return true;
      }
  const YqGeMatrix3d inner = outer * ref.blockTransform();
  YqDbObjectPointer<YqDbBlockTableRecord> block(ref.blockTableRecord(), YqDb::kForRead);
  if (!block) return false;
  const std::vector<YqDbObjectId> ids = block->entityIds();
  for (YqDbObjectId id : ids)
    if (id == target) {
      xform = inner;
      return true;
    }
  // Only after no direct entity matched are the nested references searched, depth-first in block
  // order and with the accumulated transform; the first hit wins. Example: A (Ta) holding B (Tb)
  // holding target gives Ta * Tb, while an attribute of B gives Ta.
  for (YqDbObjectId id : ids) {
    YqDbObjectPointer<YqDbBlockReference> nested(id, YqDb::kForRead);
    if (nested && findBelow(*nested.get(), target, attribute, inner, xform, depth + 1)) return true;
  }
  return false;
}

// Whether two texts are laid out alike (the same characters in the same
// places).
bool sameLayout(const YqDbMText& a, const YqDbMText& b) {
  // Comparisons are exact, with no tolerance: any difference in content, placement, style or
  // columns lays the text out again.
  return a.contents() == b.contents() && a.location() == b.location() &&
         a.direction() == b.direction() && a.normal() == b.normal() && a.textHeight() == b.textHeight() &&
         a.width() == b.width() && a.height() == b.height() && a.attachment() == b.attachment() &&
         a.flowDirection() == b.flowDirection() && a.textStyle() == b.textStyle() &&
         a.lineSpacingStyle() == b.lineSpacingStyle() && a.lineSpacingFactor() == b.lineSpacingFactor() &&
         a.columnType() == b.columnType() && a.columnCount() == b.columnCount() &&
         a.columnWidth() == b.columnWidth() && a.columnGutterWidth() == b.columnGutterWidth() &&
         a.columnAutoHeight() == b.columnAutoHeight() && a.columnHeights() == b.columnHeights();
}
}  // namespace

struct FindMarkAnchor::TextKey {
  YqDbObjectId id;
  YqGeMatrix3d xform;
  YqString text;
  YqGePoint3d position, alignment;
  YqGeVector3d normal;
  double height = 0, rotation = 0, widthFactor = 0, oblique = 0;
  YqDbObjectId style;
  int modes = 0;
  bool mirrored = false;

  TextKey(const YqDbText& t, const YqGeMatrix3d& m)
      : id(t.objectId()), xform(m), text(t.textStringConst()), position(t.position()),
        alignment(t.alignmentPoint()), normal(t.normal()), height(t.height()), rotation(t.rotation()),
        widthFactor(t.widthFactor()), oblique(t.oblique()), style(t.textStyle()),
        modes(t.horizontalMode() * 16 + t.verticalMode()), mirrored(t.isMirroredInX() || t.isMirroredInY()) {}
  bool operator==(const TextKey& o) const {
    // The transform is compared with zero tolerance, so any change along the block path means
    // converting the text again.
    return id == o.id && xform.isEqualTo(o.xform, YqGeTol(0, 0)) && position == o.position &&
           alignment == o.alignment && normal == o.normal && height == o.height && rotation == o.rotation &&
           widthFactor == o.widthFactor && oblique == o.oblique && style == o.style && modes == o.modes &&
           mirrored == o.mirrored && text == o.text;
  }
};

// A single-line text that is turned into a multiline one (not a multi-line
// attribute or definition, which has its own).
const YqDbText* turnedText(const YqDbEntity& object) {
  const YqDbText* text = YqDbText::cast(&object);
  if (!text) return nullptr;
  if (const auto* att = YqDbAttribute::cast(text); att && att->isMTextAttribute()) return nullptr;
  if (const auto* def = YqDbAttributeDefinition::cast(text); def && def->isMTextAttributeDefinition()) return nullptr;
  return text;
}

bool FindMarkAnchor::sameSource(const YqDbEntity& object, const YqGeMatrix3d& xform) const {
  const YqDbText* text = turnedText(object);
  // m_characters is required too, because the reuse path reads both the cached layout and m_text.
  return text && m_source && m_characters && *m_source == TextKey(*text, xform);
}

void FindMarkAnchor::keepSource(const YqDbEntity& object, const YqGeMatrix3d& xform) {
  const YqDbText* text = turnedText(object);
  // Any other object clears the key, so a later single-line text cannot match a key that no longer
  // describes m_text.
  m_source = text ? std::make_unique<TextKey>(*text, xform) : nullptr;
}

FindMarkAnchor::FindMarkAnchor() = default;
FindMarkAnchor::~FindMarkAnchor() = default;

const YqDbMTextCharacters& FindMarkAnchor::charactersOf(std::unique_ptr<YqDbMText> text) {
  // When the layouts match, the new text is dropped and the cached characters are reused.
  if (!m_text || !m_characters || !sameLayout(*m_text, *text)) {
    m_characters = std::make_unique<YqDbMTextCharacters>(*text);
    m_text = std::move(text);
  }
  return *m_characters;
}

YqGePoint3d FindMarkAnchor::at(const YqDbEntity& object, const YqGeMatrix3d& xform, int start, int length) {
  YqGePoint3d point;
  // A negative start or a zero length asks only for the shown text's corner.
  const bool wanted = start >= 0 && length > 0;
  // The same single-line text under the same transform skips both conversion and layout.
  if (wanted && sameSource(object, xform)) {
    if (m_characters->topCorner(start, length, point)) return point;
    // Characters the layout cannot place mark the cached text's box corner, or its location.
    return upperLeft(*m_text, m_text->location());
  }
  YqGePoint3d fallback;
  std::unique_ptr<YqDbMText> mt = shownAsMText(object, fallback);
  // With no text, the fallback point is carried through the block path.
  if (!mt) return fallback.transformBy(xform);
  if (!xform.isEqualTo(YqGeMatrix3d())) mt->transformBy(xform);
  // Without a match range the corner comes from this text, and the cache is left untouched.
  if (!wanted) return upperLeft(*mt, mt->location());
  const bool found = charactersOf(std::move(mt)).topCorner(start, length, point);
  // The key is stored after charactersOf, so it describes the text now cached.
  keepSource(object, xform);
  return found ? point : upperLeft(*m_text, m_text->location());
}

YqGePoint3d FindMarkAnchor::of(const YqDbEntity& object, const YqGeMatrix3d& xform, int start, int length) {
  static FindMarkAnchor* const shared = new FindMarkAnchor;  // lives for the process
  return shared->at(object, xform, start, length);
}

bool FindMarkAnchor::transformBelow(const YqDbBlockReference& ref, YqDbObjectId target, bool attribute,
                                    YqGeMatrix3d& xform) {
  return findBelow(ref, target, attribute, YqGeMatrix3d(), xform, 0);
}
