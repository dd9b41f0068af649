#pragma once
// The Qt side of a CYqUiDialog: the window its controls live in. It passes
// mouse and key presses of the dialog and its controls through the dialog's
// pre-translation, turns the controls' signals into notifications, and
// sends Enter, Esc and the close box to OnOK and OnCancel.
#include <QDialog>

class CYqUiDialog;

class YqUiDialogWidget : public QDialog {
 public:
  YqUiDialogWidget(CYqUiDialog* owner, QWidget* parent);
  // Gone with its parent: the dialog forgets its window and controls.
  ~YqUiDialogWidget() override;
  // Watches control (and the parts of it that take input) for the dialog.
  void watch(QWidget* control);
  void connectNotifications(QWidget* control, int id);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void accept() override;

 private:
  // true: swallowed by the dialog's pre-translation.
  bool preTranslate(QWidget* control, QEvent* event);
  CYqUiDialog* m_owner;
};
