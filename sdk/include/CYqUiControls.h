#pragma once
// The simple controls of the window kit: buttons (push buttons, check boxes,
// radio buttons), edit boxes, combo boxes, static texts and image boxes.
// A dialog makes them from its template and hands them out by id
// (CYqUiDialog::GetDlgItem); what the user does to them reaches the dialog
// as notifications (CYqUiDialog::OnNotify).
//
// Threads: the GUI (main) thread only.
#include "CYqUiWnd.h"

struct YqPreviewBitmap;

// Push button, check box or radio button. A caption's "&X" is its hot key
// (Alt+X); "&&" is a literal "&".
class CYqUiButton : public CYqUiWnd {
 public:
  using CYqUiWnd::CYqUiWnd;
  // 0 or 1; a push button is always 0.
  int GetCheck() const;
  // Sets the state without a notification.
  void SetCheck(int check);
  // Shows a bitmap of the dialog's resource library instead of the caption;
  // false when the library has none of that name.
  bool SetBitmap(const char* name);
};

class CYqUiEdit : public CYqUiWnd {
 public:
  using CYqUiWnd::CYqUiWnd;
  void SetReadOnly(bool readOnly);
  void SetLimitText(int maxChars);
};

// An editable combo box or a drop-down list. Each entry has a text and an
// item value; entries added as history have none (GetItemData gives -1).
class CYqUiComboBox : public CYqUiWnd {
 public:
  using CYqUiWnd::CYqUiWnd;
  int GetCount() const;
  // Index of the new entry (at the end).
  int AddString(YqStringView text);
  int InsertString(int index, YqStringView text);
  void DeleteString(int index);
  void ResetContent();
  YqString GetLBText(int index) const;
  void SetItemData(int index, int value);
  int GetItemData(int index) const;
  // The entry shown (-1 for none, or when the typed text is no entry's).
  int GetCurSel() const;
  // Shows entry index (-1 clears) without a notification.
  void SetCurSel(int index);
  // The first entry from start + 1 (all when start is -1) whose text is
  // text, without case; -1 for none.
  int FindStringExact(int start, YqStringView text) const;
  // Puts text first in the list (moving it there when it is listed), keeps
  // at most maxEntries, and shows it.
  void AddHistory(YqStringView text, int maxEntries = 20);
};

class CYqUiStatic : public CYqUiWnd {
 public:
  using CYqUiWnd::CYqUiWnd;
};

// Shows a bitmap, scaled into its rectangle keeping its proportions.
class CYqUiImageBox : public CYqUiWnd {
 public:
  using CYqUiWnd::CYqUiWnd;
  // A bitmap of the dialog's resource library; false when it has none of
  // that name.
  bool SetBitmap(const char* name);
  // A picture from a file (PNG, BMP, JPEG); false when it cannot be read.
  bool LoadFile(const std::string& path);
  // A picture made by the program (a preview), shown at its own size when
  // it fits, else scaled down keeping its proportions; false for an empty
  // bitmap or one whose pixels do not match its size.
  bool SetImage(const YqPreviewBitmap& bitmap);
  void Clear();
};
