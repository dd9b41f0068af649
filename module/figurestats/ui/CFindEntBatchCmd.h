#pragma once
// "-FINDENT": Figure Statistics at the command line, for scripts and batch
// work. Asks for the sample figure (picks, or "#HANDLE" answers), the scope
// (Drawing, Space, Rectangle with two corners, Polygon with its points), the
// options as toggles, runs the figure search, prints every occurrence
// (number, layout, position) and the count, and can write the occurrence
// table to a CSV file.
#include "RxCommand.h"

class CFindEntBatchCmd : public RxCommand {
 public:
  YqString name() const override { return u"-FINDENT"; }
  int execute() override;
};
