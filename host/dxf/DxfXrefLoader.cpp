/*
 * Loads the external-reference blocks of a drawing, and in turn those of each drawing they name.
 * loadExternalReferences starts an XrefLoader on the host at depth 0. load walks a drawing's block
 * table and passes each external-reference block to loadOne. loadOne finds the file, records a
 * note and either sets a status or reads the file; it then loads that drawing's own references,
 * hands the drawing to the host to keep and resolves the block against it. m_way holds the file
 * keys on the current chain for the cycle check, and m_loaded maps file keys to kept drawings so
 * that each file is read once.
 */
#include "DxfXrefLoader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/stat.h>

#include "DxfReader.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbFiling.h"

namespace fs = std::filesystem;

namespace yqdxf {
namespace {

// An empty path is false without a stat call; stat follows links, so a link to a regular file
// counts as one.
bool isRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares the last four characters case-blind, so "PLAN.DWG" is true; a name under four
// characters is false.
bool isDwgName(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".dwg";
}

// Same file for the cycle check and the shared loads, whatever the path said.
std::string fileKey(const std::string& path) {
  std::error_code ec;
  // Both calls share ec; when an error is left set, the path is used as given, so two spellings of
  // such a path make two keys.
  const fs::path canon = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : canon.string();
}

class XrefLoader {
 public:
  explicit XrefLoader(YqDbDatabase& host) : m_host(host) {}

  // depth: 0 for the host drawing, 1 for the drawing of one of its references...
  void load(YqDbDatabase& drawing, const std::string& file, const std::string& namePrefix, int depth) {
    // A host read from no file adds no key, and its references are looked for from ".".
    if (!file.empty()) m_way.push_back(fileKey(file));
    const std::string folder = file.empty() ? std::string(".") : fs::path(file).parent_path().string();
    std::vector<YqDbObjectId> blocks;
    if (YqDbObjectPointer<YqDbBlockTable> table(drawing.blockTableId(), YqDb::kForRead); table)
      blocks = table->recordIds();
    for (YqDbObjectId id : blocks) {
      YqDbObjectPointer<YqDbBlockTableRecord> block(id, YqDb::kForRead);
      if (block && block->isFromExternalReference()) loadOne(*block.get(), folder, namePrefix, depth);
    }
    // Popping on the way back keeps m_way to the current chain, so a sibling reference to the same
    // file is shared rather than reported as a cycle.
    if (!file.empty()) m_way.pop_back();
  }

  // One entry per external-reference block, in the order met; a reference's note comes before
  // those of its drawing's references, because loadOne pushes it before recursing.
  std::vector<XrefLoadNote> notes;

 private:
  void loadOne(YqDbBlockTableRecord& block, const std::string& folder, const std::string& namePrefix,
               int depth) {
    // Kept as an index rather than a reference: the nested load pushes more notes, which can
    // reallocate the vector.
    const size_t at = notes.size();
    notes.push_back({});
    notes[at].name = namePrefix + yq::toUtf8(block.getName());
    notes[at].storedPath = yq::toUtf8(block.pathName());
    notes[at].file = resolveXrefPath(notes[at].storedPath, folder);
    const std::string file = notes[at].file;
    // Records the outcome in the note and sets the block's external-reference status only for
    // outcomes other than kXrefResolved. Each early exit returns the lambda's void result in one
    // line.
    auto status = [&](YqDbBlockTableRecord::XrefStatus s, std::string reason) {
      notes[at].status = s;
      notes[at].reason = std::move(reason);
      if (s != YqDbBlockTableRecord::kXrefResolved) yqdbfiling::setExternalReferenceStatus(block, s);
    };

    // An overlay shows only in the drawing it is overlaid on, not where
    // that drawing is itself a reference.
    if (depth > 0 && block.isFromOverlayReference()) return status(YqDbBlockTableRecord::kXrefUnloaded, {});
    // Checked before the file's existence, so a ".dwg" reference is marked not loadable even when
    // no file is found.
    if (isDwgName(notes[at].storedPath) || isDwgName(file)) {
      notes[at].dwg = true;
      return status(YqDbBlockTableRecord::kXrefNotLoadable, {});
    }
    if (file.empty()) return status(YqDbBlockTableRecord::kXrefFileNotFound, {});
    const std::string key = fileKey(file);
    // The reason is the key of the file already on the chain, e.g. "/d/a.dxf" for a.dxf
    // referencing b.dxf referencing a.dxf.
    if (std::find(m_way.begin(), m_way.end(), key) != m_way.end())
      return status(YqDbBlockTableRecord::kXrefCycle, key);
    // Tested after the cycle check, so a cycle is reported as a cycle however deep it is.
    if (depth >= YqDbBlockReference::kMaxNesting)
      return status(YqDbBlockTableRecord::kXrefNotLoadable, "nested too deep");
    // A file kept earlier is resolved again without reading, even when it is reached under another
    // spelling of the same canonical path.
    if (auto known = m_loaded.find(key); known != m_loaded.end()) {
      yqdbfiling::resolveExternalReference(block, *known->second);
      return status(YqDbBlockTableRecord::kXrefResolved, {});
    }

    DxfError err;
    std::unique_ptr<YqDbDatabase> xref = readDxfFile(file, &err);
    if (!xref) return status(YqDbBlockTableRecord::kXrefNotLoadable, err.describe());
    // Its own references first: the kept drawing is read-only.
    load(*xref, file, notes[at].name + " > ", depth + 1);
    // Entered in m_loaded only after its own references are loaded, so a file met again on its own
    // chain is caught by m_way, not shared.
    const YqDbDatabase& kept = yqdbfiling::keepExternalDrawing(m_host, std::move(xref));
    m_loaded.emplace(key, &kept);
    yqdbfiling::resolveExternalReference(block, kept);
    status(YqDbBlockTableRecord::kXrefResolved, {});
  }

  YqDbDatabase& m_host;
  std::vector<std::string> m_way;  // the drawings from the host down to the one being loaded
  // File key to the drawing kept by the host for that file.
  std::map<std::string, const YqDbDatabase*> m_loaded;
};

}  // namespace

// Example: stored "..\\refs\\a.dxf" with folder "/d/p" becomes "../refs/a.dxf", tries
// "/d/refs/a.dxf", and then "/d/p/a.dxf".
std::string resolveXrefPath(std::string_view storedPath, const std::string& folder) {
  std::string path(storedPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return {};
  const fs::path stored(path);
  // An absolute path with no file falls through to the search by file name in the folder.
  if (stored.is_absolute() && isRegularFile(path)) return path;
  const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
  if (!stored.is_absolute()) {
    const std::string relative = (base / stored).lexically_normal().string();
    if (isRegularFile(relative)) return relative;
  }
  // A stored path ending in a separator, such as "refs/", has no file name to look for.
  if (!stored.has_filename()) return {};
  const std::string byName = (base / stored.filename()).string();
  return isRegularFile(byName) ? byName : std::string();
}

std::vector<XrefLoadNote> loadExternalReferences(YqDbDatabase& host) {
  XrefLoader loader(host);
  loader.load(host, yq::toUtf8(host.fileName()), {}, 0);
  // The notes are moved out of the loader, which is destroyed at return.
  return std::move(loader.notes);
}

}  // namespace yqdxf
