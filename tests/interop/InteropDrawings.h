#pragma once
// The drawings the interop suites walk (fixtures, the real drawings of tests/realdxf,
// the example) and the test name each gets.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "YqTestPaths.h"

namespace yqtest {

inline std::vector<std::string> interopDrawings() {
  std::vector<std::string> files;
  for (const std::filesystem::path& p : drawingsIn({fixturePath(), realDxfPath(), sourcePath("examples")}))
    files.push_back(p.string());
  return files;
}

// The file's stem with every character but letters and digits as '_'.
inline std::string drawingTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = std::filesystem::path(info.param).stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace yqtest
