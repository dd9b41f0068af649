/*
 * Implements the interactive UI service with Qt's modal dialogs parented to the frame. messageBox
 * turns a type word into an icon, a button set and a default button, runs the box, and maps the
 * button pressed back to its answer code. fileDialog wraps Qt's open and save file dialogs. choose
 * shows custom buttons with an optional check box and returns the chosen value and the check
 * state. Each call blocks in the dialog's own event loop until the user answers.
 */
#include "YqUiInteractiveService.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include "YqUiKitHost.h"
#include "YqUiStrings.h"

namespace yqui {
namespace {

QMessageBox::Icon iconOf(unsigned type) {
  // Only the icon bits of type are examined; an unlisted value gives no icon.
  switch (type & 0xF0) {
    case YQMB_ICONERROR: return QMessageBox::Critical;
    case YQMB_ICONQUESTION: return QMessageBox::Question;
    case YQMB_ICONWARNING: return QMessageBox::Warning;
    case YQMB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The buttons of a type, with the answer each gives, in order.
std::vector<std::pair<QMessageBox::StandardButton, int>> buttonsOf(unsigned type) {
  using B = QMessageBox;
  // Only the button-set bits are examined; any value not listed gives a lone OK.
  switch (type & 0xF) {
    case YQMB_OKCANCEL: return {{B::Ok, YQID_OK}, {B::Cancel, YQID_CANCEL}};
    case YQMB_ABORTRETRYIGNORE: return {{B::Abort, YQID_ABORT}, {B::Retry, YQID_RETRY}, {B::Ignore, YQID_IGNORE}};
    case YQMB_YESNOCANCEL: return {{B::Yes, YQID_YES}, {B::No, YQID_NO}, {B::Cancel, YQID_CANCEL}};
    case YQMB_YESNO: return {{B::Yes, YQID_YES}, {B::No, YQID_NO}};
    case YQMB_RETRYCANCEL: return {{B::Retry, YQID_RETRY}, {B::Cancel, YQID_CANCEL}};
    default: return {{B::Ok, YQID_OK}};
  }
}

}  // namespace

int InteractiveService::messageBox(YqStringView text, YqStringView title, unsigned type) {
  QMessageBox box(iconOf(type), toQString(title), toQString(text), QMessageBox::NoButton, frame());
  const auto buttons = buttonsOf(type);
  // The third-button flag is tested first. An index past the button count, such as the third
  // button on an OK/Cancel box, sets no default.
  const size_t defaultIndex = (type & YQMB_DEFBUTTON3) ? 2 : (type & YQMB_DEFBUTTON2) ? 1 : 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    QPushButton* b = box.addButton(buttons[i].first);
    if (i == defaultIndex) box.setDefaultButton(b);
  }
  // Buttons added as standard buttons make exec return the standard button pressed, which is then
  // matched back to its answer.
  const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& [button, answer] : buttons)
    if (button == clicked) return answer;
  // Closed without a button: Cancel where there is one, else the only one.
  for (const auto& [button, answer] : buttons)
    if (answer == YQID_CANCEL) return answer;
  // Example: a Yes/No box that ends without a button has no Cancel and two buttons, so it still
  // answers YQID_CANCEL.
  return buttons.size() == 1 ? buttons.front().second : YQID_CANCEL;
}

std::optional<YqString> InteractiveService::fileDialog(const YqUiFileRequest& request) {
  const QString title = toQString(request.title), path = toQString(request.defaultPath),
                filter = toQString(request.filter);
  const QString chosen = request.save ? QFileDialog::getSaveFileName(frame(), title, path, filter)
                                      : QFileDialog::getOpenFileName(frame(), title, path, filter);
  // Qt returns an empty name when the user cancels, which is reported as no choice.
  if (chosen.isEmpty()) return std::nullopt;
  return toYqString(chosen);
}

YqUiChoice InteractiveService::choose(const YqUiChoiceRequest& request) {
  QMessageBox box(QMessageBox::NoIcon, toQString(request.title), toQString(request.text), QMessageBox::NoButton,
                  frame());
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (const auto& [label, value] : request.buttons) {
    QPushButton* b = box.addButton(toQString(label), QMessageBox::AcceptRole);
    // If several buttons carry the default value, each becomes the default in turn, so the last
    // one wins.
    if (value == request.defaultValue) box.setDefaultButton(b);
    buttons.emplace_back(b, value);
  }
  QCheckBox* check = nullptr;
  if (request.checkBox) {
    // setCheckBox gives the box ownership of the check box, so it is deleted with the box.
    check = new QCheckBox(toQString(*request.checkBox));
    check->setChecked(request.checkBoxDefault);
    box.setCheckBox(check);
  }
  box.exec();
  // The default value stands when none of the custom buttons was clicked, as when the box ends
  // some other way.
  YqUiChoice choice{request.defaultValue, check ? check->isChecked() : false};
  for (const auto& [b, value] : buttons)
    if (box.clickedButton() == b) choice.value = value;
  return choice;
}

}  // namespace yqui
