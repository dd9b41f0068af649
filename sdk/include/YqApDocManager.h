#pragma once
// The document manager: every open drawing, the current one, and the events
// of opening, switching and closing. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "YqErrorStatus.h"
#include "YqRxObject.h"

class YqApDocument;
class YqApDocManagerReactor;
class YqDbDatabase;

class YqApDocManager : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqApDocManager)
 public:
  static YqApDocManager* instance();

  YqApDocument* curDocument() const;
  YqApDocument* mdiActiveDocument() const { return curDocument(); }
  int documentCount() const;
  std::vector<YqApDocument*> documents() const;  // in opening order
  YqApDocument* document(const YqDbDatabase* db) const;

  // Reads a drawing file into a database; set by the host (the DXF reader).
  // On failure it answers null and fills error.
  using Loader = std::function<std::unique_ptr<YqDbDatabase>(const std::string& path,
                                                              std::string* error)>;
  void setLoader(Loader loader);

  // Opens a drawing file, makes it current. eFileNotFound / eBadDxfFile with
  // error filled when it cannot be read; nothing changes then.
  Yqx::ErrorStatus openDocument(const std::string& path, std::string* error = nullptr);
  // Makes db (now owned) an open document and the current one. Undo
  // recording of db is switched on.
  YqApDocument* adoptDocument(std::unique_ptr<YqDbDatabase> db, YqString fileName);
  // Makes doc current: toBeDeactivated(old), toBeActivated(doc),
  // activated(doc), becameCurrent(doc).
  Yqx::ErrorStatus activateDocument(YqApDocument* doc);
  // Closes doc (deactivating it first when current); another document, if
  // any, becomes current.
  Yqx::ErrorStatus closeDocument(YqApDocument* doc);
  void closeAll();

  void addReactor(YqApDocManagerReactor* reactor);
  void removeReactor(YqApDocManagerReactor* reactor);
  bool hasReactor(const YqApDocManagerReactor* reactor) const;

  YqApDocManager();
  ~YqApDocManager() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

YqApDocManager* yqDocManagerPtr();
