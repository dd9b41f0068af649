// The kit's application and frame: the window's, or off-screen ones made
// on demand for console mode.
#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "CYqRxPaletteSet.h"
#include "YqUiEnvironment.h"
#include "YqUiKitHost.h"

namespace yqui {
namespace {
struct Kit {
  std::unique_ptr<QApplication> app;  // made here (console mode) only
  std::unique_ptr<QMainWindow> offscreenFrame;
  QPointer<QMainWindow> frame;
  bool interactive = false;
  int argc = 1;
  char arg0[8] = "yqhost";
  char* argv[2] = {arg0, nullptr};
};
Kit& kit() {
  static Kit* const k = new Kit;  // lives for the process; its Qt parts go in releaseKit
  return *k;
}
}  // namespace

bool ensureApplication() {
  if (QCoreApplication::instance()) return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  yquiPrepareEnvironment(true);
  Kit& k = kit();
  k.app = std::make_unique<QApplication>(k.argc, k.argv);
  return true;
}

void releaseKit() {
  CYqRxPaletteSetManager::instance()->removeAll();
  Kit& k = kit();
  k.offscreenFrame.reset();
  k.frame = nullptr;
  k.app.reset();
}

void setFrame(QMainWindow* frame) { kit().frame = frame; }

QMainWindow* frame() {
  Kit& k = kit();
  if (k.frame) return k.frame;
  if (!ensureApplication()) return nullptr;
  if (!k.offscreenFrame) {
    k.offscreenFrame = std::make_unique<QMainWindow>();
    k.offscreenFrame->setObjectName(QStringLiteral("yqOffscreenFrame"));
    k.offscreenFrame->resize(1200, 800);
    // Shown (off screen), so that what is docked in it counts as shown.
    k.offscreenFrame->setCentralWidget(new QWidget);
    k.offscreenFrame->show();
  }
  return k.offscreenFrame.get();
}

void setInteractive(bool interactive) { kit().interactive = interactive; }
bool interactive() { return kit().interactive; }

}  // namespace yqui
