#pragma once
// One open drawing in the editor: its database plus the editor state that
// belongs to it (pickfirst set, selection-filter reactors, view).
//
// Threads: main thread only. Another thread may read the document's database
// only under its read lock (YqDbDatabase.h).
#include <memory>
#include <vector>

#include "YqDbObjectId.h"
#include "YqGePoint3d.h"
#include "YqGeUcs.h"
#include "YqRxObject.h"

class YqDbDatabase;
class YqEdSSGetFilter;

// The part of the drawing shown in the view: a centre and a height in the
// current space's coordinates, and the view's width/height ratio.
struct YqEdView {
  YqGePoint3d center;
  double height = 1.0;
  double aspect = 4.0 / 3.0;
};

class YqApDocument : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqApDocument)
 public:
  YqApDocument(std::unique_ptr<YqDbDatabase> db, YqString fileName);
  ~YqApDocument() override;

  YqDbDatabase* database() const { return m_db.get(); }
  const YqString& fileName() const { return m_fileName; }
  // The host names the document after the file it was saved as (SAVEAS):
  // later saves write there, as the drawing list shows.
  void setFileName(YqString fileName) { m_fileName = std::move(fileName); }
  // The file name without folder, as a window title shows it.
  YqString docTitle() const;

  // Pickfirst set: entities selected before a command (and grips).
  const std::vector<YqDbObjectId>& pickfirst() const { return m_pickfirst; }
  void setPickfirst(std::vector<YqDbObjectId> ids) { m_pickfirst = std::move(ids); }

  // Selection-filter input-context reactors (not owned).
  const std::vector<YqEdSSGetFilter*>& ssgetFilters() const { return m_ssgetFilters; }
  bool addSSGetFilter(YqEdSSGetFilter* filter);
  bool removeSSGetFilter(YqEdSSGetFilter* filter);

  // The viewport number CVPORT answers while the user works in model space
  // through a viewport of a paper layout.
  int activeViewport() const { return m_activeViewport; }
  void setActiveViewport(int number) { m_activeViewport = number; }

  YqEdView& view() { return m_view; }
  const YqEdView& view() const { return m_view; }
  // The views before the last zooms (ZOOM Previous), at most kViewHistory,
  // newest last.
  static constexpr size_t kViewHistory = 10;
  void pushPreviousView(const YqEdView& v);
  bool popPreviousView(YqEdView& v);

  // The UCSs this drawing had before its current one, the newest last (the
  // UCS command's Previous option; at most 10 are kept).
  std::vector<YqGeUcsFrame>& previousUcs() { return m_previousUcs; }

  // Releases the database (used by the manager when the document closes).
  std::unique_ptr<YqDbDatabase> takeDatabase();

 private:
  std::unique_ptr<YqDbDatabase> m_db;
  YqString m_fileName;
  std::vector<YqDbObjectId> m_pickfirst;
  std::vector<YqEdView> m_previousViews;
  std::vector<YqEdSSGetFilter*> m_ssgetFilters;
  YqEdView m_view;
  std::vector<YqGeUcsFrame> m_previousUcs;
  int m_activeViewport = 2;
};

// The current document (null when none is open).
YqApDocument* curDoc();
// The current document's database (null when none is open).
YqDbDatabase* curDatabase();
