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
std::filesystem::path realDxfPath(std::string_view name = {});  // the shared real drawings
std::filesystem::path buildPath(std::string_view rel = {});    // <build folder>/rel

// Every *.dxf of the folders (a missing folder adds none), sorted by path.
// Suites that walk whole collections of drawings take them from here: when
// YQ_TEST_DRAWING_SAMPLE=n is set (the sanitizer runs of ./yq test), n of
// them, spread evenly over the sorted list, stand for all.
std::vector<std::filesystem::path> drawingsIn(std::initializer_list<std::filesystem::path> dirs);

}  // namespace yqtest
