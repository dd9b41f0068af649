#pragma once
// The UI service of the window: message boxes, file dialogs and choices
// asked of the user with Qt's dialogs over the frame. Console mode keeps the
// scripted service (YqUiService.h).
//
// Threads: the GUI (main) thread only.
#include "YqUiService.h"

namespace yqui {

class InteractiveService : public YqUiService {
 public:
  int messageBox(YqStringView text, YqStringView title, unsigned type) override;
  std::optional<YqString> fileDialog(const YqUiFileRequest& request) override;
  YqUiChoice choose(const YqUiChoiceRequest& request) override;
  bool isInteractive() const override { return true; }
};

}  // namespace yqui
