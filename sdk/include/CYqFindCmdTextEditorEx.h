#pragma once
// CYqFindCmdTextEditorEx: the in-place text editor as the search windows hold
// it. It adds no data; copying copies the base's state.
#include "CYqFindCmdTextEditor.h"

class CYqFindCmdTextEditorEx : public CYqFindCmdTextEditor {
 public:
  CYqFindCmdTextEditorEx();
  CYqFindCmdTextEditorEx(const CYqFindCmdTextEditorEx& other);
  CYqFindCmdTextEditorEx& operator=(const CYqFindCmdTextEditorEx& other);
  ~CYqFindCmdTextEditorEx();

  using CYqFindCmdTextEditor::closeEditor;
  using CYqFindCmdTextEditor::invoke;
};
