#pragma once
// CYqUiDialog: a dialog of the window kit made from a template of a resource
// library (YqResourceLibrary.h): its controls carry the template's numeric
// ids, are found by id (GetDlgItem and the typed getters), and what the user
// does to them reaches OnNotify. Mouse presses and key presses on the
// dialog and its controls pass PreTranslateMessage first; one that returns
// true is swallowed. A dialog is modeless (Create, inside a palette or
// alone) or modal (DoModal).
//
// Modal dialogs answer to the user in the window and to the script in
// console mode: there DoModal reads the script's lines until the dialog
// ends; "~" lines drive its controls, "^C" cancels it, and any other line is
// a script error (the dialog ends as cancelled).
//
// CYqUiCmdDialog is the dialog of a command: it steps aside (hides) while
// the command asks for points or objects in the drawing, and remembers its
// place in the user's profile under its registry key name
// (SetRegistryKeyName, which any dialog has).
//
// Threads: the GUI (main) thread only.
#include <map>
#include <memory>

#include "CYqUiControls.h"
#include "CYqUiListCtrl.h"
#include "YqResource.h"

enum class YqUiNotify {
  kClicked,      // a button or check box was clicked
  kEditChange,   // the user changed an edit or combo box's text
  kSelChange,    // the user chose a combo entry
  kDblClick,     // a list cell was double-clicked (row, column)
  kItemClick,    // a list cell was clicked (row, column; row -1 outside rows)
  kItemChanged,  // the list's current row changed (row)
  kColumnClick,  // a list header was clicked (column)
  kKillFocus,    // the control lost the keyboard focus
};

struct YqUiNotification {
  int id = 0;
  YqUiNotify code = YqUiNotify::kClicked;
  int row = -1;
  int column = -1;
};

// What passes the dialog's pre-translation. Key codes: the virtual-key
// numbers (YQVK_ below, letters and digits as their upper-case ASCII).
struct YqUiMessage {
  enum Kind { kLeftButtonDown, kRightButtonDown, kMiddleButtonDown, kMouseMove, kKeyDown };
  Kind kind = kKeyDown;
  int controlId = 0;  // the control it is meant for (0: the dialog itself)
  int key = 0;
  bool shift = false, control = false, alt = false;
};
enum : int {
  YQVK_TAB = 0x09, YQVK_RETURN = 0x0D, YQVK_ESCAPE = 0x1B, YQVK_SPACE = 0x20,
  YQVK_UP = 0x26, YQVK_DOWN = 0x28, YQVK_DELETE = 0x2E, YQVK_OEM_COMMA = 0xBC, YQVK_OEM_PERIOD = 0xBE,
};

enum : int { YQIDOK = 1, YQIDCANCEL = 2 };

class YqUiDialogWidget;

class CYqUiDialog : public CYqUiWnd {
 public:
  // templateId in the resource library res (loaded by the caller, kept
  // loaded while the dialog lives).
  CYqUiDialog(unsigned templateId, YqResHandle res);
  ~CYqUiDialog() override;

  // Makes the dialog inside parent (null: a window of its own), modeless,
  // and runs OnInitDialog; false when the template is missing. Shows it.
  bool Create(CYqUiWnd* parent = nullptr);
  // Runs the dialog modally; the value given to EndDialog (YQIDCANCEL when
  // the template is missing or the script ends first).
  int DoModal();
  void EndDialog(int result);
  bool IsModal() const;
  void DestroyWindow();

  // The control of id, or null; typed getters return null when the control
  // is of another kind.
  CYqUiWnd* GetDlgItem(int id) const;
  CYqUiButton* button(int id) const;
  CYqUiEdit* edit(int id) const;
  CYqUiComboBox* comboBox(int id) const;
  CYqUiListCtrl* listCtrl(int id) const;
  CYqUiStatic* staticText(int id) const;
  CYqUiImageBox* imageBox(int id) const;
  void CheckDlgButton(int id, int check);
  int IsDlgButtonChecked(int id) const;
  YqString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, YqStringView text);

  YqUiRect GetClientRect() const;
  // Centres the dialog over its parent (or the host's window).
  void CenterWindow();
  // Grows or shrinks the dialog to width, height (client pixels).
  void SetClientSize(int width, int height);

  // A hot key of the dialog: while the dialog's window is active, the key
  // with the modifiers calls OnHotKey(id).
  void RegisterHotKey(int id, int key, bool shift, bool control, bool alt);
  // Calls OnMessage(message, wParam) on the main thread after the current
  // work (the next time the command line waits, in console mode).
  void PostMessage(unsigned message, long long wParam = 0);

  // The name its place is kept under in the user's profile (key
  // "Dialogs\Position", value NAME); set before Create or DoModal. Empty:
  // not kept.
  void SetRegistryKeyName(YqStringView name) { m_positionKey = YqString(name); }
  const YqString& registryKeyName() const { return m_positionKey; }

  YqResHandle resources() const { return m_res; }
  unsigned templateId() const { return m_templateId; }
  // The C++ class name of the dialog (a "~" line qualifies ids with it).
  YqString className() const;

  virtual void OnInitDialog() {}
  virtual void OnNotify(const YqUiNotification& n) { (void)n; }
  // true swallows the message.
  virtual bool PreTranslateMessage(const YqUiMessage& msg) { (void)msg; return false; }
  virtual void OnHotKey(int id) { (void)id; }
  virtual void OnMessage(unsigned message, long long wParam) { (void)message; (void)wParam; }
  // The dialog's client area was resized.
  virtual void OnSize(int width, int height) { (void)width; (void)height; }
  // Enter with no handler of its own, and Esc (and the close box) of a
  // modal dialog: end it with YQIDOK and YQIDCANCEL.
  virtual void OnOK() { EndDialog(YQIDOK); }
  virtual void OnCancel() { EndDialog(YQIDCANCEL); }
  // DestroyWindow is taking the window away (a derived class that wants
  // this calls DestroyWindow in its own destructor: the base's is too late).
  virtual void OnDestroy() {}

 private:
  friend class YqUiDialogWidget;
  struct Controls;
  bool build(QWidget* parent);
  void windowGone();

  unsigned m_templateId;
  YqResHandle m_res;
  YqUiDialogWidget* m_dialog = nullptr;
  std::unique_ptr<Controls> m_controls;
  YqString m_positionKey;
  int m_result = YQIDCANCEL;
  bool m_modal = false;
  bool m_ended = false;
};

class CYqUiCmdDialog : public CYqUiDialog {
 public:
  using CYqUiDialog::CYqUiDialog;
  // Hides the dialog while the command works in the drawing (its handlers
  // then ask for points or objects), and shows it again.
  void BeginEditorCommand();
  void CompleteEditorCommand();
};
