/*
 * Builds a DrawingSummary from an open database and prints it as text. of reads the header values,
 * the layouts sorted by tab order and the layer records. It then tallies every entity of every
 * block table record through Counter and walks external references recursively with addXrefs.
 * print writes these in the same order, using messages from the host's text table.
 */
#include "DrawingSummary.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <set>

#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbDimension.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLayout.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbTable.h"
#include "YqDbText.h"
#include "YqDbUnmappedEntity.h"
#include "XrefReport.h"
#include "YqHostText.h"

namespace {

// Release name for a $ACADVER code; nullptr for any code not in the table, and print then shows
// the code alone.
const char* releaseName(const std::string& acadver) {
  static const std::pair<const char*, const char*> names[] = {
      {"AC1009", "R12"},  {"AC1012", "R13"},  {"AC1014", "R14"},  {"AC1015", "2000"},
      {"AC1018", "2004"}, {"AC1021", "2007"}, {"AC1024", "2010"}, {"AC1027", "2013"},
      {"AC1032", "2018"}};
  for (const auto& [ver, name] : names)
    if (acadver == ver) return name;
  return nullptr;
}

// An unmapped entity keeps the name read from the file. Otherwise the class chain is walked upward
// to the first class with a DXF name, so a subclass without one counts under its parent's; the
// class name is the last resort.
std::string kindName(const YqDbEntity* ent) {
  if (auto* unmapped = YqDbUnmappedEntity::cast(ent)) return yq::toUtf8(unmapped->dxfName());
  for (YqRxClass* cls = ent->isA(); cls; cls = cls->myParent())
    if (!cls->dxfName().empty()) return yq::toUtf8(cls->dxfName());
  return yq::toUtf8(ent->isA()->name());
}

// Whether an entity carries searchable text of its own.
bool carriesText(const YqDbEntity* ent) {
  // Empty texts and multiline texts don't count; every dimension counts; a multileader counts only
  // with MText content.
  if (YqDbText::cast(ent)) return !YqDbText::cast(ent)->textString().empty();
  if (YqDbMText::cast(ent)) return !YqDbMText::cast(ent)->contents().empty();
  if (YqDbDimension::cast(ent)) return true;
  if (auto* leader = YqDbMLeader::cast(ent)) return leader->contentType() == YqDbMLeader::kMTextContent;
  return false;
}

// The external references of drawing, each followed by those of its own
// drawing; a drawing met again is not listed again.
void addXrefs(const YqDbDatabase& drawing, int depth, std::set<const YqDbDatabase*>& listed,
              std::vector<DrawingSummary::Xref>& out) {
  YqDbObjectPointer<YqDbBlockTable> blocks(drawing.blockTableId(), YqDb::kForRead);
  // A drawing whose block table cannot be opened adds nothing.
  if (!blocks) return;
  for (YqDbObjectId btrId : blocks->recordIds()) {
    YqDbObjectPointer<YqDbBlockTableRecord> btr(btrId, YqDb::kForRead);
    if (!btr || !btr->isFromExternalReference()) continue;
    const YqDbDatabase* xref = btr->xrefDatabase();
    // The xref block is listed even when its drawing is not loaded; the status text then gets an
    // empty file name.
    out.push_back({depth, yq::toUtf8(btr->getName()), yq::toUtf8(btr->pathName()),
                   xrefStatusText(btr->xrefStatus(), xref ? yq::toUtf8(xref->fileName()) : std::string())});
    // listed begins with the root drawing, and insert fails for one already seen, so a drawing
    // referenced twice or in a cycle is descended into once, though each block naming it is still
    // listed.
    if (xref && listed.insert(xref).second) addXrefs(*xref, depth + 1, listed, out);
  }
}

// Tallies an entity into the summary it refers to: its kind's layout or block column, one text if
// it carries text, one per non-empty table cell, and each live attribute of a block reference,
// recursively, in the same column.
class Counter {
 public:
  explicit Counter(DrawingSummary& s) : m_s(s) {}
  void entity(YqDbObjectId id, bool inLayout) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (!ent) return;
    DrawingSummary::KindCount& c = m_s.kinds[kindName(ent.get())];
    (inLayout ? c.inLayouts : c.inBlocks)++;
    if (carriesText(ent.get())) ++m_s.texts;
    if (auto* table = YqDbTable::cast(ent.get())) {
      // A 2×3 table with four filled cells adds 4 to texts.
      for (int r = 0; r < table->numRows(); ++r)
        for (int col = 0; col < table->numColumns(); ++col)
          if (!table->textString(r, col).empty()) ++m_s.texts;
    }
    if (auto* ref = YqDbBlockReference::cast(ent.get()))
      for (YqDbObjectId att : ref->attributeIds())
        if (!att.isErased()) entity(att, inLayout);
  }

 private:
  DrawingSummary& m_s;
};

}  // namespace

DrawingSummary DrawingSummary::of(const YqDbDatabase& db) {
  DrawingSummary s;
  s.version = db.dxfVersion();
  s.codePage = db.codePage();

  std::vector<std::pair<int, std::string>> layouts;
  // Without a readable layout dictionary the layout list stays empty.
  if (YqDbObjectPointer<YqDbDictionary> dict(db.layoutDictionaryId(), YqDb::kForRead); dict) {
    for (const YqDbDictionaryEntry& entry : dict->entries()) {
      YqDbObjectPointer<YqDbLayout> layout(entry.id, YqDb::kForRead);
      if (layout) layouts.emplace_back(layout->tabOrder(), yq::toUtf8(layout->layoutName()));
    }
  }
  // stable_sort keeps dictionary order among layouts with equal tab order.
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& l : layouts) s.layouts.push_back(std::move(l.second));

  if (YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForRead); table) {
    for (YqDbObjectId id : table->recordIds()) {
      YqDbObjectPointer<YqDbLayerTableRecord> rec(id, YqDb::kForRead);
      if (!rec) continue;
      s.layers.push_back({yq::toUtf8(rec->getName()), rec->isOff(), rec->isFrozen(),
                          rec->isLocked(), rec->color().colorIndex()});
    }
  }

  Counter counter(s);
  if (YqDbObjectPointer<YqDbBlockTable> blocks(db.blockTableId(), YqDb::kForRead); blocks) {
    for (YqDbObjectId btrId : blocks->recordIds()) {
      YqDbObjectPointer<YqDbBlockTableRecord> btr(btrId, YqDb::kForRead);
      if (!btr) continue;
      // Model and paper space blocks count as layouts; every other block definition, xref blocks
      // included, counts as a block.
      const bool layout = btr->isLayout() || btr->isModelSpace() || btr->isPaperSpace();
      for (YqDbObjectId id : btr->entityIds())
        if (!id.isErased() && id.database() == &db) counter.entity(id, layout);
    }
  }
  std::set<const YqDbDatabase*> listed{&db};
  addXrefs(db, 0, listed, s.xrefs);
  return s;
}

void DrawingSummary::print(std::ostream& out) const {
  using T = YqHostText;
  const auto text = yqHostUtf8;
  const std::string none = yqHostUtf8(T::kSummaryNone);
  // An empty version prints as the "none" text; a release name is appended only for a known code.
  std::string versionText = version.empty() ? none : version;
  if (const char* release = releaseName(version)) versionText += std::string(" (") + release + ")";
  out << text(T::kSummaryVersion, {versionText}) << "\n"
      << text(T::kSummaryCodePage, {codePage.empty() ? none : codePage}) << "\n";

  out << text(T::kSummaryLayouts, {std::to_string(layouts.size())});
  for (size_t i = 0; i < layouts.size(); ++i) out << (i ? ", " : " ") << layouts[i];
  out << "\n";

  out << text(T::kSummaryLayers, {std::to_string(layers.size())}) << "\n";
  for (const Layer& l : layers) {
    out << "  " << l.name << "  "
        << text(T::kSummaryLayerState,
                {yqHostUtf8(l.off ? T::kLayerOff : T::kLayerOn),
                 yqHostUtf8(l.frozen ? T::kLayerFrozen : T::kLayerThawed),
                 yqHostUtf8(l.locked ? T::kLayerLocked : T::kLayerUnlocked), std::to_string(l.color)})
        << "\n";
  }

  // The totals are summed from the per-kind counts.
  size_t inLayouts = 0, inBlocks = 0;
  for (const auto& [name, c] : kinds) {
    inLayouts += c.inLayouts;
    inBlocks += c.inBlocks;
  }
  out << text(T::kSummaryEntities, {std::to_string(inLayouts), std::to_string(inBlocks)}) << "\n";
  for (const auto& [name, c] : kinds)
    out << "  " << std::left << std::setw(16) << name << std::right << std::setw(8) << c.inLayouts
        << std::setw(8) << c.inBlocks << "\n";
  out << text(T::kSummaryTexts, {std::to_string(texts)}) << "\n";
  if (xrefs.empty()) return;
  out << text(T::kSummaryXrefs, {std::to_string(xrefs.size())}) << "\n";
  for (const Xref& x : xrefs)
    out << std::string(2 + 2 * static_cast<size_t>(x.depth), ' ') << x.name << "  " << x.path << "  " << x.state
        << "\n";
}
