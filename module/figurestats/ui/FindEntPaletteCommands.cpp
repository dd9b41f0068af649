// The statistics commands: the statistics palette, and its results palette.
#include "CFindEntCmd.h"
#include "CFindEntDlg.h"
#include "CYqFindEntPalette.h"
#include "CYqFindEntResultPalette.h"
#include "CFindEntResultCmd.h"

int CFindEntCmd::execute() {
  CYqFindEntPalette* palette = CYqFindEntPalette::instance();
  if (!palette) palette = CYqFindEntPalette::create();
  if (!palette) return kError;
  palette->Show(true);
  if (CFindEntDlg* panel = palette->panel()) panel->startSamplePick();
  return kNormal;
}

int CFindEntResultCmd::execute() {
  CYqFindEntResultPalette* palette = CYqFindEntResultPalette::instance();
  if (!palette) palette = CYqFindEntResultPalette::create();
  if (!palette) return kNormal;
  palette->Show(true);
  return kNormal;
}
