/*
 * Reads and writes the tagged items of the entities' own DXF sections through a YqDbDxfFiler: long
 * texts as 3-group chunks closed by a 1-group, single expected items, a skip to a subclass marker,
 * and normals taken from file points. The readers return eBadDxfFile when the items end too soon,
 * or, for the text and single-item readers, when a group code is wrong; they pass on readItem's
 * own errors.
 */
#include "LxDxfIo.h"

#include <cmath>

#include "EntityGeom.h"

namespace yqent {

namespace {
constexpr size_t kChunk = 250;
}

Yqx::ErrorStatus writeLongText(YqDbDxfFiler* filer, YqStringView text) {
  while (text.size() > kChunk) {
    size_t n = kChunk;
    // A chunk that would end on a high surrogate is cut one unit short: with 300 units and a high
    // surrogate at index 249, 249 units go out as group 3 and the other 51 as group 1.
    if (text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    const Yqx::ErrorStatus es = filer->writeString(3, text.substr(0, n));
    if (es != Yqx::eOk) return es;
    text.remove_prefix(n);
  }
  return filer->writeString(1, text);
}

Yqx::ErrorStatus readLongText(YqDbDxfFiler* filer, YqString& text) {
  YqString out;
  YqDbDxfFiler::Item item;
  for (;;) {
    if (filer->atEnd()) return Yqx::eBadDxfFile;
    const Yqx::ErrorStatus es = filer->readItem(item);
    if (es != Yqx::eOk) return es;
    if (item.code == 3) {
      out += item.string;
    } else if (item.code == 1) {
      out += item.string;
      text = std::move(out);
      return Yqx::eOk;
    } else {
      return Yqx::eBadDxfFile;
    }
  }
}

Yqx::ErrorStatus expectItem(YqDbDxfFiler* filer, int code, YqDbDxfFiler::Item& item) {
  if (filer->atEnd()) return Yqx::eBadDxfFile;
  const Yqx::ErrorStatus es = filer->readItem(item);
  if (es != Yqx::eOk) return es;
  return item.code == code ? Yqx::eOk : Yqx::eBadDxfFile;
}

Yqx::ErrorStatus seekSubclass(YqDbDxfFiler* filer, YqStringView name) {
  YqDbDxfFiler::Item item;
  while (!filer->atEnd()) {
    const Yqx::ErrorStatus es = filer->readItem(item);
    if (es != Yqx::eOk) return es;
    if (item.code == 100 && item.string == name) return Yqx::eOk;
  }
  return Yqx::eBadDxfFile;
}

YqGeVector3d filedNormal(const YqGePoint3d& p) {
  const YqGeVector3d v = p.asVector();
  if (std::fabs(v.length() - 1.0) <= 1e-12) return v;
  return unitNormal(v);
}

}  // namespace yqent
