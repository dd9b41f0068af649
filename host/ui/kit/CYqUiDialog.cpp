// The kit's dialogs: made from templates, modeless or modal, driven by the
// user in the window and by the script in console mode.
#include "CYqUiDialog.h"

#include <cxxabi.h>

#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>
#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "CYqEdRegistry.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandLineHost.h"
#include "YqEdMainThread.h"
#include "YqHostText.h"
#include "YqResourceLibrary.h"
#include "YqUiDialogBuilder.h"
#include "YqUiDialogWidget.h"
#include "YqUiKitHost.h"
#include "YqUiOpenDialogs.h"
#include "YqUiStrings.h"

namespace yqui {
// The list of dialogs whose widget is built and not yet gone: build adds to it and windowGone
// removes from it. It is allocated on first use and never freed, so dialogs torn down during
// static destruction can still reach it.
std::vector<CYqUiDialog*>& openDialogs() {
  static std::vector<CYqUiDialog*>* const v = new std::vector<CYqUiDialog*>;
  return *v;
}
// The list of dialogs now inside DoModal. Each is added before OnInitDialog and removed when
// DoModal returns or when its window goes.
std::vector<CYqUiDialog*>& modalDialogs() {
  static std::vector<CYqUiDialog*>* const v = new std::vector<CYqUiDialog*>;
  return *v;
}
}  // namespace yqui

namespace {
// Erase-remove drops every entry equal to d. A dialog that is not listed leaves the list
// unchanged.
void forget(std::vector<CYqUiDialog*>& list, const CYqUiDialog* d) {
  list.erase(std::remove(list.begin(), list.end(), d), list.end());
}

// Where dialogs keep their places in the profile.
constexpr char16_t kPositionKey[] = u"Dialogs\\Position";

// Both the profile key and the position subkey must open with a result of 0. Reading passes
// create=false, so a missing key just skips the restore. Saving passes true, so the key gets made.
bool openPositionKey(CYqEdRegistry& reg, bool create) {
  return reg.GetCurrentProfileKeyEx() == 0 && reg.openSubKey(kPositionKey, create) == 0;
}

// Only the listed host key codes are translated. Any other code is cast to Qt::Key unchanged, so
// it must already equal Qt's value.
Qt::Key qtKey(int key) {
  switch (key) {
    case YQVK_OEM_COMMA: return Qt::Key_Comma;
    case YQVK_OEM_PERIOD: return Qt::Key_Period;
    case YQVK_RETURN: return Qt::Key_Return;
    case YQVK_ESCAPE: return Qt::Key_Escape;
    case YQVK_UP: return Qt::Key_Up;
    case YQVK_DOWN: return Qt::Key_Down;
    default: return static_cast<Qt::Key>(key);
  }
}
}  // namespace

// The built child controls keyed by control id. The map owns the control wrappers that GetDlgItem
// hands out.
struct CYqUiDialog::Controls {
  yqui::ControlMap byId;
};

// Nothing is built here. The widget is made lazily by build.
CYqUiDialog::CYqUiDialog(unsigned templateId, YqResHandle res)
    : m_templateId(templateId), m_res(res), m_controls(std::make_unique<Controls>()) {}

// Posted work is cancelled first, so a PostMessage lambda that captured this cannot run after
// destruction. DestroyWindow then saves the position and deletes the widget.
CYqUiDialog::~CYqUiDialog() {
  yqedCancelPostedWork(this);
  DestroyWindow();
}

// Returns at once if the widget already exists, so Create and DoModal can both call it. It fails
// if the template cannot be found or the application cannot be ensured. Otherwise it builds every
// control into the id map, and the dialog widget watches each one and connects its notifications
// under that control's id. Template sizes are scaled by DPI: a width of 200 at 144 dpi becomes
// 300. The dialog is then added to the open list, and windowGone removes it again.
bool CYqUiDialog::build(QWidget* parent) {
  if (m_dialog) return true;
  const YqResDialog* form = yqutFindDialogTemplate(m_res, m_templateId);
  if (!form || !yqui::ensureApplication()) return false;
  m_dialog = new YqUiDialogWidget(this, parent);
  setWidget(m_dialog);
  m_dialog->setWindowTitle(yqui::resourceText(m_res, form->titleId));
  m_dialog->setProperty("yqId", 0);
  yqui::buildControls(m_dialog, *form, m_res, m_controls->byId);
  for (auto& [id, control] : m_controls->byId) {
    m_dialog->watch(control->widget());
    m_dialog->connectNotifications(control->widget(), id);
  }
  m_dialog->resize(YvUiGetCtrlDPISize(form->width), YvUiGetCtrlDPISize(form->height));
  yqui::openDialogs().push_back(this);
  return true;
}

bool CYqUiDialog::Create(CYqUiWnd* parent) {
  QWidget* host = parent ? parent->widget() : nullptr;
  if (!build(host)) return false;
  // With a parent the dialog is embedded as a plain child widget rather than a window of its own.
  if (host) m_dialog->setWindowFlags(Qt::Widget);
  // m_ended is cleared before OnInitDialog, so that handler may still end the dialog.
  m_ended = false;
  OnInitDialog();
  if (!host) {
    // A window of its own where it was last, else over the frame.
    if (!m_positionKey.empty()) {
      CYqEdRegistry reg;
      if (openPositionKey(reg, false)) {
        // INT32_MIN marks a missing value, and the move happens only when both coordinates were
        // stored. Because this runs after OnInitDialog, a stored place wins over any placement
        // made there.
        const int x = reg.GetValueI(m_positionKey + u".x", INT32_MIN);
        const int y = reg.GetValueI(m_positionKey + u".y", INT32_MIN);
        if (x != INT32_MIN && y != INT32_MIN) m_dialog->move(x, y);
      }
    }
  }
  m_dialog->show();
  return true;
}

int CYqUiDialog::DoModal() {
  // Only an interactive session parents the dialog to the frame. In console mode it has no parent.
  QWidget* frame = yqui::interactive() ? static_cast<QWidget*>(yqui::frame()) : nullptr;
  if (!build(frame)) return YQIDCANCEL;
  m_modal = true;
  m_ended = false;
  // Cancel is the default, so a dialog closed without EndDialog reports YQIDCANCEL.
  m_result = YQIDCANCEL;
  yqui::modalDialogs().push_back(this);
  OnInitDialog();
  if (yqui::interactive()) {
    // exec is skipped when OnInitDialog already ended the dialog.
    if (!m_ended) m_dialog->exec();
  } else {
    m_dialog->show();
    // The script's lines until the dialog ends: "~" lines are done by the
    // command line; "^C" cancels; anything else is not for a dialog.
    while (!m_ended) {
      std::optional<YqEdInputItem> item = YqEdCommandLineHost::readInput(u"", true);
      // An empty result means the script ran out of input, so the dialog is abandoned as
      // cancelled.
      if (!item) {
        YqEdCommandLine::instance().print(
            yqHostFormat(YqHostText::kDialogEndedByScript, {className()}) + u"\n");
        m_result = YQIDCANCEL;
        break;
      }
      // The loop goes back to test m_ended, which the handlers of the driven controls may have set
      // through EndDialog.
      if (item->control) continue;
      if (item->cancel) {
        // OnCancel gets the first chance to end the dialog. If it does not, the dialog is ended
        // with YQIDCANCEL.
        OnCancel();
        if (!m_ended) EndDialog(YQIDCANCEL);
        continue;
      }
      // A false result from rejectInput abandons the dialog as cancelled. A true result keeps
      // reading.
      if (!YqEdCommandLineHost::rejectInput(*item, yqHostFormat(YqHostText::kDialogWantsControls, {className()}))) {
        m_result = YQIDCANCEL;
        break;
      }
    }
    // m_dialog is null here if the window was destroyed during the loop.
    if (m_dialog) m_dialog->hide();
  }
  // Every path out of DoModal, exec or loop, reaches this removal.
  forget(yqui::modalDialogs(), this);
  m_modal = false;
  return m_result;
}

void CYqUiDialog::EndDialog(int result) {
  // The result and the ended flag are recorded before the widget is touched, so this works even
  // with no widget. A console modal loop exits on m_ended alone.
  m_result = result;
  m_ended = true;
  if (!m_dialog) return;
  // Only an interactive modal dialog needs done(), which makes exec return. Modeless and console
  // dialogs are just hidden.
  if (m_modal && yqui::interactive())
    m_dialog->done(result);
  else
    m_dialog->hide();
}

bool CYqUiDialog::IsModal() const { return m_modal; }

void CYqUiDialog::DestroyWindow() {
  if (!m_dialog) return;
  // OnDestroy runs while the controls still exist. The position is saved only for top-level
  // windows, since embedded ones never restore it.
  OnDestroy();
  if (!m_positionKey.empty() && m_dialog->isWindow()) {
    CYqEdRegistry reg;
    if (openPositionKey(reg, true)) {
      reg.SetValueI(m_positionKey + u".x", m_dialog->x());
      reg.SetValueI(m_positionKey + u".y", m_dialog->y());
    }
  }
  // The pointer is copied because windowGone nulls m_dialog, and the lists are cleared before the
  // widget is deleted.
  YqUiDialogWidget* dialog = m_dialog;
  windowGone();
  delete dialog;
}

void CYqUiDialog::windowGone() {
  forget(yqui::openDialogs(), this);
  forget(yqui::modalDialogs(), this);
  m_controls->byId.clear();
  m_dialog = nullptr;
  setWidget(nullptr);
  // Setting m_ended stops a running console DoModal loop.
  m_ended = true;
}

CYqUiWnd* CYqUiDialog::GetDlgItem(int id) const {
  auto it = m_controls->byId.find(id);
  return it == m_controls->byId.end() ? nullptr : it->second.get();
}

namespace {
// dynamic_cast yields null for a control of another type, so button(id) on an edit box returns
// null, as does an unknown id.
template <class T>
T* typed(CYqUiWnd* w) {
  return dynamic_cast<T*>(w);
}
}  // namespace

CYqUiButton* CYqUiDialog::button(int id) const { return typed<CYqUiButton>(GetDlgItem(id)); }
CYqUiEdit* CYqUiDialog::edit(int id) const { return typed<CYqUiEdit>(GetDlgItem(id)); }
CYqUiComboBox* CYqUiDialog::comboBox(int id) const { return typed<CYqUiComboBox>(GetDlgItem(id)); }
CYqUiListCtrl* CYqUiDialog::listCtrl(int id) const { return typed<CYqUiListCtrl>(GetDlgItem(id)); }
CYqUiStatic* CYqUiDialog::staticText(int id) const { return typed<CYqUiStatic>(GetDlgItem(id)); }
CYqUiImageBox* CYqUiDialog::imageBox(int id) const { return typed<CYqUiImageBox>(GetDlgItem(id)); }

void CYqUiDialog::CheckDlgButton(int id, int check) {
  // Missing ids and non-buttons are ignored on set and read as unchecked.
  if (CYqUiButton* b = button(id)) b->SetCheck(check);
}
int CYqUiDialog::IsDlgButtonChecked(int id) const {
  CYqUiButton* b = button(id);
  return b ? b->GetCheck() : 0;
}
YqString CYqUiDialog::GetDlgItemText(int id) const {
  CYqUiWnd* w = GetDlgItem(id);
  return w ? w->GetWindowText() : YqString();
}
void CYqUiDialog::SetDlgItemText(int id, YqStringView text) {
  if (CYqUiWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

YqUiRect CYqUiDialog::GetClientRect() const {
  return m_dialog ? YqUiRect{0, 0, m_dialog->width(), m_dialog->height()} : YqUiRect{};
}

void CYqUiDialog::CenterWindow() {
  if (!m_dialog) return;
  QWidget* over = m_dialog->parentWidget();
  // An embedded dialog is centred in its parent's coordinates. With a parent 400 wide and a dialog
  // 100 wide, x becomes 150.
  if (!m_dialog->isWindow() && over) {
    m_dialog->move((over->width() - m_dialog->width()) / 2, (over->height() - m_dialog->height()) / 2);
    return;
  }
  QRect area;
  if (over)
    area = over->window()->frameGeometry();
  else if (QMainWindow* f = yqui::frame())
    area = f->frameGeometry();
  // With neither a parent nor a frame the rect stays invalid and nothing moves.
  if (area.isValid()) m_dialog->move(area.center() - m_dialog->rect().center());
}

void CYqUiDialog::SetClientSize(int width, int height) {
  if (m_dialog) m_dialog->resize(width, height);
}

void CYqUiDialog::RegisterHotKey(int id, int key, bool shift, bool control, bool alt) {
  if (!m_dialog) return;
  Qt::KeyboardModifiers mods;
  if (shift) mods |= Qt::ShiftModifier;
  if (control) mods |= Qt::ControlModifier;
  if (alt) mods |= Qt::AltModifier;
  auto add = [&](Qt::Key k) {
    // The shortcut is parented to the dialog and dies with it. Each call adds new shortcuts
    // without removing earlier ones.
    auto* s = new QShortcut(QKeySequence(QKeyCombination(mods, k)), m_dialog);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, m_dialog, [this, id] { OnHotKey(id); });
  };
  add(qtKey(key));
  // With Shift, the comma and period keys type "<" and ">".
  if (shift && key == YQVK_OEM_COMMA) add(Qt::Key_Less);
  if (shift && key == YQVK_OEM_PERIOD) add(Qt::Key_Greater);
}

void CYqUiDialog::PostMessage(unsigned message, long long wParam) {
  // This dialog is the owner key, which lets the destructor cancel the call if it is still
  // pending.
  yqedPostToMainThread([this, message, wParam] { OnMessage(message, wParam); }, this);
}

YqString CYqUiDialog::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // On failure name is null, so the mangled name is used instead, and free(nullptr) does nothing.
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : mangled;
  std::free(name);
  // A class inside a namespace is named by its own name.
  if (const size_t colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
  return yq::fromUtf8(out);
}

void CYqUiCmdDialog::BeginEditorCommand() {
  // The dialog is hidden while an editor command runs, and CompleteEditorCommand shows it again.
  if (widget()) widget()->hide();
}

void CYqUiCmdDialog::CompleteEditorCommand() {
  if (widget()) widget()->show();
}
