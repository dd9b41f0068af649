#pragma once
// The file environment of the fault tests (save: DxfSaveTest.cpp, read:
// DxfReadFaultTest.cpp): the real calls (DxfFileEnv::posix()), the Nth of
// which (counting from 1) goes wrong. A clean run with failAt 0 counts the
// calls and names them in order.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DxfFileEnv.h"

namespace yqdxf::iotest {

class FailingEnv : public DxfFileEnv {
 public:
  // How the Nth call goes wrong.
  enum class Fault {
    Error,      // fails with `error` having done nothing (a close still releases its descriptor)
    ShortRead,  // a readAt reads half of what it would (at least one byte), a success
  };

  explicit FailingEnv(int failAt, int error = EIO) : m_failAt(failAt), m_error(error) {}
  FailingEnv(int failAt, Fault fault) : m_failAt(failAt), m_fault(fault) {}

  bool fired() const { return m_fired; }
  int calls() const { return static_cast<int>(m_log.size()); }
  // The calls made so far, by name ("openRead", "readAt", ...).
  const std::vector<std::string>& log() const { return m_log; }

  // Every readAt reads at most this many bytes (0: as many as asked), so
  // that a file is read in many calls.
  size_t readCap = 0;
  // When set, fstat tells this size instead of the file's.
  uint64_t claimedSize = UINT64_MAX;
  // Called after each call that did not go wrong, with its name.
  std::function<void(const std::string& call)> after;

  int createTemp(std::string& t, int* fd) override {
    if (int rc = fail("createTemp")) return rc;
    return done("createTemp", real().createTemp(t, fd));
  }
  int writeAll(int fd, const char* d, size_t n) override {
    if (int rc = fail("writeAll")) return rc;
    return done("writeAll", real().writeAll(fd, d, n));
  }
  int fsync(int fd) override {
    if (int rc = fail("fsync")) return rc;
    return done("fsync", real().fsync(fd));
  }
  int chmod(int fd, unsigned mode) override {
    if (int rc = fail("chmod")) return rc;
    return done("chmod", real().chmod(fd, mode));
  }
  int close(int fd) override {
    // A failed close still releases the descriptor.
    const int injected = fail("close");
    const int rc = real().close(fd);
    return injected ? injected : done("close", rc);
  }
  int chown(int fd, unsigned owner, unsigned group) override {
    if (int rc = fail("chown")) return rc;
    return done("chown", real().chown(fd, owner, group));
  }
  int stat(const std::string& p, DxfFileInfo* info) override {
    if (int rc = fail("stat")) return rc;
    return done("stat", real().stat(p, info));
  }
  int resolveLink(const std::string& p, std::string* target) override {
    if (int rc = fail("resolveLink")) return rc;
    return done("resolveLink", real().resolveLink(p, target));
  }
  int writable(const std::string& p) override {
    if (int rc = fail("writable")) return rc;
    return done("writable", real().writable(p));
  }
  int link(const std::string& a, const std::string& b) override {
    if (int rc = fail("link")) return rc;
    return done("link", real().link(a, b));
  }
  int rename(const std::string& a, const std::string& b) override {
    if (int rc = fail("rename")) return rc;
    return done("rename", real().rename(a, b));
  }
  int unlink(const std::string& p) override {
    if (int rc = fail("unlink")) return rc;
    return done("unlink", real().unlink(p));
  }
  int syncDir(const std::string& d) override {
    if (int rc = fail("syncDir")) return rc;
    return done("syncDir", real().syncDir(d));
  }
  unsigned umask() override { return real().umask(); }

  int openRead(const std::string& p, int* fd) override {
    if (int rc = fail("openRead")) return rc;
    return done("openRead", real().openRead(p, fd));
  }
  int fstat(int fd, DxfFileInfo* info) override {
    if (int rc = fail("fstat")) return rc;
    const int rc = real().fstat(fd, info);
    if (rc == 0 && claimedSize != UINT64_MAX) info->size = claimedSize;
    return done("fstat", rc);
  }
  int readAt(int fd, char* to, size_t size, uint64_t offset, size_t* got) override {
    if (int rc = fail("readAt")) return rc;
    if (readCap && size > readCap) size = readCap;
    if (m_fault == Fault::ShortRead && calls() == m_failAt && size > 1) size /= 2;
    return done("readAt", real().readAt(fd, to, size, offset, got));
  }

 private:
  static DxfFileEnv& real() { return DxfFileEnv::posix(); }
  // Counts the call; its error when it is the one to fail.
  int fail(const char* name) {
    m_log.emplace_back(name);
    if (calls() != m_failAt) return 0;
    m_fired = true;
    return m_fault == Fault::Error ? m_error : 0;
  }
  int done(const char* name, int rc) {
    if (after) after(name);
    return rc;
  }

  int m_failAt;
  int m_error = EIO;
  Fault m_fault = Fault::Error;
  bool m_fired = false;
  std::vector<std::string> m_log;
};

}  // namespace yqdxf::iotest
