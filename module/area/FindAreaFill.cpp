/*
 * Builds the white solid hatch that marks a picked area, and parses the transparency text the fill
 * uses. addFindAreaFill turns the vertices into line edges of one closed external loop and posts
 * the hatch to the current space through ptutads_postToDb.
 */
#include "FindAreaFill.h"

#include <charconv>

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbHatch.h"
#include "YqGeVector2d.h"
#include "ptutads.h"

YqCmTransparency findAreaTransparency(YqStringView text) {
  if (yq::equalsNoCase(text, u"ByLayer")) return YqCmTransparency();
  if (yq::equalsNoCase(text, u"ByBlock")) return YqCmTransparency(0x01000000u);
  const std::string digits = yq::toUtf8(text);
  double percent = 0.0;
  // Text that is not a number leaves percent at 0; from_chars stops at the first non-digit, so
  // "80%" reads 80.
  std::from_chars(digits.data(), digits.data() + digits.size(), percent);
  return YqCmTransparency::byAlphaPercent(percent);
}

YqDbObjectId addFindAreaFill(const std::vector<YqGePoint2d>& vertices) {
  if (vertices.size() < 3) return {};
  std::vector<YqDbHatch::Edge> edges;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const YqGePoint2d& a = vertices[i];
    // The modulo closes the loop: the last vertex joins the first.
    const YqGePoint2d& b = vertices[(i + 1) % vertices.size()];
    // Zero-length edges are skipped; e.g. a square given with one corner repeated still yields
    // four edges.
    if ((b - a).length() < 1e-10) continue;
    YqDbHatch::Edge edge;
    edge.type = YqDbHatch::kLine;
    edge.start = a;
    edge.end = b;
    edges.push_back(edge);
  }
  // Fewer than three real edges enclose no area, so a degenerate polygon gives a null id.
  if (edges.size() < 3) return {};
  YqDbDatabase* db = curDatabase();
  if (!db) return {};
  auto* hatch = new YqDbHatch;
  hatch->setLayer(db->clayer());
  hatch->setColor(YqCmColor::byRgb(255, 255, 255));
  hatch->setPattern(YqDbHatch::kPreDefined, u"SOLID");
  hatch->setHatchStyle(YqDbHatch::kNormal);
  hatch->setAssociative(false);
  hatch->setTransparency(findAreaTransparency(u"80"));
  YqDbObjectId id;
  // A refused loop means the hatch was never posted, so it is deleted here.
  if (hatch->appendLoop(YqDbHatch::kExternal | YqDbHatch::kOutermost, edges) != Yqx::eOk) {
    delete hatch;
    return {};
  }
  // ptutads_postToDb deletes the hatch itself on failure.
  if (ptutads_postToDb(hatch, id) != Yqx::eOk) return {};
  return id;
}
