#include "FindResultFolder.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

// What the signal handler removes: fixed paths of each live folder, written
// before the slot is marked live and read only while it is.
constexpr int kSlots = 16;
constexpr int kFiles = 4;
constexpr const char* kSuffixes[kFiles] = {"", "-journal", "-wal", "-shm"};
constexpr size_t kPathMax = 4096;

struct Slot {
  std::atomic<bool> live{false};
  char folder[kPathMax];
  char files[kFiles][kPathMax];
};
Slot g_slots[kSlots];
std::mutex g_slotLock;  // taking and giving back slots (not in the handler)

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_previous[3];

void removeLiveFolders() {
  for (Slot& s : g_slots) {
    if (!s.live.load()) continue;
    for (const char* f : s.files) unlink(f);
    rmdir(s.folder);
  }
}

// Only where the signal would end the process: a signal that was ignored,
// or that a handler of the host takes, leaves the store in place.
extern "C" void onTerminationSignal(int sig, siginfo_t* info, void* context) {
  for (int i = 0; i < 3; ++i) {
    if (kSignals[i] != sig) continue;
    const struct sigaction& before = g_previous[i];
    if (before.sa_flags & SA_SIGINFO) {
      if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
      return;
    }
    if (before.sa_handler == SIG_IGN) return;
    if (before.sa_handler != SIG_DFL) {
      before.sa_handler(sig);
      return;
    }
    removeLiveFolders();
    // The default action ends the process, as it would have.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
}

bool g_installed = false;  // under g_slotLock

void installHandlersOnce() {
  std::lock_guard guard(g_slotLock);
  if (g_installed) return;
  struct sigaction action {};
  action.sa_sigaction = onTerminationSignal;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
  g_installed = true;
}

// The handler is this library's code: when the library is unloaded, the
// handlers that were there before come back.
struct HandlerRestorer {
  ~HandlerRestorer() {
    std::lock_guard guard(g_slotLock);
    if (!g_installed) return;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
  }
} g_restorer;

bool copyPath(char (&to)[kPathMax], const std::string& from) {
  if (from.size() >= kPathMax) return false;
  std::memcpy(to, from.c_str(), from.size() + 1);
  return true;
}

int takeSlot(const std::string& folder, const std::string& file) {
  std::lock_guard guard(g_slotLock);
  for (int i = 0; i < kSlots; ++i) {
    Slot& s = g_slots[i];
    if (s.live.load()) continue;
    bool fits = copyPath(s.folder, folder);
    for (int f = 0; f < kFiles; ++f) fits = fits && copyPath(s.files[f], file + kSuffixes[f]);
    if (!fits) return -1;
    s.live.store(true);
    return i;
  }
  return -1;  // more live stores than slots: those go at exit only
}

void giveBackSlot(int slot) {
  if (slot < 0) return;
  std::lock_guard guard(g_slotLock);
  g_slots[slot].live.store(false);
}

// The process id a folder name "yqfind-<pid>-XXXXXX" records, or 0.
pid_t recordedProcess(const char* name) {
  constexpr const char* kPrefix = "yqfind-";
  const size_t n = std::strlen(kPrefix);
  if (std::strncmp(name, kPrefix, n) != 0) return 0;
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(name + n, &end, 10);
  if (errno != 0 || end == name + n || *end != '-' || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

bool processIsGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

FindResultFolder::~FindResultFolder() { remove(); }

std::string FindResultFolder::tempRoot() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

int FindResultFolder::removeLeftovers(const std::string& root) {
  DIR* dir = opendir(root.c_str());
  if (!dir) return 0;
  std::vector<std::string> gone;
  while (const dirent* entry = readdir(dir)) {
    const pid_t pid = recordedProcess(entry->d_name);
    if (pid == 0 || pid == getpid() || !processIsGone(pid)) continue;
    const std::string path = root + "/" + entry->d_name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) continue;
    gone.push_back(path);
  }
  closedir(dir);
  int removed = 0;
  for (const std::string& path : gone) {
    std::error_code ec;
    if (std::filesystem::remove_all(path, ec) > 0 && !ec) ++removed;
  }
  return removed;
}

bool FindResultFolder::create() {
  remove();
  std::string root = tempRoot();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  removeLeftovers(root);
  std::string pattern = root == "/" ? root : root + "/";
  pattern += "yqfind-" + std::to_string(getpid()) + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  installHandlersOnce();
  // mkdtemp makes the folder with mode 0700 and a name no one else holds.
  if (!mkdtemp(buf.data())) return false;
  m_folder = buf.data();
  m_slot = takeSlot(m_folder, filePath());
  return true;
}

void FindResultFolder::remove() {
  if (m_folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(m_folder, ec);
  // Only now: a signal meanwhile still finds the folder's names.
  giveBackSlot(m_slot);
  m_slot = -1;
  m_folder.clear();
}

std::string FindResultFolder::filePath() const {
  return m_folder.empty() ? std::string() : m_folder + "/" + kFileName;
}
