/*
 * Keeps one find palette reachable through a file-wide pointer and owns its dialog, which is made
 * when the window is created, sized to the client area on each resize, and told when the palette
 * is hidden, closed or escaped. The command lock may be set before the dialog exists: it is kept
 * on the palette and copied in when the dialog is made. Hiding and escape also send the ^C macro.
 */
#include "CYqFindTextPalette.h"

#include "CFindTextPDlg.h"
#include "FindResultManager.h"
#include "YqEdCommandLine.h"
#include "YqFindRes.h"

namespace {
// Set by create(), and cleared only by the palette it points to when that palette is destroyed.
CYqFindTextPalette* g_palette = nullptr;
constexpr int kMinWidth = 370, kMinHeight = 320;
}  // namespace

CYqFindTextPalette::CYqFindTextPalette() : CYqRxPaletteSet(kToolId) {
  SetMinSize(YvUiGetCtrlDPISize(kMinWidth), YvUiGetCtrlDPISize(kMinHeight));
  SetFloatingRect({YvUiGetCtrlDPISize(50), YvUiGetCtrlDPISize(50), YvUiGetCtrlDPISize(400),
                   YvUiGetCtrlDPISize(600)});
}

CYqFindTextPalette::~CYqFindTextPalette() {
  if (m_dialog) m_dialog->DestroyWindow();
  m_dialog.reset();
  if (g_palette == this) g_palette = nullptr;
}

CYqFindTextPalette* CYqFindTextPalette::instance() { return g_palette; }

CYqFindTextPalette* CYqFindTextPalette::create() {
  auto* palette = new CYqFindTextPalette;
  CYqRxPaletteSet* set = CYqRxPaletteSetManager::instance()->Append(palette, findResText(YqFindText::TextFindTitle));
  // A null set from Append leaves instance() null.
  g_palette = static_cast<CYqFindTextPalette*>(set);
  return g_palette;
}

CFindTextPDlg* CYqFindTextPalette::ensureDialog() {
  if (!m_dialog) {
    // Showing and then hiding at once makes the window, and with it the dialog, without leaving it
    // on screen; if creation fails, null still comes back.
    Show(true);
    Show(false);
  }
  return m_dialog.get();
}

void CYqFindTextPalette::setOtherCommandLock(bool lock) {
  m_otherLock = lock;
  if (m_dialog) m_dialog->setOtherCommandLock(lock);
}

void CYqFindTextPalette::showInFrame() { Show(true); }

void CYqFindTextPalette::hideInFrame() { Show(false); }

void CYqFindTextPalette::OnCreate() {
  if (m_dialog) return;
  m_dialog = std::make_unique<CFindTextPDlg>(GetFindResHandle());
  m_dialog->setOtherCommandLock(m_otherLock);
  if (!m_dialog->Create(this)) {
    m_dialog.reset();
    return;
  }
  const YqUiRect client = GetClientRect();
  OnSize(client.width(), client.height());
}

void CYqFindTextPalette::OnSize(int width, int height) {
  if (!m_dialog) return;
  const YqUiRect child{2, 5, width - 2, height - 5};
  // A rect equal to the last one, or one with no width or height, is not laid out again: a palette
  // 4 wide gives 4-2-2 = 0.
  if (child == m_lastChild || child.width() <= 0 || child.height() <= 0) return;
  m_lastChild = child;
  m_dialog->MoveWindow(child);
  m_dialog->layoutControls(child.width(), child.height());
}

void CYqFindTextPalette::OnHide() {
  Show(false);
  if (m_dialog) m_dialog->onPaletteHidden();
  yqedMenuMacro(u"^C");
}

void CYqFindTextPalette::OnClosing() {
  if (m_dialog) {
    m_dialog->clearMarks(true, true);
    m_dialog->clearHighlight();
  }
  // The store's file goes with the palette: closing it again is cheap and
  // leaves no text of the drawing on disk.
  if (FindResultManager* store = FindResultManager::existingInstance()) store->reset();
}

void CYqFindTextPalette::OnHostMessage(unsigned message) {
  if (message != YQ_PALETTE_ESCAPE || !m_dialog) return;
  m_dialog->clearMarks(true, true);
  yqedMenuMacro(u"^C");
}
