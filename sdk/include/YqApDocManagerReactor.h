#pragma once
// Document-manager reactor: documents opening, switching and closing. Added
// to the document manager; the owner removes it before deleting it.
//
// Threads: called on the main thread.
#include "YqRxObject.h"

class YqApDocument;

class YqApDocManagerReactor : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqApDocManagerReactor)
 public:
  virtual void documentCreated(YqApDocument* doc) {}
  virtual void documentToBeActivated(YqApDocument* doc) {}
  virtual void documentActivated(YqApDocument* doc) {}
  virtual void documentBecameCurrent(YqApDocument* doc) {}
  virtual void documentToBeDeactivated(YqApDocument* doc) {}
  // The document and its database are still whole during this call.
  virtual void documentToBeDestroyed(YqApDocument* doc) {}
  // After the document is gone: only its file name is left.
  virtual void documentDestroyed(const YqString& fileName) {}
};
