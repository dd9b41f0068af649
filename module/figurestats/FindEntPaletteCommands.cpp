// The statistics commands: the statistics palette, and its results palette.
#include "CFindEntCmd.h"
#include "CFindEntDlg.h"
#include "CYqFindEntPalette.h"
#include "CFindEntResultCmd.h"
#include "YqFindCommandNotice.h"

// Reuses the open palette or creates one and fails with kError when neither works. It then shows
// the palette and starts picking samples on its panel when it has one.
int CFindEntCmd::execute() {
  CYqFindEntPalette* palette = CYqFindEntPalette::instance();
  if (!palette) palette = CYqFindEntPalette::create();
  if (!palette) return kError;
  palette->Show(true);
  if (CFindEntDlg* panel = palette->panel()) panel->startSamplePick();
  return kNormal;
}

int CFindEntResultCmd::execute() {
  return reportCommandUnavailable(u"FINDENTRESULT", 70043, u"统计结果选项板");
}
