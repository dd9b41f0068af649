#include "DxfReader.h"

#include "DxfFileBytes.h"
#include "DxfFileEnv.h"
#include "DxfFilerStore.h"
#include "DxfLoader.h"
#include "DxfTagReader.h"
#include "YqDbDatabase.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <thread>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace yqdxf {
namespace {

constexpr size_t kSniffBytes = 64 * 1024;

// Checks that a file starts like DXF: its first tags read, the first record
// is a comment or "0 SECTION". Only the first bytes are looked at (whole
// lines of them), so that a large file of garbage fails fast.
bool sniff(std::string_view head, bool wholeFile, DxfError* err) {
  DxfTagReader reader(head);
  DxfTag tag;
  int count = 0;
  bool sawSection = false;
  while (count < 16 && reader.next(tag)) {
    // A tag cut at the end of the sample is no evidence either way.
    if (!wholeFile && reader.atEnd()) return true;
    ++count;
    if (tag.code == 999) continue;
    if (!sawSection) {
      if (tag.code != 0 || tag.value != "SECTION") {
        if (err) {
          err->message = tag.code != 0 ? "not a DXF file: it must start with \"0 SECTION\""
                                       : "not a DXF file: \"0 " + std::string(tag.value.substr(0, 40)) +
                                             "\" where \"0 SECTION\" must start it";
          err->offset = tag.offset;
          err->line = tag.line;
        }
        return false;
      }
      sawSection = true;
    }
  }
  if (reader.failed()) {
    const DxfError& e = reader.error();
    // An error at the very end of a partial sample may be a cut line.
    if (!wholeFile && e.offset + 256 >= head.size()) return true;
    if (err) *err = e;
    return false;
  }
  return true;
}

}  // namespace

unsigned DxfReadOptions::defaultThreads() {
  if (const char* env = std::getenv("YQ_DXF_THREADS")) {
    const int n = std::atoi(env);
    if (n >= 1) return static_cast<unsigned>(n);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

std::unique_ptr<YqDbDatabase> readBytes(DxfFileBytes bytes, DxfError* err, std::vector<std::string>* warnings,
                                        const DxfReadProgress& progress, const DxfReadOptions& options) {
  auto store = std::make_unique<DxfFilerStore>(std::move(bytes));
  auto db = std::make_unique<YqDbDatabase>(false);
  {
    DxfLoader loader(*store, *db, options);
    if (progress) loader.setProgress(progress);
    if (!loader.run()) {
      if (err) *err = loader.error();
      return nullptr;
    }
  }
  if (warnings) *warnings = store->warnings;
  db->setFilerStore(std::move(store));
  return db;
}

// Reads the file's bytes [offset, offset + size) into `to`, call after call
// (a short read reads on, an interrupted one is repeated): 0, an errno value,
// or kEnded when the file ends first.
constexpr int kEnded = -1;
int readAll(DxfFileEnv& env, int fd, char* to, size_t size, uint64_t offset) {
  size_t done = 0;
  while (done < size) {
    size_t got = 0;
    const int rc = env.readAt(fd, to + done, size - done, offset + done, &got);
    if (rc == EINTR) continue;
    if (rc != 0) return rc;
    if (got == 0) return kEnded;
    if (got > size - done) return EIO;  // an environment's mistake, not the file
    done += got;
  }
  return 0;
}

}  // namespace

std::unique_ptr<YqDbDatabase> readDxfBuffer(std::string data, DxfError* err,
                                            std::vector<std::string>* warnings, const DxfReadProgress& progress,
                                            const DxfReadOptions& options) {
  if (!data.empty() && !sniff(std::string_view(data).substr(0, kSniffBytes), data.size() <= kSniffBytes, err))
    return nullptr;
  return readBytes(DxfFileBytes(std::move(data)), err, warnings, progress, options);
}

std::unique_ptr<YqDbDatabase> readDxfFile(const std::string& path, DxfError* err,
                                          std::vector<std::string>* warnings, const DxfReadProgress& progress,
                                          const DxfReadOptions& options) {
  return readDxfFile(path, err, DxfFileEnv::posix(), warnings, progress, options);
}

std::unique_ptr<YqDbDatabase> readDxfFile(const std::string& path, DxfError* err, DxfFileEnv& env,
                                          std::vector<std::string>* warnings, const DxfReadProgress& progress,
                                          const DxfReadOptions& options) {
  auto fail = [&](const std::string& message) -> std::unique_ptr<YqDbDatabase> {
    if (err) {
      *err = DxfError();
      err->message = message;
      err->located = false;
    }
    return nullptr;
  };
  // Without blocking: a FIFO or a device at path must not hang the open
  // (only regular files are read; the flag means nothing to them).
  int fd = -1;
  int rc;
  do rc = env.openRead(path, &fd);
  while (rc == EINTR);
  if (rc != 0) return fail("cannot open " + path + ": " + std::strerror(rc));
  // The file is only read: a failing close loses nothing.
  struct CloseFd {
    DxfFileEnv& env;
    int fd;
    ~CloseFd() { env.close(fd); }
  } closeFd{env, fd};
  DxfFileInfo info;
  if ((rc = env.fstat(fd, &info)) != 0) return fail("cannot read " + path + ": " + std::strerror(rc));
  if (!S_ISREG(info.mode))
    return fail(S_ISDIR(info.mode) ? path + " is a folder, not a drawing" : path + " is not a regular file");
  const size_t size = static_cast<size_t>(info.size);
  DxfFileBytes bytes;
  try {
    if (size != info.size) throw std::bad_alloc();
    bytes = DxfFileBytes::room(size);
  } catch (const std::bad_alloc&) {
    return fail("cannot read " + path + ": not enough memory for " + std::to_string(info.size) + " bytes");
  }
  // The first bytes alone decide whether the rest is worth reading.
  const size_t head = std::min(size, kSniffBytes);
  auto readFailed = [&](int rc) {
    return fail("cannot read " + path + ": " + (rc == kEnded ? "the file got shorter" : std::strerror(rc)));
  };
  if ((rc = readAll(env, fd, bytes.data(), head, 0)) != 0) return readFailed(rc);
  if (head > 0 && !sniff(std::string_view(bytes.data(), head), size <= kSniffBytes, err)) return nullptr;
  if (size > head && (rc = readAll(env, fd, bytes.data() + head, size - head, head)) != 0) return readFailed(rc);
  auto db = readBytes(std::move(bytes), err, warnings, progress, options);
  if (db) db->setFileName(yq::fromUtf8(path));
  return db;
}

}  // namespace yqdxf
