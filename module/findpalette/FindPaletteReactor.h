#pragma once
// FindPaletteReactor: keeps the text find palette in step with the host's
// commands. Drawing commands lock the palette's search controls while they
// run; save, close and export commands take the marks away first; the view
// and edit mode commands switch the Replace row; a layout switch drops the
// highlight; FINDSELECT and FINDONESEL hand their picks to the palette when
// they end. Does nothing while no palette exists.
//
// Threads: main thread only.
#include "YqEditorReactor.h"

class FindPaletteReactor : public YqEditorReactor {
 public:
  void commandWillStart(const YqString& cmdName) override;
  void commandEnded(const YqString& cmdName) override;
  void commandCancelled(const YqString& cmdName) override;
  void commandFailed(const YqString& cmdName) override;

  // The drawing commands that lock the palette (any case).
  static bool isOtherCommand(YqStringView name);
};
