#pragma once
// What the window tests share: the host's window off screen showing a
// drawing, the command loop run step by step from its events, drawings
// opened as documents, and commands the tests type.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "YqEdCommandStack.h"
#include "YqTestPaths.h"
#include "YqUiMainWindow.h"

class YqApDocument;
class YqDbDatabase;

namespace uitest {

// The Qt application before any widget.
struct QtFirst {
  QtFirst() { ensureApp(); }
};

// The window showing the example drawing, its command line the command
// loop's input and output.
struct Window : QtFirst {
  std::unique_ptr<YqDbDatabase> db;
  YqUiMainWindow window;

  Window();
  ~Window();
  // Runs the command loop while steps are done one by one from the window's
  // events, then closes the window (which ends the loop). A step waits until
  // the command line waits for input, so what the step before it typed has
  // been taken however slow the machine is (a fixed time is not enough under
  // the sanitizers); after a second it runs regardless.
  void run(std::vector<std::function<void()>> steps);

 private:
  std::vector<std::function<void()>> m_steps;
  size_t m_next = 0;

  void scheduleStep(int waited);
};

// A drawing read by the DXF reader, opened as the current document.
YqApDocument* openDrawing(const std::string& path);
// The example drawing opened as the current document.
YqApDocument* openExample();

// The window showing a drawing opened as the current document (the example
// unless named); the drawing closes with it.
struct DrawingWindow : Window {
  YqApDocument* doc;
  explicit DrawingWindow(const std::string& path = (yqtest::sourcePath("examples") / "floorplan.dxf").string());
  ~DrawingWindow();
};

// A command the tests type, registered once for the whole run (flags:
// YqEdCommandStack's; without kNoUndoMarker a command is one undo step).
void testCommand(const char16_t* name, void (*function)(), int flags = YqEdCommandStack::kNoUndoMarker);

}  // namespace uitest
