/*
 * Implements DxfFileEnv directly over POSIX system calls. Each method wraps one call or a short
 * loop and returns 0 or an errno value, except umask, which returns the mask itself. Descriptors
 * it hands out are the caller's to close through close().
 */
#pragma once
// DxfFileEnv over the POSIX calls of the running system.
#include "DxfFileEnv.h"

namespace yqdxf {

class DxfPosixFileEnv : public DxfFileEnv {
 public:
  int createTemp(std::string& pathTemplate, int* fd) override;
  int writeAll(int fd, const char* data, size_t size) override;
  int fsync(int fd) override;
  int chmod(int fd, unsigned mode) override;
  int chown(int fd, unsigned owner, unsigned group) override;
  int close(int fd) override;
  int stat(const std::string& path, DxfFileInfo* info) override;
  int resolveLink(const std::string& path, std::string* target) override;
  int writable(const std::string& path) override;
  int link(const std::string& from, const std::string& to) override;
  int rename(const std::string& from, const std::string& to) override;
  int unlink(const std::string& path) override;
  int syncDir(const std::string& dir) override;
  unsigned umask() override;
  int openRead(const std::string& path, int* fd) override;
  int fstat(int fd, DxfFileInfo* info) override;
  int readAt(int fd, char* to, size_t size, uint64_t offset, size_t* got) override;
};

}  // namespace yqdxf
