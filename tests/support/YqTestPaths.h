#pragma once
// Where a test finds the checkout's files and the build's programs.
//
// The absolute folders are compiled into YqTestPaths.cpp alone, so that no
// other test object depends on the folder a clone lies in (the compiler cache
// then serves every other object to a second clone). Build products are named
// relative to the build folder: CMake gives them with
// $<PATH:RELATIVE_PATH,$<TARGET_FILE:t>,${CMAKE_BINARY_DIR}> (see
// yq_test_target_paths in tests/CMakeLists.txt).
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace yqtest {

std::filesystem::path sourcePath(std::string_view rel = {});   // <checkout>/rel
std::filesystem::path fixturePath(std::string_view name = {});  // <checkout>/tests/fixtures/name
std::filesystem::path realDxfPath(std::string_view name = {});  // the real drawings (tests/realdxf)
std::filesystem::path buildPath(std::string_view rel = {});    // <build folder>/rel

// Every *.dxf of the folders (a missing folder adds none), sorted by path.
// Suites that walk whole collections of drawings take them from here. A build
// configured with YQ_TEST_DRAWING_SAMPLE=n (the sanitizer presets) gets n of
// them, spread evenly over the sorted list: the release build walks every
// drawing, the slower builds a sample. It is fixed at build time so that the
// test list ctest discovers is the list the programs run.
std::vector<std::filesystem::path> drawingsIn(std::initializer_list<std::filesystem::path> dirs);
// The same without the sample, and the sample of a list of one's own.
std::vector<std::filesystem::path> allDrawingsIn(std::initializer_list<std::filesystem::path> dirs);
std::vector<std::filesystem::path> drawingSample(std::vector<std::filesystem::path> all);

}  // namespace yqtest
