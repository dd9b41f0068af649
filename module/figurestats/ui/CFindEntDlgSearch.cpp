// The statistics panel's search: the engine over the scope, the listed and
// marked occurrences, stepping through them, storing the result by name.
#include <ctime>

#include "CCommonFun.h"
#include "CFindEntDlg.h"
#include "CPtKzSystem.h"
#include "CPtSystem.h"
#include "FindEntEditorServices.h"
#include "FindEntEngine.h"
#include "FindEntMatchOptions.h"
#include "FindEntReactors.h"
#include "FindEntSelectionSource.h"
#include "FindEntZoom.h"
#include "MarkPlacement.h"
#include "TextReplaceSummary.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqDbLayoutManager.h"
#include "YqEdDisplay.h"
#include "YqEdSpace.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
// Decimal text of a count, used both for each hit's 1-based number and for a record's count text.
YqString number(size_t n) { return yq::fromUtf8(std::to_string(n)); }

YqString localTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y.%m.%d %H:%M:%S", &local);
  return yq::fromUtf8(text);
}

YqString title() { return findResText(YqFindText::FigureStatsTitle); }
}  // namespace

namespace {
// One follower is shared by the whole module. placeMarks adds this same address and eraseMarks
// removes it, so both must go through this function.
YqFindEntMarkDatabaseReactor& eraseFollower() {
  static YqFindEntMarkDatabaseReactor reactor;
  return reactor;
}
}  // namespace

// The follower is removed only while the marked database still belongs to an open document. Either
// way m_markedDb is cleared, so the next placeMarks attaches afresh. The display is refreshed only
// when marks were actually erased.
void CFindEntDlg::eraseMarks() {
  if (m_markedDb) {
    for (YqApDocument* doc : yqDocManagerPtr()->documents())
      if (doc->database() == m_markedDb) m_markedDb->removeReactor(&eraseFollower());
    m_markedDb = nullptr;
  }
  eraseFindAreaObjects();
  if (m_marks.eraseAll() > 0) yqedUpdateDisplay();
}

void CFindEntDlg::setMarkLook() {
  m_marks.setShowPin(IsDlgButtonChecked(kShowPins) != 0);
  m_marks.setShowLabel(IsDlgButtonChecked(kShowNumbers) != 0);
  yqedUpdateDisplay();
}

// The permission and sample checks refuse before anything changes. The name and area checks come
// later, after the old marks, highlight and status are already cleared, so a refused name leaves
// an empty panel. A successful run replaces m_record; a failed run keeps the previous record but
// leaves m_found false.
void CFindEntDlg::search() {
  if (CPtKzSystem* viewer = CPtKzSystem::instance(); viewer && !viewer->isPermitted(u"FINDENT")) {
    YqUiMessageBox(findResText(YqFindText::NoPermission), u"", YQMB_OK);
    return;
  }
  if (m_samples.empty()) {
    YqUiMessageBox(findResText(YqFindText::PickSamplesFirst), u"", YQMB_OK);
    return;
  }
  for (YqDbObjectId id : m_samples) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (!ent || ent->isErased()) {
      YqUiMessageBox(findResText(YqFindText::SamplesNoLongerValid), u"", YQMB_OK);
      return;
    }
  }
  YqDbDatabase* db = curDatabase();
  if (!db) return;
  const int scope = scopeValue();
  // The host's selection is not restricted while the search runs.
  struct Unrestricted {
    Unrestricted() { set(true); }
    ~Unrestricted() { set(false); }
    static void set(bool on) {
      if (CPtSystem* system = CPtSystem::instance()) system->setBool(u"ProjectDrawingCancelSsgetRestrict", on);
    }
  } unrestricted;
  if (scope == kCurrentSpace) switchToSamplesSpace();
  FindEntMatchOptions& options = FindEntMatchOptions::module();
  // The module-wide options go back to defaults first, so nothing of an earlier search carries
  // over. A checked box that is disabled counts as off.
  options = FindEntMatchOptions();
  options.SameLayer = IsDlgButtonChecked(kSameLayer) != 0 && GetDlgItem(kSameLayer)->IsWindowEnabled();
  options.ExcludeCounted = IsDlgButtonChecked(kExcludeCounted) != 0;
  options.ScaleLimit = IsDlgButtonChecked(kScaleLimit) != 0 && GetDlgItem(kScaleLimit)->IsWindowEnabled();
  options.OnlyCountSameAttribute =
      IsDlgButtonChecked(kSameAttribute) != 0 && GetDlgItem(kSameAttribute)->IsWindowEnabled();
  try {
    // A negative value is clamped to zero, and text that does not parse falls back to 1.0: "-2"
    // gives 0.0, an empty box gives 1.0.
    options.ScaleLimitValue = std::max(0.0, std::stod(yq::toUtf8(GetDlgItemText(kScaleValue))));
  } catch (...) {
    options.ScaleLimitValue = 1.0;
  }
  eraseMarks();
  clearOccurrenceHighlight();
  m_found = false;
  m_current = -1;
  setStatus(0, 0);
  YqString name;
  if (!checkName(name)) return;
  if (!checkArea(scope)) return;

  FindEntSelectionSource source;
  FindEntEditorServices host(*db);
  FindEntEngine engine(source, host, options);
  engine.setSamples(m_samples);
  FindEntRecord record;
  record.name = name;
  record.timeText = localTimeText();
  if (!engine.run(&record.hits, scope, m_corner1, m_corner2, m_polygon)) return;
  // Hits are sorted before they are numbered, so list row i, hit i and mark label i + 1 all name
  // the same occurrence.
  sortFindEntHits(record.hits);
  record.countText = number(record.hits.size());
  m_record = std::move(record);
  const auto count = static_cast<long long>(m_record.hits.size());
  listHits();
  YqUiMessageBox(findResText(YqFindText::SearchComplete) + findResCount(YqFindCount::MatchesFound, count) + u"\n",
                 title(), YQMB_OK | YQMB_ICONINFORMATION);
  m_newSamples = false;
  m_found = count > 0;
  setStatus(count, 0);
  GetDlgItem(kStore)->EnableWindow(count > 0);
  placeMarks();
  // The first occurrence is selected without a zoom. m_zoomAllowed is held false during that step
  // and set true afterwards.
  if (count > 0) {
    m_zoomAllowed = false;
    step(0, false);
    m_zoomAllowed = true;
  }
}

// The current space is searched where the samples lie: their layout made
// current, which the user is told.
void CFindEntDlg::switchToSamplesSpace() {
  // Only the first sample decides the space. Its entity is opened in an inner scope so that it is
  // closed again before the message box and the layout switch.
  YqDbObjectId blockId;
  {
    YqDbObjectPointer<YqDbEntity> first(m_samples.front(), YqDb::kForRead);
    if (!first || first->blockId() == curDatabase()->currentSpaceId()) return;
    blockId = first->blockId();
  }
  YqUiMessageBox(findResText(YqFindText::SwitchingToSelectionSpace), title(), YQMB_OK | YQMB_ICONINFORMATION);
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForRead);
  YqDbLayoutManager* layouts = yqdbHostApplicationServices()->layoutManager();
  if (block && block->isLayout() && layouts) layouts->setCurrentLayoutId(block->getLayoutId());
}

// Writes each hit's number into the hit itself, so placeMarks must run after this to label the
// marks. Rows are inserted in hit order, and dropOccurrenceOf relies on that.
void CFindEntDlg::listHits() {
  CYqUiListCtrl* list = listCtrl(kList);
  list->DeleteAllItems();
  for (size_t i = 0; i < m_record.hits.size(); ++i) {
    FindEntHit& hit = m_record.hits[i];
    hit.m_strNumber = number(i + 1);
    const int row = list->InsertItem(list->GetItemCount(), hit.m_strNumber);
    list->SetItemText(row, 1, hit.m_strLayout);
    list->SetItemText(row, 2, hit.m_strPosition);
  }
}

// A mark that fails to be placed is skipped, so m_marks can hold fewer marks than there are hits.
// The erase follower is attached to the current database once, as soon as at least one mark
// exists.
void CFindEntDlg::placeMarks() {
  MarkLook look;
  look.showLabel = IsDlgButtonChecked(kShowNumbers) != 0;
  look.showPin = IsDlgButtonChecked(kShowPins) != 0;
  for (const FindEntHit& hit : m_record.hits) {
    look.label = hit.m_strNumber;
    const YqDbObjectId mark = placeStatisticsMark(hit.firstEntity(), hit.upperLeft(), look);
    if (mark.isValid()) m_marks.add(mark);
  }
  if (!m_marks.empty() && !m_markedDb && curDatabase()) {
    m_markedDb = curDatabase();
    m_markedDb->addReactor(&eraseFollower());
  }
  yqedUpdateDisplay();
}

void CFindEntDlg::step(int row, bool zoom) {
  // Out-of-range rows are ignored. setStatus gets row + 1, so row 0 of five hits passes (5, 1).
  if (m_record.hits.empty() || row < 0 || row >= static_cast<int>(m_record.hits.size())) return;
  m_current = row;
  const auto count = static_cast<long long>(m_record.hits.size());
  setStatus(count, row + 1);
  CYqUiListCtrl* list = listCtrl(kList);
  list->SetCurrentRow(row);
  list->EnsureVisible(row);
  if (zoom) zoomToOccurrence(m_record.hits[static_cast<size_t>(row)], IsDlgButtonChecked(kEnlarge) != 0);
}

// Only the first occurrence holding the erased entity goes, and its list row has the same index.
// The current index is clamped: with three hits and the third current, dropping one makes the
// second current. Dropping the only hit leaves -1 and a status of (0, 0).
void CFindEntDlg::dropOccurrenceOf(YqDbObjectId id) {
  if (!m_found) return;
  for (size_t i = 0; i < m_record.hits.size(); ++i) {
    if (!m_record.hits[i].m_setEntities.count(id)) continue;
    m_record.hits.erase(m_record.hits.begin() + static_cast<long>(i));
    m_record.countText = number(m_record.hits.size());
    listCtrl(kList)->DeleteItem(static_cast<int>(i));
    if (m_current >= static_cast<int>(m_record.hits.size())) m_current = static_cast<int>(m_record.hits.size()) - 1;
    setStatus(static_cast<long long>(m_record.hits.size()), m_current + 1);
    return;
  }
}

// Names are compared case-insensitively against the current drawing's records. If samples were
// picked since the last search, a clash is refused. Otherwise the user may overwrite: the old
// record is removed and a copy is appended under the checked name.
void CFindEntDlg::store() {
  YqString name;
  if (!checkName(name)) return;
  std::vector<FindEntRecord>& records = m_history.ofCurrent();
  auto same = std::find_if(records.begin(), records.end(),
                           [&name](const FindEntRecord& r) { return yq::equalsNoCase(r.name, name); });
  if (same != records.end()) {
    if (m_newSamples) {
      YqUiMessageBox(findResText(YqFindText::StatsNameTaken), u"", YQMB_OK);
      return;
    }
    const int answer =
        YqUiMessageBox(findResText(YqFindText::OverwriteStatsQuestion), u"", YQMB_YESNO | YQMB_ICONQUESTION);
    if (answer != YQID_YES) return;
    records.erase(same);
  }
  if (!m_found) return;
  FindEntRecord copy = m_record;
  copy.name = name;
  records.push_back(std::move(copy));
  m_history.changed();
}
