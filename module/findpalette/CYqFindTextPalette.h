#pragma once
// CYqFindTextPalette: the dockable text find palette, holding one
// CFindTextPDlg laid out inside it. At most one exists (instance(), null
// until made); the palette set manager owns it.
//
// It also remembers, per document, the Find text it showed when the
// document went to the background (the preset text), which the Find
// command searches again when the palette comes back.
//
// Threads: main thread only.
#include <map>
#include <memory>

#include "CYqRxPaletteSet.h"

class CFindTextPDlg;
class YqApDocument;

class CYqFindTextPalette : public CYqRxPaletteSet {
 public:
  CYqFindTextPalette();
  ~CYqFindTextPalette() override;

  // The palette, or null when none exists.
  static CYqFindTextPalette* instance();
  // Makes the palette and appends it to the palette set manager under its
  // title; null when the manager does not take it.
  static CYqFindTextPalette* create();

  // The dialog (null until the window is made).
  CFindTextPDlg* dialog() const { return m_dialog.get(); }
  // Made off screen when the palette has not been shown yet.
  CFindTextPDlg* ensureDialog();

  void setOtherCommandLock(bool lock);
  bool otherCommandLock() const { return m_otherLock; }

  // doc's preset text (made empty the first time).
  YqString& presetText(const YqApDocument* doc) { return m_presets[doc]; }
  void forgetDocument(const YqApDocument* doc) { m_presets.erase(doc); }

  // Shows it (and brings it forward) or hides it in the frame.
  void showInFrame();
  void hideInFrame();

  void OnCreate() override;
  void OnSize(int width, int height) override;
  void OnHide() override;
  void OnClosing() override;
  void OnHostMessage(unsigned message) override;

  static constexpr const char16_t* kToolId = u"{952AE852-217E-463D-ADA1-30E6EBBDF77A}";

 private:
  std::unique_ptr<CFindTextPDlg> m_dialog;
  bool m_otherLock = false;
  YqUiRect m_lastChild;
  std::map<const YqApDocument*, YqString> m_presets;
};
