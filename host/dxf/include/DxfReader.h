#pragma once
// Reading DXF files (ASCII and binary, R12 to 2018) into a new database.
//
// The database keeps the file's bytes (a DxfFilerStore), so that writing it
// back (DxfWriter.h) reproduces everything it does not change. Loading is
// tolerant: repairs are listed in `warnings`; structural damage, malformed
// values and undecodable text fail with one error naming the line (ASCII)
// or byte offset (binary).
#include "DxfError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class YqDbDatabase;

namespace yqdxf {

// Told, on the reading thread, the bytes read so far and the file's size,
// about every hundredth of the file.
using DxfReadProgress = std::function<void(uint64_t done, uint64_t total)>;

// Reads a file. A file that does not start like DXF fails after reading only
// its first bytes. Null on failure (*err says why).
std::unique_ptr<YqDbDatabase> readDxfFile(const std::string& path, DxfError* err,
                                          std::vector<std::string>* warnings = nullptr,
                                          const DxfReadProgress& progress = {});
// Reads DXF bytes (the database keeps them).
std::unique_ptr<YqDbDatabase> readDxfBuffer(std::string data, DxfError* err,
                                            std::vector<std::string>* warnings = nullptr,
                                            const DxfReadProgress& progress = {});

}  // namespace yqdxf
