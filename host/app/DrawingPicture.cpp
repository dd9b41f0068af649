#include "DrawingPicture.h"

#include <QApplication>
#include <QImage>
#include <memory>

#include "ConsoleArgs.h"
#include "YqHostText.h"
#include "YqUiDrawingView.h"
#include "YqUiEnvironment.h"
#include "YqUiTextMetrics.h"

bool writeDrawingPicture(YqDbDatabase* db, const ConsoleArgs& args, std::string* error) {
  // The console has no display: Qt paints off screen unless told otherwise.
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance()) {
    yquiPrepareEnvironment(true);
    static int argc = 1;
    static char name[] = "yqhost";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  // Texts measured as painted, from the index's boxes to MTEXT wrapping;
  // the headless model again once the picture is written.
  YqUiTextMetrics metrics;
  YqTextMetrics::setCurrent(&metrics);
  struct Restore {
    ~Restore() { YqTextMetrics::setCurrent(nullptr); }
  } restore;
  YqUiDrawingView view;
  view.resize(args.pngWidth, args.pngHeight);
  view.setDatabase(db);
  if (!args.pngLayout.empty() && !view.setLayout(yq::fromUtf8(args.pngLayout))) {
    *error = yqHostUtf8(YqHostText::kPngNoLayout, {args.pngLayout});
    return false;
  }
  if (args.pngHasWindow) {
    const double* w = args.pngWindow;
    view.zoomWindow(YqGePoint2d(w[0], w[1]), YqGePoint2d(w[2], w[3]));
  }
  const QImage& image = view.image();
  if (!image.save(QString::fromStdString(args.pngPath), "PNG")) {
    *error = yqHostUtf8(YqHostText::kPngCannotWrite, {args.pngPath});
    return false;
  }
  return true;
}
