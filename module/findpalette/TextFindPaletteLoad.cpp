/*
 * Function-local statics hold the reactors, so attach and detach act on the same objects; the
 * document reactor is passed twice, the second time as the extension-page reactor.
 */
#include "TextFindPaletteLoad.h"

#include "CYqFindTextPalette.h"
#include "FindPaletteReactor.h"
#include "FindResultManager.h"
#include "FindpDocReactor.h"
#include "YqApDocument.h"
#include "YqEdDisplay.h"
#include "YqFindPalettes.h"
#include "YqFindRes.h"

namespace {
FindpDocReactor& documents() {
  static FindpDocReactor reactor;
  return reactor;
}
PaletteReactors& reactors() {
  static FindPaletteReactor editor;
  static PaletteReactors both(editor, documents(), &documents());
  return both;
}
}  // namespace

void createTextFindPalette() {
  CYqFindTextPalette* palette = CYqFindTextPalette::instance();
  // An existing palette is reused, and a null from create() is ignored by dockPaletteAtLeft.
  dockPaletteAtLeft(palette ? palette : CYqFindTextPalette::create());
}

void releaseTextFindPalette() { releasePalette(CYqFindTextPalette::instance()); }

void attachTextFindReactors() {
  reactors().attach();
  // The drawing current at load is followed as if it had just become current.
  documents().documentActivated(curDoc());
}

void listenToTextIndexers() {
  FindResultManager::IndexListener listener;
  listener.progress = [](const YqString&, size_t done, size_t total) {
    // A total of zero is skipped to avoid dividing by it; 37 done of 200 gives 18 percent.
    if (total == 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    // When the position cannot be set, the meter is started from 0 to 100 with its label and then
    // set again.
    if (yqedSetStatusBarProgressMeterPos(percent) == RTNORM) return;
    yqedSetStatusBarProgressMeter(findResText(YqFindText::IndexingProgress), 0, 100);
    yqedSetStatusBarProgressMeterPos(percent);
  };
  listener.finished = [](const YqString&, const FindResultIndexer::Result&) { yqedRestoreStatusBar(); };
  FindResultManager::instance().setIndexListener(std::move(listener));
}

void detachTextFindReactors() {
  // Only a store that already exists loses its listener, so unload never makes one.
  if (FindResultManager* store = FindResultManager::existingInstance()) store->setIndexListener({});
  reactors().detach();
}
