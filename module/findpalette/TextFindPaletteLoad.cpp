#include "TextFindPaletteLoad.h"

#include "CPtKzSystem.h"
#include "CYqFindTextPalette.h"
#include "FindPaletteReactor.h"
#include "FindResultManager.h"
#include "FindpDocReactor.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqEdDisplay.h"
#include "YqEditor.h"
#include "YqFindPalettes.h"
#include "YqFindRes.h"

namespace {
// Attached while non-null: a reload attaches them again.
FindPaletteReactor* g_editorReactor = nullptr;
FindpDocReactor* g_docReactor = nullptr;

FindPaletteReactor& editorReactor() {
  static FindPaletteReactor reactor;
  return reactor;
}
FindpDocReactor& docReactor() {
  static FindpDocReactor reactor;
  return reactor;
}

}  // namespace

void createTextFindPalette() {
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  dockPaletteAtLeft(palette ? palette : CYqFindTextPalette::create());
}

void releaseTextFindPalette() { releasePalette(CYqFindTextPalette::instance()); }

void attachTextFindReactors() {
  if (!g_editorReactor && YqEditor::instance()) {
    g_editorReactor = &editorReactor();
    YqEditor::instance()->addReactor(g_editorReactor);
  }
  if (!g_docReactor && yqDocManagerPtr()) {
    g_docReactor = &docReactor();
    yqDocManagerPtr()->addReactor(g_docReactor);
    g_docReactor->documentActivated(curDoc());
    if (CPtKzSystem* viewer = CPtKzSystem::instance(); viewer && viewer->hasExtensionPageService())
      viewer->addExtensionPageReactor(g_docReactor);
  }
}

void listenToTextIndexers() {
  FindResultManager::IndexListener listener;
  listener.progress = [](const YqString&, size_t done, size_t total) {
    if (total == 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    if (yqedSetStatusBarProgressMeterPos(percent) == RTNORM) return;
    yqedSetStatusBarProgressMeter(findResText(70116, u"正在建立文字索引"), 0, 100);
    yqedSetStatusBarProgressMeterPos(percent);
  };
  listener.finished = [](const YqString&, const FindResultIndexer::Result&) { yqedRestoreStatusBar(); };
  FindResultManager::instance().setIndexListener(std::move(listener));
}

void detachTextFindReactors() {
  if (FindResultManager* store = FindResultManager::existingInstance()) store->setIndexListener({});
  if (g_editorReactor && YqEditor::instance()) YqEditor::instance()->removeReactor(g_editorReactor);
  g_editorReactor = nullptr;
  if (g_docReactor) {
    if (yqDocManagerPtr()) yqDocManagerPtr()->removeReactor(g_docReactor);
    if (CPtKzSystem* viewer = CPtKzSystem::instance(); viewer && viewer->hasExtensionPageService())
      viewer->removeExtensionPageReactor(g_docReactor);
  }
  g_docReactor = nullptr;
}
