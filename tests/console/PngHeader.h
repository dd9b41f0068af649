#pragma once
// The size a PNG file says it has, read from its header (enough to know a
// picture was written whole enough to be one, at the size asked for).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace yqtest {

// Width and height from a PNG's header; 0 x 0 when the file is no PNG.
inline std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  static const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!in || !std::equal(sig, sig + 8, h) || std::string(h + 12, h + 16) != std::string("IHDR"))
    return {0, 0};
  auto be = [&h](int at) {
    return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3];
  };
  return {be(16), be(20)};
}

}  // namespace yqtest
