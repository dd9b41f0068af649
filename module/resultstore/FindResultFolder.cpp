/*
 * Manages the life of the store's private folder: create() replaces any folder held with a fresh
 * mkdtemp folder under tempRoot(), and remove() or the destructor deletes it recursively.
 */
#include "FindResultFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

FindResultFolder::~FindResultFolder() { remove(); }

std::string FindResultFolder::tempRoot() {
  const char* tmp = std::getenv("TMPDIR");
  // TMPDIR="/var/tmp" gives "/var/tmp", while an unset or empty TMPDIR gives "/tmp".
  return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

bool FindResultFolder::create() {
  remove();
  std::string pattern = tempRoot();
  // A root such as "/tmp/" keeps its single slash before the pattern is added.
  if (pattern.back() != '/') pattern += '/';
  pattern += "yqfind-XXXXXX";
  // mkdtemp rewrites the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // mkdtemp makes the folder with mode 0700 and a name no one else holds.
  if (!mkdtemp(buf.data())) return false;
  m_folder = buf.data();
  return true;
}

void FindResultFolder::remove() {
  if (m_folder.empty()) return;
  std::error_code ec;
  // The error_code overload keeps a failed delete from throwing. The folder is forgotten either
  // way.
  std::filesystem::remove_all(m_folder, ec);
  m_folder.clear();
}

std::string FindResultFolder::filePath() const {
  return m_folder.empty() ? std::string() : m_folder + "/" + kFileName;
}
