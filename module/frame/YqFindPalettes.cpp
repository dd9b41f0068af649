/*
 * Docks a palette at the left in the manager's suggested rect and hands it to the frame; release
 * does the reverse, frame first and then the manager. A null palette is ignored by both.
 */
#include "YqFindPalettes.h"

#include "CPtSystem.h"
#include "CYqRxPaletteSet.h"

void dockPaletteAtLeft(CYqRxPaletteSet* palette) {
  if (!palette) return;
  const YqUiRect left = CYqRxPaletteSetManager::instance()->getLeftSuggestRect();
  palette->SetTitleBarLocation(0);
  palette->DockControlBar(YQ_DOCKBAR_LEFT, &left);
  if (CPtSystem* system = CPtSystem::instance()) system->framePaletteSet(palette, true);
}

void releasePalette(CYqRxPaletteSet* palette) {
  if (!palette) return;
  if (CPtSystem* system = CPtSystem::instance()) system->framePaletteSet(palette, false);
  CYqRxPaletteSetManager::instance()->Remove(palette);
}
