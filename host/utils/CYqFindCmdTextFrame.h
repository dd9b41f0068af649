#pragma once
// The frame the in-place text editor shows while it shows a hit: the
// edited text as a multiline text, its columns and the selected
// occurrence's highlight rectangles, drawn by the module's frame drawable
// (TextEditorInternal.h) as a transient drawable over the drawing.
//
// Threads: main thread only.
#include <memory>
#include <vector>

#include "TextEditorInternal.h"

class CYqFindCmdTextEditor;
class YqDbMText;

class CYqFindCmdTextFrame : public TextEditorInternal {
 public:
  // Null when no module registered a frame drawable.
  static std::unique_ptr<CYqFindCmdTextFrame> make();
  ~CYqFindCmdTextFrame() override;  // the drawable leaves the view

  // Shows the selection of editor over text (the edited text as drawn);
  // false when it cannot be laid out.
  bool show(const CYqFindCmdTextEditor& editor, std::unique_ptr<YqDbMText> text);

  const YqDbMText* editedText() const override { return m_text.get(); }
  std::vector<Column> columns(YqGiViewportDraw*) const override { return m_columns; }
  const YqTextFrameDrawable* drawable() const { return m_drawable.get(); }

 private:
  std::unique_ptr<YqTextFrameDrawable> m_drawable;
  std::unique_ptr<YqDbMText> m_text;
  std::vector<Column> m_columns;
  bool m_shown = false;
};
