#pragma once
// The statistics palette's reactors: the editor's (marks erased before a
// save, close or export command; the samples of FINDENTSELENT handed to the
// panel), the documents' (marks erased when a drawing goes to the
// background or closes; the panel reset and hidden when it is gone; the
// viewer's extension page), and the marked drawing's (an erased entity takes
// its occurrence out of the list). Each does nothing while no panel exists.
//
// Threads: main thread only.
#include "CPtKzSystem.h"
#include "YqApDocManagerReactor.h"
#include "YqDbDatabaseReactor.h"
#include "YqEditorReactor.h"

class FindEntHistory;

class FindEntPaletteReactor : public YqEditorReactor {
 public:
  void commandWillStart(const YqString& cmdName) override;
  void commandEnded(const YqString& cmdName) override;
};

class FindEntDocReactor : public YqApDocManagerReactor, public YqPtExtensionPageReactor {
 public:
  void documentToBeDeactivated(YqApDocument* doc) override;
  void documentToBeDestroyed(YqApDocument* doc) override;
  void documentDestroyed(const YqString& fileName) override;
  void pageStateChanged(bool flag) override;
};

class YqFindEntMarkDatabaseReactor : public YqDbDatabaseReactor {
 public:
  void objectErased(const YqDbDatabase* db, const YqDbObject* obj, bool erased) override;
};

// The statistics palette's share of the module's load and unload.
void createFindEntPalette(FindEntHistory& history);
void releaseFindEntPalette();
void attachFindEntReactors();
void detachFindEntReactors();
