#pragma once
// The in-place text editor as its frame drawable sees it, and how a module
// supplies that drawable.
//
// While the editor shows a hit (invoke with bShow, then an occurrence
// selected to be shown), it shows a frame over the text: background,
// frame and the selected occurrence's highlight, drawn by a transient
// drawable (yqedAddTransient) that the module makes through the factory it
// registers (yqutSetTextFrameFactory) and the editor owns until it closes
// or selects nothing. Without a factory the editor shows no frame.
//
// Coordinates: the columns and the highlight rectangles are given as if
// the edited text were unrotated (its direction along world X, its normal
// along world Z) about its location; the drawable turns them into place.
//
// Threads: main thread only.
#include <vector>

#include "YqGiDrawable.h"
#include "YqGePoint3d.h"

class YqDbMText;
class YqGiViewportDraw;

class TextEditorInternal {
 public:
  struct Column {
    YqGePoint3d corner;  // upper left
    double width = 0.0;
    double height = 0.0;
  };

  virtual ~TextEditorInternal();
  // The text being edited, as a multiline text where it is drawn (null when
  // none is).
  virtual const YqDbMText* editedText() const = 0;
  // Its columns as laid out for the viewport drawn (one for a text without
  // columns).
  virtual std::vector<Column> columns(YqGiViewportDraw* vd) const = 0;
};

// The drawable a module makes for the editor: the editor hands it the
// highlight rectangles, four doubles each (x, y of the upper left corner,
// width, height).
class YqTextFrameDrawable : public YqGiDrawable {
 public:
  virtual void setHighlights(std::vector<double> xywh) = 0;
};

using YqTextFrameFactory = YqTextFrameDrawable* (*)(TextEditorInternal* editor);
// Registers the factory (null removes it). Frames already made live on
// with their editors.
void yqutSetTextFrameFactory(YqTextFrameFactory factory);
