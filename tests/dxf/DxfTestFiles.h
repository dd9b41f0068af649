#pragma once
// Helpers shared by the tag-layer tests.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace yqdxf::test {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path realDxf(const std::string& name) {
  return std::filesystem::path(YQ_REALDXF_DIR) / name;
}

// Every *.dxf of the real-file collection, sorted by name.
inline std::vector<std::filesystem::path> realDxfFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(YQ_REALDXF_DIR))
    if (entry.path().extension() == ".dxf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace yqdxf::test
