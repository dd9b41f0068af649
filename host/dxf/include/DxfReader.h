#pragma once
// Reading DXF files (ASCII and binary, R12 to 2018) into a new database.
//
// The database keeps the file's bytes (a DxfFilerStore), so that writing it
// back (DxfWriter.h) reproduces everything it does not change. Loading is
// tolerant: repairs are listed in `warnings`; structural damage, malformed
// values and undecodable text fail with one error naming the line (ASCII)
// or byte offset (binary).
#include "DxfError.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class YqDbDatabase;

namespace yqdxf {

class DxfFileEnv;

// Told, on the reading thread, the bytes read so far and the file's size,
// about every hundredth of the file.
using DxfReadProgress = std::function<void(uint64_t done, uint64_t total)>;

// How a file is read. The records of the ENTITIES section may be read on
// several threads; the drawing is the same as a one-thread load's (the same
// objects, handles, order, warnings, errors and saved bytes).
struct DxfReadOptions {
  // Threads in all, the calling one included; 1 reads on the calling thread
  // alone. The default: the environment's YQ_DXF_THREADS when set, else the
  // machine's processors.
  unsigned threads = defaultThreads();
  // Bytes of the ENTITIES section a thread takes at a time; a section under
  // twice this is read on one thread.
  size_t runBytes = size_t{1} << 20;

  static unsigned defaultThreads();
};

// Reads a file. A file that does not start like DXF fails after reading only
// its first bytes. Null on failure (*err says why; a file that cannot be
// opened or read: the file and the system's error). The file is opened,
// examined and read through `env` (DxfFileEnv.h; the first form:
// DxfFileEnv::posix()), all of it before the drawing is built; a file of
// 8 MiB or more is read into memory mapped for it.
std::unique_ptr<YqDbDatabase> readDxfFile(const std::string& path, DxfError* err,
                                          std::vector<std::string>* warnings = nullptr,
                                          const DxfReadProgress& progress = {},
                                          const DxfReadOptions& options = {});
std::unique_ptr<YqDbDatabase> readDxfFile(const std::string& path, DxfError* err, DxfFileEnv& env,
                                          std::vector<std::string>* warnings = nullptr,
                                          const DxfReadProgress& progress = {},
                                          const DxfReadOptions& options = {});
// Reads DXF bytes (the database keeps them).
std::unique_ptr<YqDbDatabase> readDxfBuffer(std::string data, DxfError* err,
                                            std::vector<std::string>* warnings = nullptr,
                                            const DxfReadProgress& progress = {},
                                            const DxfReadOptions& options = {});

}  // namespace yqdxf
