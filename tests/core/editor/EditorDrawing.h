#pragma once
// A drawing for the editor tests: the tests' builder (YqTestDrawing.h) with
// its entities known by short labels, plus viewports, and open(), which
// makes it the current document; the editor then owns the database.
#include <string>

#include "YqTestDrawing.h"

class YqApDocument;

class EditorDrawing : public yqtest::YqTestDrawing {
 public:
  // A model-space viewport numbered number on the paper-space block.
  YqDbObjectId addViewport(const std::string& label, YqDbObjectId paperBlock, int number);

  // Makes the drawing an open document named fileName and the current one.
  // REQUIRES: not opened before.
  YqApDocument* open(const YqString& fileName = u"/drawings/editor test.dxf");
};
