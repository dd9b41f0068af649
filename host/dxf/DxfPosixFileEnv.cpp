/*
 * Maps each DxfFileEnv operation onto POSIX calls, returning 0 on success or the failing call's
 * errno value; posix() hands out one shared instance.
 */
#include "DxfPosixFileEnv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace yqdxf {

// A function-local static is built once on first use, with thread-safe initialization, and every
// caller shares it.
DxfFileEnv& DxfFileEnv::posix() {
  static DxfPosixFileEnv env;
  return env;
}

int DxfPosixFileEnv::createTemp(std::string& pathTemplate, int* fd) {
  // mkostemp rewrites the template's trailing XXXXXX in place, so pathTemplate names the created
  // file; O_CLOEXEC keeps the descriptor from programs started by exec.
  const int f = ::mkostemp(pathTemplate.data(), O_CLOEXEC);
  if (f < 0) return errno;
  *fd = f;
  return 0;
}

int DxfPosixFileEnv::writeAll(int fd, const char* data, size_t size) {
  // write may take fewer bytes than asked, so the loop advances past what was written and retries
  // interrupted calls until every byte is out.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A zero-byte write for a nonzero request would loop forever, so it is reported as EIO.
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int DxfPosixFileEnv::fsync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int DxfPosixFileEnv::chmod(int fd, unsigned mode) {
  return ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int DxfPosixFileEnv::chown(int fd, unsigned owner, unsigned group) {
  return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0 ? 0 : errno;
}

int DxfPosixFileEnv::close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

namespace {
DxfFileInfo infoOf(const struct stat& st) {
  DxfFileInfo info;
  info.exists = true;
  info.link = S_ISLNK(st.st_mode);
  info.mode = static_cast<unsigned>(st.st_mode);
  info.owner = static_cast<unsigned>(st.st_uid);
  info.group = static_cast<unsigned>(st.st_gid);
  info.size = static_cast<uint64_t>(st.st_size);
  return info;
}
}  // namespace

int DxfPosixFileEnv::stat(const std::string& path, DxfFileInfo* info) {
  struct stat st {};
  *info = DxfFileInfo();
  // A missing path is not an error: it returns 0 with info left as a default DxfFileInfo, while a
  // found path gets exists set.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  *info = infoOf(st);
  return 0;
}

int DxfPosixFileEnv::resolveLink(const std::string& path, std::string* target) {
  // Given a null buffer, realpath mallocs the result, hence the free after copying; symlinks along
  // the path are followed.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return errno;
  *target = resolved;
  std::free(resolved);
  return 0;
}

int DxfPosixFileEnv::writable(const std::string& path) {
  return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

int DxfPosixFileEnv::link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int DxfPosixFileEnv::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int DxfPosixFileEnv::unlink(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

// Syncing the directory itself flushes a rename, link or unlink made in it; fsync's result is
// returned and close's is dropped.
int DxfPosixFileEnv::syncDir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return rc;
}

unsigned DxfPosixFileEnv::umask() {
  // Linux shows the mask without changing it; elsewhere it can only be read
  // by setting it, which the two calls below do under a lock.
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(f);
    if (found) return mask;
  }
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  // The mask is read by setting a throwaway 022 and restoring the old value at once; the lock
  // stops two callers here from reading each other's 022.
  const mode_t old = ::umask(022);
  ::umask(old);
  return static_cast<unsigned>(old);
}

int DxfPosixFileEnv::openRead(const std::string& path, int* fd) {
  const int f = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (f < 0) return errno;
  *fd = f;
  return 0;
}

int DxfPosixFileEnv::fstat(int fd, DxfFileInfo* info) {
  struct stat st {};
  *info = DxfFileInfo();
  if (::fstat(fd, &st) != 0) return errno;
  *info = infoOf(st);
  return 0;
}

// A single pread at an absolute offset leaves the file position alone; it may return fewer bytes
// than asked, and 0 at end of file, so readAll in the reader loops and treats 0 as the file
// ending.
int DxfPosixFileEnv::readAt(int fd, char* to, size_t size, uint64_t offset, size_t* got) {
  *got = 0;
  const ssize_t n = ::pread(fd, to, size, static_cast<off_t>(offset));
  if (n < 0) return errno;
  *got = static_cast<size_t>(n);
  return 0;
}

}  // namespace yqdxf
