/*
 * Draws and colours the outline of a picked area. addFindAreaRectangle posts a closed four-vertex
 * polyline; colorFindAreaOutline reads CECOLOR through currentEntityRgb, shifts it with
 * findAreaOutlineColor and writes it through TextWriteOpen, so a locked layer does not stop it. A
 * colour that cannot be read falls back to the current layer's colour, and to white when even that
 * fails.
 */
#include "FindAreaOutline.h"

#include <charconv>
#include <string>

#include "CCommonFun.h"
#include "TextWriteOpen.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbPolyline.h"
#include "YqEdResult.h"
#include "YqGePoint2d.h"
#include "ptutads.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFF;

// True colours give their RGB directly; indexed colours go through the ACI table.
uint32_t rgbOf(const YqCmColor& color) {
  return color.hasTrueColor() ? color.rgb() : YqCmColor::aciToRgb(color.colorIndex());
}

uint32_t currentLayerRgb() {
  YqDbDatabase* db = curDatabase();
  if (!db) return kWhite;
  YqDbObjectPointer<YqDbLayerTableRecord> layer(db->clayer(), YqDb::kForRead);
  return layer ? rgbOf(layer->color()) : kWhite;
}

// "RGB:r,g,b" as CECOLOR writes a true colour.
bool parseRgb(const std::string& text, uint32_t& rgb) {
  // Only an all upper-case or all lower-case prefix is accepted, not a mixed one such as Rgb:.
  if (text.size() < 4 || (text.compare(0, 4, "RGB:") != 0 && text.compare(0, 4, "rgb:") != 0))
    return false;
  const char* p = text.data() + 4;
  const char* end = text.data() + text.size();
  rgb = 0;
  for (int i = 0; i < 3; ++i) {
    unsigned v = 0;
    // Each component must be a plain decimal from 0 to 255; e.g. RGB:10,200,30 builds 0x0AC81E.
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || v > 255) return false;
    rgb = (rgb << 8) | v;
    p = next;
    if (i < 2) {
      if (p == end || *p != ',') return false;
      ++p;
    }
  }
  // Any text after the third number rejects the whole string.
  return p == end;
}
}  // namespace

YqDbObjectId addFindAreaRectangle(const YqGePoint3d& first, const YqGePoint3d& opposite) {
  YqDbDatabase* db = curDatabase();
  if (!db) return {};
  auto* outline = new YqDbPolyline;
  outline->setLayer(db->clayer());
  outline->setElevation(first.z);
  const YqGePoint2d corners[4] = {
      {first.x, first.y}, {opposite.x, first.y}, {opposite.x, opposite.y}, {first.x, opposite.y}};
  // The corners go round in order, so the polyline is a rectangle for any two opposite corners.
  for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
  outline->setClosed(true);
  YqDbObjectId id;
  // On failure ptutads_postToDb has already deleted the polyline.
  if (ptutads_postToDb(outline, id) != Yqx::eOk) return {};
  return id;
}

YqCmColor findAreaOutlineColor(uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>(rgb & 0xFF);
  // e.g. white 0xFFFFFF gives (195,255,195) and black gives (0,60,0); the green limit of 196 keeps
  // g + 60 from passing 255.
  return YqCmColor::byRgb(static_cast<uint8_t>(r < 60 ? 0 : r - 60),
                          static_cast<uint8_t>(g >= 196 ? 255 : g + 60),
                          static_cast<uint8_t>(b < 60 ? 0 : b - 60));
}

uint32_t currentEntityRgb() {
  YqString value;
  // When CECOLOR cannot be read the layer colour is used.
  if (CCommonFun::yqedGetVarEx(u"CECOLOR", value) != RTNORM) return currentLayerRgb();
  if (yq::equalsNoCase(value, u"BYBLOCK")) return kWhite;
  const std::string text = yq::toUtf8(value);
  uint32_t rgb = 0;
  if (parseRgb(text, rgb)) return rgb;
  int index = 0;
  // A plain index from 1 to 255 must fill the whole text; anything else, such as BYLAYER, falls to
  // the layer colour.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (ec == std::errc() && end == text.data() + text.size() && index >= 1 && index <= 255)
    return YqCmColor::aciToRgb(index);
  return currentLayerRgb();
}

void colorFindAreaOutline(YqDbObjectId outline) {
  TextWriteOpen entity(outline);
  // Nothing changes when the entity cannot be opened, even through unlocking.
  if (entity.entity()) entity.entity()->setColor(findAreaOutlineColor(currentEntityRgb()));
}
