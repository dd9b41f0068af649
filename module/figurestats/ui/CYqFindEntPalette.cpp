/*
 * Creates and hosts the single statistics palette and its panel. A file-level pointer, set by
 * create() and cleared by the destructor, backs instance(). The panel is built in OnCreate only
 * when the window exists and the history has been handed over, and setHistory calls OnCreate again
 * if the window came first. OnSize stretches the panel over the client area and lets it lay out
 * its list. Reset, closing and the escape message reset the panel, and the last two may also
 * cancel a running command.
 */
#include "CYqFindEntPalette.h"

#include "CFindEntDlg.h"
#include "YqEdCommandLine.h"
#include "YqFindRes.h"

namespace {
CYqFindEntPalette* g_palette = nullptr;
}  // namespace

CYqFindEntPalette::CYqFindEntPalette() : CYqRxPaletteSet(kToolId) {
  SetMinSize(YvUiGetCtrlDPISize(350), CFindEntDlg::minimumHeight());
}

CYqFindEntPalette::~CYqFindEntPalette() {
  m_panel.reset();
  if (g_palette == this) g_palette = nullptr;
}

CYqFindEntPalette* CYqFindEntPalette::instance() { return g_palette; }

CYqFindEntPalette* CYqFindEntPalette::create() {
  CYqRxPaletteSet* set =
      CYqRxPaletteSetManager::instance()->Append(new CYqFindEntPalette, findResText(YqFindText::FigureStatsTitle));
  g_palette = static_cast<CYqFindEntPalette*>(set);
  return g_palette;
}

void CYqFindEntPalette::setHistory(FindEntHistory& history) {
  m_history = &history;
  if (m_windowMade) OnCreate();
}

void CYqFindEntPalette::OnCreate() {
  m_windowMade = true;
  if (m_panel || !m_history) return;
  m_panel = std::make_unique<CFindEntDlg>(GetFindResHandle(), *m_history);
  // If the panel's window cannot be created, the panel is dropped. panel() then stays null, and a
  // later OnCreate can try again.
  if (!m_panel->Create(this)) {
    m_panel.reset();
    return;
  }
  const YqUiRect client = GetClientRect();
  OnSize(client.width(), client.height());
}

void CYqFindEntPalette::OnSize(int width, int height) {
  if (!m_panel || width <= 0 || height <= 0) return;
  m_panel->MoveWindow({0, 0, width, height});
  m_panel->layoutControls(height);
}

void CYqFindEntPalette::OnReset() {
  if (m_panel) m_panel->resetPanel();
}

void CYqFindEntPalette::OnClosing() {
  if (m_panel) m_panel->resetPanel();
  // A pick of the panel may be running; with no command running there is
  // nothing to cancel, and a queued cancel would wait for the next command.
  if (!YqEdCommandLine::instance().isQuiescent()) yqedMenuMacro(u"^C");
}

void CYqFindEntPalette::OnHostMessage(unsigned message) {
  if (message != YQ_PALETTE_ESCAPE || !m_panel) return;
  m_panel->resetPanel();
  yqedMenuMacro(u"^C");
}
