/*
 * Creates and hosts the single results palette, built in the same two steps as the statistics
 * palette: its panel appears once both the window and the history exist. The file also owns two
 * reactors, created once as statics and attached or detached together. Starting FINDENTRESULT
 * refreshes the panel, and a destroyed document hides the palette. A reset of the palette
 * refreshes the panel as well.
 */
#include "CYqFindEntResultPalette.h"

#include "CFinEntResultDlg.h"
#include "YqApDocManagerReactor.h"
#include "YqEditorReactor.h"
#include "YqFindPalettes.h"
#include "YqFindRes.h"

namespace {
CYqFindEntResultPalette* g_palette = nullptr;

CFinEntResultDlg* panel() { return g_palette ? g_palette->panel() : nullptr; }

class FindEntResultPaletteReactor : public YqEditorReactor {
 public:
  void commandWillStart(const YqString& cmdName) override {
    // The name comparison is exact, so only the upper-case spelling triggers the refresh.
    if (cmdName == u"FINDENTRESULT" && panel()) panel()->refresh();
  }
};

class FindEntResultDocReactor : public YqApDocManagerReactor {
 public:
  void documentDestroyed(const YqString&) override {
    if (g_palette && panel()) g_palette->Show(false);
  }
};

}  // namespace

CYqFindEntResultPalette::CYqFindEntResultPalette() : CYqRxPaletteSet(kToolId) {
  SetMinSize(YvUiGetCtrlDPISize(300), YvUiGetCtrlDPISize(300));
}

CYqFindEntResultPalette::~CYqFindEntResultPalette() {
  m_panel.reset();
  if (g_palette == this) g_palette = nullptr;
}

CYqFindEntResultPalette* CYqFindEntResultPalette::instance() { return g_palette; }

CYqFindEntResultPalette* CYqFindEntResultPalette::create() {
  CYqRxPaletteSet* set =
      CYqRxPaletteSetManager::instance()->Append(new CYqFindEntResultPalette, findResText(YqFindText::FindResultsTitle));
  g_palette = static_cast<CYqFindEntResultPalette*>(set);
  return g_palette;
}

void CYqFindEntResultPalette::setHistory(FindEntHistory& history) {
  m_history = &history;
  if (m_windowMade) OnCreate();
}

void CYqFindEntResultPalette::OnCreate() {
  m_windowMade = true;
  if (m_panel || !m_history) return;
  m_panel = std::make_unique<CFinEntResultDlg>(GetFindResHandle(), *m_history);
  if (!m_panel->Create(this)) {
    m_panel.reset();
    return;
  }
  const YqUiRect client = GetClientRect();
  OnSize(client.width(), client.height());
}

void CYqFindEntResultPalette::OnSize(int width, int height) {
  if (m_panel && width > 0 && height > 0) m_panel->MoveWindow({0, 0, width, height});
}

void CYqFindEntResultPalette::OnReset() {
  if (m_panel) m_panel->refresh();
}

void createFindEntResultPalette(FindEntHistory& history) {
  CYqFindEntResultPalette* palette = CYqFindEntResultPalette::instance();
  // Only a palette made here is handed the history; an existing palette keeps its own. The result,
  // which may be null, still goes to dockPaletteAtLeft.
  if (!palette && (palette = CYqFindEntResultPalette::create())) palette->setHistory(history);
  dockPaletteAtLeft(palette);
}

void releaseFindEntResultPalette() { releasePalette(CYqFindEntResultPalette::instance()); }

namespace {
PaletteReactors& reactors() {
  static FindEntResultPaletteReactor editor;
  static FindEntResultDocReactor documents;
  static PaletteReactors both(editor, documents);
  return both;
}
}  // namespace

void attachFindEntResultReactors() { reactors().attach(); }

void detachFindEntResultReactors() { reactors().detach(); }
