/*
 * Turns a record's tags into an object's state. create picks a type map by name, refined by the
 * tags, and falls back to an unmapped entity or object. scan pulls the handle, owner and
 * paper-space flag without building anything. read walks the tags with DxfRecordWalker, applying
 * most fields at once but collecting points and segments to set after the walk, then applies
 * extended data, reactors, the extension dictionary and an embedded multi-line form. Name lookups
 * are cached per kind in m_names; DxfSharedNames lets a non-worker reader publish what it resolves
 * and workers consult it under a mutex.
 */
#include "DxfObjectReader.h"

#include "DxfFieldIo.h"
#include "DxfReadContext.h"
#include "DxfRecordWalker.h"
#include "DxfTextCodec.h"
#include "DxfTypeMap.h"
#include "DxfXdata.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbFiling.h"
#include "YqDbMText.h"
#include "YqDbObject.h"
#include "YqDbEntity.h"
#include "YqDbUnmappedEntity.h"
#include "YqDbUnmappedObject.h"

#include <algorithm>

namespace yqdxf {
namespace {

// Slot 4 is shared by block names and anything else; the five slots match the loop in shareNames.
int nameSlot(DxfFieldType t) {
  switch (t) {
    case DxfFieldType::LayerName: return 0;
    case DxfFieldType::LinetypeName: return 1;
    case DxfFieldType::StyleName: return 2;
    case DxfFieldType::DimStyleName: return 3;
    default: return 4;
  }
}

bool isNameType(DxfFieldType t) {
  return t == DxfFieldType::LayerName || t == DxfFieldType::LinetypeName ||
         t == DxfFieldType::StyleName || t == DxfFieldType::DimStyleName ||
         t == DxfFieldType::BlockName;
}

}  // namespace

void DxfSharedNames::put(int kind, std::string_view raw, YqDbObjectId id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // emplace keeps the first id stored for a raw name; later ones are ignored.
  m_names[kind].emplace(raw, id);
}

bool DxfSharedNames::get(int kind, std::string_view raw, YqDbObjectId& id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_names[kind].find(raw);
  if (it == m_names[kind].end()) return false;
  id = it->second;
  return true;
}

DxfObjectReader::DxfObjectReader(DxfReadContext& ctx) : m_ctx(ctx) {}

void DxfObjectReader::shareNames(DxfSharedNames* shared) {
  m_shared = shared;
  // Only a non-worker reader copies its cache into the shared store; workers only read from it.
  if (!shared || m_ctx.isWorker()) return;
  for (int kind = 0; kind < 5; ++kind)
    for (const auto& [raw, id] : m_names[kind]) shared->put(kind, raw, id);
}

YqDbObject* DxfObjectReader::create(std::string_view type, DxfMapKind kind,
                                    std::span<const DxfTag> tags, DxfFormat format,
                                    const DxfTypeMap*& map) {
  map = DxfTypeMap::byName(type, kind);
  if (map) map = map->refine(tags, format == DxfFormat::Binary);
  if (map) {
    if (YqDbObject* obj = map->create()) {
      // A map whose object is not an entity where an entity is expected is discarded, and the
      // unmapped fallback is used.
      if (kind != DxfMapKind::Entity || YqDbEntity::cast(obj)) return obj;
      delete obj;
    }
  }
  if (kind == DxfMapKind::Entity) {
    map = DxfTypeMap::byName("*UNMAPPED_ENTITY", DxfMapKind::Entity);
    return new YqDbUnmappedEntity(yq::fromUtf8(type));
  }
  map = DxfTypeMap::byName("*UNMAPPED_OBJECT", DxfMapKind::Object);
  return new YqDbUnmappedObject(yq::fromUtf8(type));
}

void DxfObjectReader::scan(DxfReadContext& ctx, std::span<const DxfTag> tags, int handleCode,
                           DxfRecordInfo& info) {
  info = DxfRecordInfo();
  bool inGroup = false;
  bool markers = false;
  // Starts at 1 to skip the type tag and stops at the first extended-data code.
  for (size_t i = 1; i < tags.size(); ++i) {
    const DxfTag& t = tags[i];
    if (t.code >= 1000) break;
    if (t.code == 102) {
      // A 102 tag opening with '{' starts an application group and any other 102 ends it; tags
      // inside are skipped.
      inGroup = !t.value.empty() && t.value.front() == '{';
      continue;
    }
    if (inGroup) continue;
    if (t.code == 100) markers = true;
    if (t.code == handleCode && !info.hasHandle) {
      info.handle = ctx.handle(t);
      info.hasHandle = true;
    } else if (t.code == 330 && !info.hasOwner && !markers) {
      info.owner = ctx.handle(t);
      info.hasOwner = true;
    } else if (t.code == 67) {
      int64_t v = 0;
      if (toInt(t, ctx.format(), v)) info.paperSpace = static_cast<int>(v);
    }
  }
}

YqDbObjectId DxfObjectReader::nameId(const DxfField& f, const DxfTag& tag, YqDbObject& obj) {
  const int slot = nameSlot(f.type);
  auto& cache = m_names[slot];
  // The cache is keyed by the raw tag text, so a hit needs no decoding.
  auto it = cache.find(tag.value);
  if (it != cache.end()) return it->second;
  if (m_ctx.isWorker()) {
    YqDbObjectId id;
    if (m_shared && m_shared->get(slot, tag.value, id)) {
      cache.emplace(tag.value, id);
      return id;
    }
    // A worker that finds nothing defers the record and returns a null id.
    m_ctx.defer();
    return {};
  }
  YqString name;
  if (!m_ctx.decode(tag, name)) return {};
  YqDbObjectId id = m_ctx.lookupName(f.type, name);
  if (!id.isNull()) {
    cache.emplace(tag.value, id);
    if (m_shared) m_shared->put(slot, tag.value, id);
  } else if (f.type == DxfFieldType::BlockName && !name.empty()) {
    // R12 blocks may be named before the BLOCK that defines them.
    m_ctx.pendingNames().push_back({YqDbObjectId(), &f, std::move(name), tag});
  }
  return id;
}

bool DxfObjectReader::applyField(const DxfField& f, YqDbObject& obj, const DxfTag& tag) {
  DxfValue v;
  switch (f.type) {
    case DxfFieldType::Real:
      if (!m_ctx.real(tag, v.real)) return false;
      if (f.flags & kFieldDegrees) v.real = degreesToRadians(v.real);
      break;
    case DxfFieldType::Int:
    case DxfFieldType::Flags:
      if (!m_ctx.integer(tag, v.integer)) return false;
      break;
    case DxfFieldType::Text:
      if (!m_ctx.decode(tag, v.text)) return false;
      break;
    case DxfFieldType::Handle:
      v.id = m_ctx.idOfHandle(m_ctx.handle(tag));
      break;
    case DxfFieldType::Point: {
      double d = 0;
      if (!m_ctx.real(tag, d)) return false;
      const int component = (tag.code - f.code) / 10;
      PendingPoint* p = nullptr;
      for (PendingPoint& q : m_points)
        if (q.field == &f) p = &q;
      if (!p) {
        DxfValue cur;
        // Components start from the object's current point, so a component the record omits keeps
        // its value. mask gets 1 for x, 2 for y and 4 for z.
        if (f.get) f.get(obj, cur);
        m_points.push_back({&f, {cur.point.x, cur.point.y, cur.point.z}, 0});
        p = &m_points.back();
      }
      p->xyz[component] = d;
      p->mask |= static_cast<uint8_t>(1u << component);
      return true;
    }
    case DxfFieldType::Segment: {
      for (size_t i = 0; i < m_segmentCount; ++i) {
        if (m_segments[i].first == &f) {
          m_segments[i].second.push_back(tag);
          return true;
        }
      }
      // Slots and their tag vectors are reused across records; m_segmentCount counts the ones used
      // by this record.
      if (m_segmentCount == m_segments.size()) m_segments.emplace_back();
      auto& slot = m_segments[m_segmentCount++];
      slot.first = &f;
      slot.second.clear();
      slot.second.push_back(tag);
      return true;
    }
    default:
      if (isNameType(f.type)) {
        const size_t pendingBefore = m_ctx.pendingNames().size();
        v.id = nameId(f, tag, obj);
        if (m_ctx.failed() || m_ctx.deferred()) return false;
        // A block named before its definition is set once the block is read.
        if (m_ctx.pendingNames().size() != pendingBefore) return true;
      }
      break;
  }
  if (f.canon) f.canon(v);
  if (f.set && !(f.flags & kFieldReadOnly)) f.set(obj, v);
  return true;
}

bool DxfObjectReader::read(const DxfTypeMap* map, YqDbObject& obj, std::span<const DxfTag> tags,
                           DxfRecordInfo& info, bool fieldsOnly) {
  info = DxfRecordInfo();
  m_points.clear();
  m_segmentCount = 0;
  m_reactors.clear();
  YqDbObjectId xdict;
  size_t firstXdata = tags.size();
  size_t embedded = tags.size();
  double elevation = 0;
  bool hasElevation = false;
  DxfRecordWalker walker(map);
  for (size_t i = 0; i < tags.size(); ++i) {
    const DxfTag& tag = tags[i];
    switch (walker.classify(tag)) {
      case DxfTagRole::Handle:
        info.handle = m_ctx.handle(tag);
        info.hasHandle = true;
        break;
      case DxfTagRole::Owner:
        info.owner = m_ctx.handle(tag);
        info.hasOwner = true;
        break;
      case DxfTagRole::Group:
        if (tag.code == 360 && walker.group() == "{ACAD_XDICTIONARY") {
          xdict = m_ctx.idOfHandle(m_ctx.handle(tag));
        } else if (tag.code == 330 && walker.group() == "{ACAD_REACTORS") {
          const YqDbObjectId r = m_ctx.idOfHandle(m_ctx.handle(tag));
          if (!r.isNull()) m_reactors.push_back(r);
        }
        break;
      case DxfTagRole::Xdata:
        if (firstXdata == tags.size()) firstXdata = i;
        break;
      case DxfTagRole::Embedded:
        if (embedded == tags.size()) embedded = i;
        break;
      case DxfTagRole::Field: {
        const DxfField& f = *walker.field();
        // A segment claims the following tags of its extent, clamped to those left, like
        // PatchPass::classify.
        if (f.type == DxfFieldType::Segment && f.segment->extent && !walker.wasClaimed()) {
          const size_t n = f.segment->extent(tags.subspan(i), m_ctx.format() == DxfFormat::Binary);
          if (n > 1) walker.claim(std::min(n, tags.size() - i) - 1);
        }
        if (!applyField(f, obj, tag)) return false;
        break;
      }
      case DxfTagRole::Other:
        if (tag.code == 67) {
          int64_t v = 0;
          if (toInt(tag, m_ctx.format(), v)) info.paperSpace = static_cast<int>(v);
        } else if (tag.code == 38 && !hasElevation) {
          // Old files give the z of 2d OCS points as the entity's elevation.
          hasElevation = toDouble(tag, m_ctx.format(), elevation);
        }
        break;
      default:
        break;
    }
  }
  // OCS points after the others: their setters convert with the normal,
  // wherever the record puts its 210.
  for (const bool ocs : {false, true}) {
    // Non-OCS points are set in the first pass and OCS points in the second.
    for (const PendingPoint& p : m_points) {
      if (((p.field->flags & kFieldOcs) != 0) != ocs) continue;
      DxfValue v;
      v.point = YqGePoint3d(p.xyz[0], p.xyz[1], p.xyz[2]);
      // An OCS point whose record gave no z takes the elevation.
      if (ocs && !(p.mask & 4) && hasElevation) v.point.z = elevation;
      if (p.field->canon) p.field->canon(v);
      if (p.field->set && !(p.field->flags & kFieldReadOnly)) p.field->set(obj, v);
    }
  }
  for (size_t i = 0; i < m_segmentCount; ++i) {
    const auto& [field, segTags] = m_segments[i];
    field->segment->read(m_ctx, obj, segTags);
    if (m_ctx.failed()) return false;
  }
  // fieldsOnly stops before extended data, reactors and the dictionary.
  if (fieldsOnly) return !m_ctx.failed();
  if (firstXdata < tags.size()) {
    info.hasXdata = true;
    YqResBufPtr xdata;
    const DxfTag* bad = nullptr;
    if (!readXdata(tags.subspan(firstXdata), m_ctx.format(), *m_ctx.codec(), xdata, &m_xdataError,
                   &bad))
      return m_ctx.fail(bad ? *bad : tags[firstXdata],
                        "extended data string does not decode: " + m_xdataError);
    if (xdata) obj.setXData(xdata.get());
  }
  for (YqDbObjectId r : m_reactors) obj.addPersistentReactor(r);
  if (!xdict.isNull()) yqdbfiling::setExtensionDictionary(obj, xdict);
  // Last: reading the form reuses this reader's state.
  if (embedded + 1 < firstXdata &&
      !readMultiLineForm(obj, tags.subspan(embedded + 1, firstXdata - embedded - 1)))
    return false;
  return !m_ctx.failed();
}

bool DxfObjectReader::readMultiLineForm(YqDbObject& obj, std::span<const DxfTag> embedded) {
  auto* attr = YqDbAttribute::cast(&obj);
  auto* def = YqDbAttributeDefinition::cast(&obj);
  // Objects other than attributes and attribute definitions ignore the embedded tags.
  if (!attr && !def) return true;
  // Leading subclass markers let the walker map the embedded tags onto MTEXT fields.
  std::vector<DxfTag> tags{DxfTag(100, "AcDbEntity"), DxfTag(100, "AcDbMText")};
  tags.insert(tags.end(), embedded.begin(), embedded.end());
  YqDbMText form;
  DxfRecordInfo info;
  if (!read(DxfTypeMap::byName("MTEXT", DxfMapKind::Entity), form, tags, info, true)) return false;
  if (attr) attr->setMTextAttribute(&form);
  if (def) def->setMTextAttributeDefinition(&form);
  return true;
}

}  // namespace yqdxf
