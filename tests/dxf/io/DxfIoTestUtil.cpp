/*
 * Helpers the DXF I/O tests share: reading and writing file bytes, listing a file's tags and
 * diffing two lists, a one-pass scan of a file's sections, and loading or saving through the
 * reader and writer. scanFile groups the tags into records that each start at a code-0 tag and
 * handles a record once it is complete, carrying the current section and table name from one
 * record to the next. load and save report errors as non-fatal expectations and still return, so
 * the calling test decides whether to stop.
 */
#include "DxfIoTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "DxfReader.h"
#include "DxfTagReader.h"
#include "DxfWriter.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqTestPaths.h"

namespace yqdxf::iotest {

// A path that cannot be opened gives an empty string, because the stream iterators then read
// nothing.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path realDxf(const std::string& name) { return yqtest::realDxfPath(name); }
std::filesystem::path fixture(const std::string& name) { return yqtest::fixturePath(name); }

std::vector<TagText> tagsOf(const std::string& bytes) {
  DxfTagReader reader(bytes);
  std::vector<TagText> tags;
  DxfTag t;
  while (reader.next(t)) {
    tags.push_back({t.code, std::string(t.value)});
    // The EOF tag is kept, and reading stops there so bytes after the end marker are never parsed
    // as tags.
    if (t.code == 0 && t.value == "EOF") break;
  }
  EXPECT_FALSE(reader.failed()) << reader.error().describe();
  return tags;
}

// Example: a = [A, B, C, D] and b = [A, X, D] give prefix 1 and suffix 1, so removed is [B, C] and
// added is [X].
TagDiff diffTags(const std::vector<TagText>& a, const std::vector<TagText>& b) {
  // Common prefix and suffix, then what is left on each side.
  size_t p = 0;
  while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
  // The suffix may only use what the prefix left, so for a = [A, A] and b = [A] the prefix takes 1
  // and the suffix 0, giving removed [A] and added [].
  size_t s = 0;
  while (s < a.size() - p && s < b.size() - p && a[a.size() - 1 - s] == b[b.size() - 1 - s]) ++s;
  TagDiff d;
  d.removed.assign(a.begin() + static_cast<ptrdiff_t>(p), a.end() - static_cast<ptrdiff_t>(s));
  d.added.assign(b.begin() + static_cast<ptrdiff_t>(p), b.end() - static_cast<ptrdiff_t>(s));
  return d;
}

Scan scanFile(const std::string& bytes) {
  Scan scan;
  DxfTagReader reader(bytes);
  const DxfFormat format = reader.format();
  std::string section, table, type;
  std::string layerName;
  bool inBlockRecord = false;
  DxfTag t;
  std::vector<DxfTag> record;
  auto flush = [&]() {
    if (record.empty()) return;
    type = std::string(record[0].value);
    if (type == "SECTION" && record.size() > 1) section = std::string(record[1].value);
    // The whole header arrives as one record, since its variables carry no code-0 tags before
    // ENDSEC. Each name keeps the first tag after its 9, and emplace keeps the first of any
    // repeated names.
    if (section == "HEADER" && type == "SECTION") {
      for (size_t i = 2; i + 1 < record.size(); ++i)
        if (record[i].code == 9 && record[i + 1].code != 9) {
          scan.header.emplace(std::string(record[i].value), std::string(record[i + 1].value));
          int64_t v = 0;
          if (record[i].value == "$TILEMODE" && toInt(record[i + 1], format, v)) scan.tilemode = static_cast<int>(v);
        }
    }
    if (type == "TABLE" && record.size() > 1) table = std::string(record[1].value);
    if (section == "ENTITIES" || section == "BLOCKS") {
      // The structural markers are not counted, and neither are VERTEX and SEQEND, so a polyline
      // counts once.
      if (type != "BLOCK" && type != "ENDBLK" && type != "ENDSEC" && type != "SEQEND" && type != "VERTEX" &&
          type != "SECTION" && type != "EOF")
        ++scan.entityCounts[type];
    }
    if (section == "TABLES" && type == "LAYER") {
      std::string name;
      // A layer without a 62 or 70 tag is recorded with color 7 or flags 0.
      int64_t flags = 0, color = 7;
      for (const DxfTag& r : record) {
        if (r.code == 2) name = std::string(r.value);
        if (r.code == 70) toInt(r, format, flags);
        if (r.code == 62) toInt(r, format, color);
      }
      scan.layerFlags[name] = static_cast<int>(flags);
      scan.layerColor[name] = static_cast<int>(color);
    }
    if (section == "TABLES" && type == "BLOCK_RECORD") {
      // This is never reset, so once the block record table has been seen, BLOCK entries add no
      // names and blockRecords holds each name once.
      inBlockRecord = true;
      for (const DxfTag& r : record)
        if (r.code == 2) scan.blockRecords.push_back(std::string(r.value));
    }
    if (section == "BLOCKS" && type == "BLOCK" && !inBlockRecord) {
      for (const DxfTag& r : record)
        if (r.code == 2) {
          scan.blockRecords.push_back(std::string(r.value));
          break;
        }
    }
    if (section == "OBJECTS" && type == "LAYOUT") {
      // The layout's name is the first code 1 after the AcDbLayout marker; code 1 tags before that
      // marker are skipped.
      bool inLayout = false;
      for (const DxfTag& r : record) {
        if (r.code == 100 && r.value == "AcDbLayout") inLayout = true;
        if (inLayout && r.code == 1) {
          scan.layouts.push_back(std::string(r.value));
          break;
        }
      }
    }
    record.clear();
  };
  while (reader.next(t)) {
    // A code-0 tag closes the record before it, so the final record needs the flush after the
    // loop.
    if (t.code == 0) flush();
    record.push_back(t);
    if (t.code == 0 && t.value == "EOF") break;
  }
  flush();
  return scan;
}

std::unique_ptr<YqDbDatabase> load(const std::string& bytes, std::vector<std::string>* warnings) {
  DxfError err;
  auto db = readDxfBuffer(bytes, &err, warnings);
  EXPECT_TRUE(db) << err.describe();
  return db;
}

std::string save(const YqDbDatabase& db) {
  std::string out, err;
  EXPECT_EQ(writeDxfBuffer(db, out, &err), Yqx::eOk) << err;
  return out;
}

std::vector<YqDbObjectId> entitiesOf(const YqDbDatabase& db, YqDbObjectId blockRecord) {
  YqDbBlockTableRecord* btr = nullptr;
  // A block record that cannot be opened gives an empty list.
  if (yqdbOpenObject(btr, blockRecord, YqDb::kForRead) != Yqx::eOk) return {};
  std::vector<YqDbObjectId> ids = btr->entityIds();
  btr->close();
  return ids;
}

std::vector<YqDbObjectId> allEntities(const YqDbDatabase& db) {
  std::vector<YqDbObjectId> all;
  YqDbBlockTable* bt = nullptr;
  if (yqdbOpenObject(bt, db.blockTableId(), YqDb::kForRead) != Yqx::eOk) return all;
  const auto records = bt->recordIds();
  bt->close();
  for (YqDbObjectId r : records) {
    for (YqDbObjectId e : entitiesOf(db, r)) {
      all.push_back(e);
      YqDbBlockReference* ref = nullptr;
      if (yqdbOpenObject(ref, e, YqDb::kForRead) == Yqx::eOk) {
        // Attributes follow their block reference directly, so the order matches the order of the
        // entities.
        for (YqDbObjectId a : ref->attributeIds()) all.push_back(a);
        ref->close();
      }
    }
  }
  return all;
}

}  // namespace yqdxf::iotest
