#pragma once
// Prints every document-manager event as "[docs] EVENT TITLE" (the file
// name, for a destroyed document).
#include "YqApDocManagerReactor.h"

class TestDocReactor : public YqApDocManagerReactor {
 public:
  void documentCreated(YqApDocument* doc) override;
  void documentToBeActivated(YqApDocument* doc) override;
  void documentActivated(YqApDocument* doc) override;
  void documentBecameCurrent(YqApDocument* doc) override;
  void documentToBeDeactivated(YqApDocument* doc) override;
  void documentToBeDestroyed(YqApDocument* doc) override;
  void documentDestroyed(const YqString& fileName) override;
};
