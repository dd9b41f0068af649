/*
 * Docks palette sets at the left and hands them to the frame service, and later takes them back.
 * It also adds and removes each palette's editor, document and optional extension-page reactors.
 * Each on-flag records whether its reactor is attached, so attach may run again to pick up a
 * service that appeared later, and detach removes only what was added.
 */
#include "YqFindPalettes.h"

#include "CPtKzSystem.h"
#include "CPtSystem.h"
#include "CYqRxPaletteSet.h"
#include "YqApDocManager.h"
#include "YqEditor.h"

void dockPaletteAtLeft(CYqRxPaletteSet* palette) {
  if (!palette) return;
  const YqUiRect left = CYqRxPaletteSetManager::instance()->getLeftSuggestRect();
  palette->SetTitleBarLocation(0);
  palette->DockControlBar(YQ_DOCKBAR_LEFT, &left);
  // The frame service is optional; the palette stays docked even without it.
  if (CPtSystem* system = CPtSystem::instance()) system->framePaletteSet(palette, true);
}

void releasePalette(CYqRxPaletteSet* palette) {
  if (!palette) return;
  // The frame lets go of the palette before the manager removes it.
  if (CPtSystem* system = CPtSystem::instance()) system->framePaletteSet(palette, false);
  CYqRxPaletteSetManager::instance()->Remove(palette);
}

void PaletteReactors::attach() {
  if (!m_editorOn && YqEditor::instance()) {
    YqEditor::instance()->addReactor(&m_editor);
    m_editorOn = true;
  }
  if (!m_documentsOn && yqDocManagerPtr()) {
    yqDocManagerPtr()->addReactor(&m_documents);
    m_documentsOn = true;
  }
  CPtKzSystem* viewer = CPtKzSystem::instance();
  // The page reactor is tried only when one was given and the viewer offers the service. Its flag
  // takes the add's result, so a refused add is tried again at the next attach.
  if (m_page && !m_pageOn && viewer && viewer->hasExtensionPageService())
    m_pageOn = viewer->addExtensionPageReactor(m_page);
}

void PaletteReactors::detach() {
  if (m_editorOn && YqEditor::instance()) YqEditor::instance()->removeReactor(&m_editor);
  // The flag clears even when the editor has gone, so a later attach adds the reactor afresh.
  m_editorOn = false;
  if (m_documentsOn && yqDocManagerPtr()) yqDocManagerPtr()->removeReactor(&m_documents);
  m_documentsOn = false;
  CPtKzSystem* viewer = CPtKzSystem::instance();
  if (m_pageOn && viewer && viewer->hasExtensionPageService()) viewer->removeExtensionPageReactor(m_page);
  m_pageOn = false;
}
