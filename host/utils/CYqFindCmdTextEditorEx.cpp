/*
 * Gives CYqFindCmdTextEditorEx the base editor's default construction, copying, assignment and
 * destruction, each forwarding unchanged to CYqFindCmdTextEditor.
 */
#include "CYqFindCmdTextEditorEx.h"

CYqFindCmdTextEditorEx::CYqFindCmdTextEditorEx() = default;

CYqFindCmdTextEditorEx::CYqFindCmdTextEditorEx(const CYqFindCmdTextEditorEx& other)
    : CYqFindCmdTextEditor(other) {}

CYqFindCmdTextEditorEx& CYqFindCmdTextEditorEx::operator=(const CYqFindCmdTextEditorEx& other) {
  CYqFindCmdTextEditor::operator=(other);
  return *this;
}

CYqFindCmdTextEditorEx::~CYqFindCmdTextEditorEx() = default;
