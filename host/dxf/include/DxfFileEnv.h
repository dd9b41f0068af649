#pragma once
// The file operations a save and a read need, behind an interface so that
// tests can run a save (DxfSave) or a read (DxfReader) against a fake or
// fault-injecting environment.
//
// Every call returns 0 on success or an errno value on failure; a failed call
// leaves nothing behind (createTemp creates no file, openRead opens none,
// write may have written a prefix of the data, which the caller discards with
// the file; readAt may have filled part of its buffer).
#include <cstddef>
#include <cstdint>
#include <string>

namespace yqdxf {

// What is at a path, the link itself for a symbolic link.
struct DxfFileInfo {
  bool exists = false;
  bool link = false;
  unsigned mode = 0;  // st_mode: kind and permission bits
  unsigned owner = 0, group = 0;
  uint64_t size = 0;  // st_size
};

class DxfFileEnv {
 public:
  virtual ~DxfFileEnv() = default;

  // The process-wide environment of real POSIX calls.
  static DxfFileEnv& posix();

  // mkstemp: `pathTemplate` ends in "XXXXXX", which is replaced by the name
  // of the new file (created empty, mode 0600, open for writing in *fd).
  virtual int createTemp(std::string& pathTemplate, int* fd) = 0;
  // Writes all `size` bytes (repeating short writes).
  virtual int writeAll(int fd, const char* data, size_t size) = 0;
  virtual int fsync(int fd) = 0;
  virtual int chmod(int fd, unsigned mode) = 0;
  virtual int chown(int fd, unsigned owner, unsigned group) = 0;
  // The descriptor is released even when the call fails (as on Linux).
  virtual int close(int fd) = 0;
  // lstat: info->exists false (and 0 returned) when nothing is at `path`.
  virtual int stat(const std::string& path, DxfFileInfo* info) = 0;
  // The file a symbolic link finally names (realpath); ENOENT when the link
  // leads nowhere.
  virtual int resolveLink(const std::string& path, std::string* target) = 0;
  // 0 when this process may write the file at `path` (access W_OK).
  virtual int writable(const std::string& path) = 0;
  // Hard link: a second name for the file at `from`; `to` must not exist.
  virtual int link(const std::string& from, const std::string& to) = 0;
  // Atomically replaces `to` (if present) with the file at `from`.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int unlink(const std::string& path) = 0;
  // Flushes a directory's entries (after renames in it).
  virtual int syncDir(const std::string& dir) = 0;
  // The process's file-creation mask, for new files.
  virtual unsigned umask() = 0;

  // Reading: the reader calls openRead, fstat, readAt until it has the size
  // fstat told, and close (whose failure it ignores: the bytes are read); it
  // repeats an openRead or a readAt that answers EINTR. The memory a large
  // file is read into is no file operation and not asked of the environment.
  //
  // openRead opens the file at `path` read-only in *fd, without blocking on
  // a FIFO or a device (O_NONBLOCK, which a regular file does not notice).
  virtual int openRead(const std::string& path, int* fd) = 0;
  // fstat of an open file: info->exists true, the rest as for stat.
  virtual int fstat(int fd, DxfFileInfo* info) = 0;
  // One pread: up to `size` bytes of the file from `offset` into `to`, *got
  // of them. Fewer than asked is no error (the caller reads on); *got 0 is
  // the end of the file. EINTR: a signal came before any byte, nothing was
  // read, and the caller repeats the call.
  virtual int readAt(int fd, char* to, size_t size, uint64_t offset, size_t* got) = 0;
};

}  // namespace yqdxf
