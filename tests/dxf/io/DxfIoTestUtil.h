#pragma once
// Helpers of the DXF entity-layer tests: files, tag-by-tag comparison and an
// independent scan of a file's records (it shares no code with the reader
// under test beyond the tag layer).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "YqDbObjectId.h"
#include "YqString.h"

class YqDbDatabase;

namespace yqdxf::iotest {

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::filesystem::path realDxf(const std::string& name);
std::filesystem::path fixture(const std::string& name);

// One tag of a file as text, for comparisons and messages.
struct TagText {
  int code = 0;
  std::string value;  // raw bytes of the value (binary: as stored)
  bool operator==(const TagText&) const = default;
};
std::vector<TagText> tagsOf(const std::string& bytes);

// The positions where two tag lists differ (after aligning equal runs).
struct TagDiff {
  std::vector<TagText> removed;  // in a, not in b
  std::vector<TagText> added;    // in b, not in a
};
TagDiff diffTags(const std::vector<TagText>& a, const std::vector<TagText>& b);

// What a plain scan of the file's records finds.
struct Scan {
  std::map<std::string, int> entityCounts;  // ENTITIES and BLOCKS records, by type
  std::map<std::string, int> layerFlags;    // LAYER name -> 70
  std::map<std::string, int> layerColor;    // LAYER name -> 62
  std::vector<std::string> blockRecords;    // BLOCK_RECORD names, or BLOCK names (R12)
  std::vector<std::string> layouts;         // LAYOUT names (raw bytes)
  std::map<std::string, std::string> header;  // $NAME -> its first value (raw)
  int tilemode = -1;                          // $TILEMODE, -1 when missing
};
Scan scanFile(const std::string& bytes);

// Loads or fails the test.
std::unique_ptr<YqDbDatabase> load(const std::string& bytes, std::vector<std::string>* warnings = nullptr);
std::string save(const YqDbDatabase& db);

// Entities of a block table record, by DXF kind (unmapped ones by their type).
std::vector<YqDbObjectId> entitiesOf(const YqDbDatabase& db, YqDbObjectId blockRecord);
// Every entity of every block record, attributes included.
std::vector<YqDbObjectId> allEntities(const YqDbDatabase& db);

}  // namespace yqdxf::iotest
