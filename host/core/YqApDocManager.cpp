// The document manager: open drawings, the current one, and their events.
#include "YqApDocManager.h"

#include <algorithm>
#include <filesystem>

#include "YqApDocManagerReactor.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdDisplayModel.h"
#include "YqRxDynamicLinker.h"

YQRX_DEFINE_MEMBERS(YqApDocManagerReactor, YqRxObject, nullptr)
YQRX_DEFINE_ABSTRACT_MEMBERS(YqApDocManager, YqRxObject)

struct YqApDocManager::Impl {
  // The only owner of the documents. current and recent point into it and stay valid only while a
  // document is listed here.
  std::vector<std::unique_ptr<YqApDocument>> docs;  // opening order
  YqApDocument* current = nullptr;
  std::vector<YqApDocument*> recent;  // activation order, most recent last
  std::vector<YqApDocManagerReactor*> reactors;
  Loader loader;

  template <typename F>
  void send(F&& f) {
    // Walks a copy and checks each reactor again, so a reactor removed during a notice is not
    // called afterwards.
    const std::vector<YqApDocManagerReactor*> now = reactors;
    for (YqApDocManagerReactor* r : now)
      if (std::find(reactors.begin(), reactors.end(), r) != reactors.end()) f(r);
  }
};

YqApDocManager::YqApDocManager() : m_impl(std::make_unique<Impl>()) {}
YqApDocManager::~YqApDocManager() = default;

YqApDocManager* YqApDocManager::instance() {
  static YqApDocManager* const manager = new YqApDocManager;  // lives for the process
  return manager;
}

YqApDocManager* yqDocManagerPtr() { return YqApDocManager::instance(); }

YqApDocument* YqApDocManager::curDocument() const { return m_impl->current; }

int YqApDocManager::documentCount() const { return static_cast<int>(m_impl->docs.size()); }

std::vector<YqApDocument*> YqApDocManager::documents() const {
  std::vector<YqApDocument*> out;
  for (const auto& d : m_impl->docs) out.push_back(d.get());
  return out;
}

// A null db matches no document.
YqApDocument* YqApDocManager::document(const YqDbDatabase* db) const {
  for (const auto& d : m_impl->docs)
    if (db && d->database() == db) return d.get();
  return nullptr;
}

void YqApDocManager::setLoader(Loader loader) { m_impl->loader = std::move(loader); }

// Without a loader nothing is read. When the loader fails, its reason goes to error, and the
// status tells a file that exists but could not be read from a missing one.
Yqx::ErrorStatus YqApDocManager::openDocument(const std::string& path, std::string* error) {
  if (!m_impl->loader) {
    if (error) *error = "no drawing reader";
    return Yqx::eNotApplicable;
  }
  std::string why;
  std::unique_ptr<YqDbDatabase> db = m_impl->loader(path, &why);
  if (!db) {
    if (error) *error = why;
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? Yqx::eBadDxfFile : Yqx::eFileNotFound;
  }
  adoptDocument(std::move(db), yq::fromUtf8(path));
  return Yqx::eOk;
}

YqApDocument* YqApDocManager::adoptDocument(std::unique_ptr<YqDbDatabase> db, YqString fileName) {
  if (!db) return nullptr;
  // A database that already has a file name keeps it, but the document always takes fileName as
  // given.
  if (db->fileName().empty()) db->setFileName(fileName);
  // Edits made in the editor are undoable from the first command on.
  db->setUndoRecording(true);
  m_impl->docs.push_back(std::make_unique<YqApDocument>(std::move(db), std::move(fileName)));
  YqApDocument* doc = m_impl->docs.back().get();
  // Reactors hear of the new document, then modules get the load message, and only then does it
  // become current. So every activation notice comes after documentCreated.
  m_impl->send([&](YqApDocManagerReactor* r) { r->documentCreated(doc); });
  YqRxDynamicLinker::instance()->sendToAll(YqRx::kLoadDwgMsg, doc);
  activateDocument(doc);
  return doc;
}

Yqx::ErrorStatus YqApDocManager::activateDocument(YqApDocument* doc) {
  // By identity: doc may be a document closed already, not to be read.
  const auto& docs = m_impl->docs;
  // The document is searched for by pointer only, so a closed one is refused without being
  // touched.
  if (!doc || std::none_of(docs.begin(), docs.end(), [&](const auto& d) { return d.get() == doc; }))
    return Yqx::eInvalidInput;
  // Activating the current document again sends no notices.
  if (doc == m_impl->current) return Yqx::eOk;
  // Notice order: the old one is to be deactivated, the new one is to be activated, current
  // switches, then activated and became current. During the first two notices curDocument is still
  // the old one.
  if (YqApDocument* old = m_impl->current)
    m_impl->send([&](YqApDocManagerReactor* r) { r->documentToBeDeactivated(old); });
  m_impl->send([&](YqApDocManagerReactor* r) { r->documentToBeActivated(doc); });
  m_impl->current = doc;
  auto& recent = m_impl->recent;
  // Each document appears in recent once, most recent last: [A, B, C] with A activated becomes [B,
  // C, A].
  recent.erase(std::remove(recent.begin(), recent.end(), doc), recent.end());
  recent.push_back(doc);
  m_impl->send([&](YqApDocManagerReactor* r) { r->documentActivated(doc); });
  m_impl->send([&](YqApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
  return Yqx::eOk;
}

Yqx::ErrorStatus YqApDocManager::closeDocument(YqApDocument* doc) {
  auto& docs = m_impl->docs;
  auto it = std::find_if(docs.begin(), docs.end(), [&](const auto& d) { return d.get() == doc; });
  if (!doc || it == docs.end()) return Yqx::eInvalidInput;
  // The current document is deactivated and current is null for the rest of the close, so destroy
  // notices see no current drawing.
  if (doc == m_impl->current) {
    m_impl->send([&](YqApDocManagerReactor* r) { r->documentToBeDeactivated(doc); });
    m_impl->current = nullptr;
  }
  m_impl->send([&](YqApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  // Modules get the unload message while the document still exists.
  YqRxDynamicLinker::instance()->sendToAll(YqRx::kUnloadDwgMsg, doc);
  // Copied because documentDestroyed is sent after the document is gone.
  const YqString fileName = doc->fileName();
  auto& recent = m_impl->recent;
  recent.erase(std::remove(recent.begin(), recent.end(), doc), recent.end());
  std::unique_ptr<YqApDocument> owned = std::move(*it);
  docs.erase(it);
  yqedForgetDrawing(owned->database());
  owned.reset();  // the database says goodbye to its reactors here
  m_impl->send([&](YqApDocManagerReactor* r) { r->documentDestroyed(fileName); });
  // The drawing that was current before becomes current again.
  if (!m_impl->current && !recent.empty()) activateDocument(recent.back());
  return Yqx::eOk;
}

void YqApDocManager::closeAll() {
  while (!m_impl->docs.empty()) closeDocument(m_impl->docs.back().get());
}

void YqApDocManager::addReactor(YqApDocManagerReactor* reactor) {
  // Null and duplicate reactors are ignored.
  if (reactor && !hasReactor(reactor)) m_impl->reactors.push_back(reactor);
}

void YqApDocManager::removeReactor(YqApDocManagerReactor* reactor) {
  auto& v = m_impl->reactors;
  v.erase(std::remove(v.begin(), v.end(), reactor), v.end());
}

bool YqApDocManager::hasReactor(const YqApDocManagerReactor* reactor) const {
  const auto& v = m_impl->reactors;
  return std::find(v.begin(), v.end(), reactor) != v.end();
}
