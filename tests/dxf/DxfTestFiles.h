#pragma once
// Helpers shared by the tag-layer tests.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "YqTestPaths.h"

namespace yqdxf::test {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first `n` bytes of a file (fewer when it is shorter).
inline std::string readHead(const std::filesystem::path& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string head(n, '\0');
  in.read(head.data(), static_cast<std::streamsize>(n));
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

inline std::filesystem::path realDxf(const std::string& name) {
  return yqtest::realDxfPath(name);
}

// Every *.dxf of the real-file collection, sorted by name.
inline std::vector<std::filesystem::path> realDxfFiles() {
  return yqtest::drawingsIn({yqtest::realDxfPath()});
}

}  // namespace yqdxf::test
