#pragma once
// "-FIND": the text search at the command line, for scripts and batch
// work. Asks for the text, the scope (Drawing, Space — the current space or
// layout, Window with two corners, Polygon with its points, Selected — the
// pickfirst set or objects selected now) and the switches MatchCase and
// WholeText; indexes the drawing when its table does not exist yet (and
// keeps the table current from then on), runs the store query the palette
// runs for that scope, drops hidden hits, and prints every hit (number,
// space, kind name, text with line breaks as blanks — of a long text the 200
// characters around that hit's occurrence) and the count.
#include "RxCommand.h"

class CFindTextBatchCmd : public RxCommand {
 public:
  YqString name() const override { return u"-FIND"; }
  int execute() override;
};
