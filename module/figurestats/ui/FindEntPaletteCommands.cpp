// The statistics commands: the statistics palette, and its results palette.
#include "CFindEntCmd.h"
#include "CFindEntDlg.h"
#include "CYqFindEntPalette.h"
#include "CYqFindEntResultPalette.h"
#include "CFindEntResultCmd.h"
#include "YqFindContext.h"

CFindEntCmd::CFindEntCmd(YqFindContext& context) : m_history(context.findEntHistory()) {}

// The palette is made and handed the history on the first run only, and a refused palette gives
// kError. The sample pick starts only when the panel exists.
int CFindEntCmd::execute() {
  CYqFindEntPalette* palette = CYqFindEntPalette::instance();
  if (!palette && (palette = CYqFindEntPalette::create())) palette->setHistory(m_history);
  if (!palette) return kError;
  palette->Show(true);
  if (CFindEntDlg* panel = palette->panel()) panel->startSamplePick();
  return kNormal;
}

CFindEntResultCmd::CFindEntResultCmd(YqFindContext& context) : m_history(context.findEntHistory()) {}

// Unlike the statistics command, this one returns kNormal even when the manager refuses the
// palette.
int CFindEntResultCmd::execute() {
  CYqFindEntResultPalette* palette = CYqFindEntResultPalette::instance();
  if (!palette && (palette = CYqFindEntResultPalette::create())) palette->setHistory(m_history);
  if (!palette) return kNormal;
  palette->Show(true);
  return kNormal;
}
