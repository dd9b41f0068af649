/*
 * Each question opens its modal dialog and returns that dialog's result. The external-reference
 * notice is skipped while the shared flag is set, and its check box writes through the reference
 * into the owner's bool.
 */
#include "FindReplaceQuestions.h"

#include "CFindAllreplaceDlg.h"
#include "CFindExtReplaceDlg.h"
#include "CYqMessageDlg.h"
#include "YqFindRes.h"

int FindReplaceQuestions::lockedLayer() { return CFindExtReplaceDlg(true).DoModal(); }

int FindReplaceQuestions::block(YqStringView blockName) { return CFindAllreplaceDlg(blockName).DoModal(); }

void FindReplaceQuestions::externalReference(YqStringView) {
  if (m_ignoreXref) return;
  CYqSelectMessageboxDlg notice(500, findResText(YqFindText::XrefReplaceTitle),
                                findResText(YqFindText::XrefReplaceUnsupported),
                                findResText(YqFindText::AlwaysIgnoreXrefs), findResText(YqFindText::Ok));
  notice.SetCheck(m_ignoreXref);
  // m_ignoreXref is a reference, so the owner's flag changes as soon as the box changes, while the
  // notice is still open.
  notice.SetCheckChanged([this](bool checked) { m_ignoreXref = checked; });
  notice.DoModal();
}
