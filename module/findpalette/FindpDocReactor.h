#pragma once
// FindpDocReactor: the text find palette and the documents. A document that
// becomes current has its result table followed (when it has one); one that
// goes to the background leaves its Find text with the palette and hides
// it; one that is destroyed takes the palette's marks and highlight along.
// As the viewer's extension-page reactor, its state-change notice clears
// the marks. Does nothing while no palette exists.
//
// Threads: main thread only.
#include "CPtKzSystem.h"
#include "YqApDocManagerReactor.h"

class FindpDocReactor : public YqApDocManagerReactor, public YqPtExtensionPageReactor {
 public:
  void documentActivated(YqApDocument* doc) override;
  void documentToBeDeactivated(YqApDocument* doc) override;
  void documentToBeDestroyed(YqApDocument* doc) override;
  void pageStateChanged(bool flag) override;
};
