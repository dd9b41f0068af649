#pragma once
// Modal questions: message boxes, file dialogs and choice dialogs all go
// through one UI service. The GUI installs an interactive one; console mode
// uses the scripted service (YqUiScriptedService), which answers from the
// script and prints every question to the transcript as the user would have
// seen it.
//
// Threads: main thread only; a worker that needs an answer posts its question
// (YqEdMainThread.h).
#include <optional>
#include <vector>

#include "YqString.h"

// Message box types, combinable as in the classic message-box call.
enum YqUiMessageBoxType : unsigned {
  YQMB_OK = 0x0,
  YQMB_OKCANCEL = 0x1,
  YQMB_ABORTRETRYIGNORE = 0x2,
  YQMB_YESNOCANCEL = 0x3,
  YQMB_YESNO = 0x4,
  YQMB_RETRYCANCEL = 0x5,
  YQMB_ICONERROR = 0x10,
  YQMB_ICONQUESTION = 0x20,
  YQMB_ICONWARNING = 0x30,
  YQMB_ICONINFORMATION = 0x40,
  YQMB_DEFBUTTON2 = 0x100,
  YQMB_DEFBUTTON3 = 0x200,
};
enum YqUiAnswer : int {
  YQID_OK = 1, YQID_CANCEL = 2, YQID_ABORT = 3, YQID_RETRY = 4, YQID_IGNORE = 5,
  YQID_YES = 6, YQID_NO = 7,
};

struct YqUiFileRequest {
  bool save = false;
  YqString title;
  YqString defaultPath;  // proposed file (the default answer)
  YqString filter;       // e.g. "CSV (*.csv)"
};

// A dialog reduced to its question: the buttons it offers, with the value
// each returns, an optional check box, and the default button.
struct YqUiChoiceRequest {
  YqString title;
  YqString text;
  std::vector<std::pair<YqString, int>> buttons;  // label, value
  int defaultValue = 0;
  std::optional<YqString> checkBox;  // label; its answer is in YqUiChoice
  bool checkBoxDefault = false;
};
struct YqUiChoice {
  int value = 0;
  bool checked = false;
};

class YqUiService {
 public:
  virtual ~YqUiService() = default;
  virtual int messageBox(YqStringView text, YqStringView title, unsigned type) = 0;
  // The chosen path, or nothing when cancelled.
  virtual std::optional<YqString> fileDialog(const YqUiFileRequest& request) = 0;
  virtual YqUiChoice choose(const YqUiChoiceRequest& request) = 0;
  // Whether a person answers (the window): a module may then show a dialog
  // of its own instead of asking here; false, the questions must come here,
  // where a script answers them.
  virtual bool isInteractive() const = 0;
};

// The service in use (the scripted one until another is installed; not
// owned).
YqUiService* yquiService();
void yquiSetService(YqUiService* service);

// Shortcut for yquiService()->messageBox.
int YqUiMessageBox(YqStringView text, YqStringView title, unsigned type);

// Console answers: an input line "!ANSWER" answers the next question (a
// button label such as "!Yes" or "!取消", a button value, a path for a file
// dialog, "!" alone cancels a file dialog; a choice may add "+checked" or
// "-checked"). Without one, the default button is taken.
class YqUiScriptedService : public YqUiService {
 public:
  int messageBox(YqStringView text, YqStringView title, unsigned type) override;
  std::optional<YqString> fileDialog(const YqUiFileRequest& request) override;
  YqUiChoice choose(const YqUiChoiceRequest& request) override;
  bool isInteractive() const override { return false; }
};
