// A drawing read with its ENTITIES section (and large blocks) cut into runs
// on two threads is the drawing a one-thread load gives: the same saved
// bytes, entities (handle, class, owner, in order), warnings, and for a
// broken file the same error and no drawing. Small runs make the small
// fixtures cut in many places, at every kind of record.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "DxfIoTestUtil.h"
#include "DxfReader.h"
#include "YqDbDatabase.h"
#include "YqDbObject.h"
#include "YqTestDrawing.h"
#include "YqTestPaths.h"

namespace yqdxf::iotest {
namespace {

struct Loaded {
  bool ok = false;
  std::string error;
  std::vector<std::string> warnings;
  std::string saved;
  std::string touched;                // saved after every object was opened for write
  std::vector<std::string> entities;  // "handle class owner", in order
  std::string handseed;               // where new objects' handles start
  std::string withNewText;            // saved after a text was added to model space
};

Loaded loadWith(const std::string& bytes, unsigned threads, size_t runBytes) {
  DxfReadOptions options;
  options.threads = threads;
  options.runBytes = runBytes;
  Loaded out;
  DxfError err;
  auto db = readDxfBuffer(bytes, &err, &out.warnings, {}, options);
  out.ok = db != nullptr;
  if (!db) {
    out.error = err.describe();
    return out;
  }
  out.handseed = db->handseed().toString();
  out.saved = save(*db);
  // Opened for write, each object is written through its attribute table:
  // every value read shows in the bytes.
  for (YqDbObjectId id : db->objectIds()) {
    YqDbObject* obj = nullptr;
    if (yqdbOpenObject(obj, id, YqDb::kForWrite) == Yqx::eOk) obj->close();
  }
  out.touched = save(*db);
  for (YqDbObjectId id : allEntities(*db)) {
    YqDbObjectPointer<YqDbObject> obj(id, YqDb::kForRead);
    if (!obj) continue;
    out.entities.push_back(obj->getDbHandle().toString() + " " + yq::toUtf8(obj->isA()->name()) + " " +
                           obj->ownerId().handle().toString());
  }
  yqtest::addText(db->modelSpaceId(), u"新");
  out.withNewText = save(*db);
  return out;
}

void expectSame(const Loaded& one, const Loaded& two) {
  ASSERT_EQ(one.ok, two.ok) << (one.ok ? two.error : one.error);
  EXPECT_EQ(one.error, two.error);
  EXPECT_EQ(one.warnings, two.warnings);
  EXPECT_EQ(one.entities, two.entities);
  EXPECT_EQ(one.handseed, two.handseed);
  EXPECT_TRUE(one.saved == two.saved) << "saved drawings differ (" << one.saved.size() << " and "
                                      << two.saved.size() << " bytes)";
  EXPECT_TRUE(one.touched == two.touched) << "drawings saved after opening differ";
  EXPECT_TRUE(one.withNewText == two.withNewText) << "drawings saved with a new text differ";
}

// A drawing of every fixture's tables with `count` generated entities of
// every kind of record a run may meet: plain entities, sequences (POLYLINE
// with VERTEX records, block references with attributes; some without their
// SEQEND), extended data,
// references to other handles, unknown kinds, a layer missing from the
// table, records without a handle or with one already used, paper space,
// Chinese texts.
std::string generatedDrawing(int count) {
  std::string text = readFile(fixture("all_entities_r2018.dxf"));
  std::string ents;
  unsigned handle = 0x10000;
  auto tag = [&](const char* code, const std::string& value) {
    ents += code;
    ents += '\n';
    ents += value;
    ents += '\n';
  };
  auto head = [&](const char* type, const char* layer) {
    char h[16];
    std::snprintf(h, sizeof h, "%X", handle++);
    tag("  0", type);
    tag("  5", h);
    tag("100", "AcDbEntity");
    tag("  8", layer);
  };
  for (int i = 0; i < count; ++i) {
    const std::string x = std::to_string(i) + ".5", y = std::to_string(i % 97) + ".25";
    switch (i % 12) {
      case 0:
        head("LINE", "WALL");
        tag("100", "AcDbLine");
        tag(" 10", x), tag(" 20", y), tag(" 30", "0.0");
        tag(" 11", y), tag(" 21", x), tag(" 31", "0.0");
        break;
      case 1:
        head("TEXT", "0");
        tag("100", "AcDbText");
        tag(" 10", x), tag(" 20", y), tag(" 30", "0.0");
        tag(" 40", "2.5");
        tag("  1", "客厅 " + std::to_string(i));
        tag("100", "AcDbText");
        break;
      case 2:
        head("MTEXT", "文字");
        tag("100", "AcDbMText");
        tag(" 10", x), tag(" 20", y), tag(" 30", "0.0");
        tag(" 40", "2.5"), tag(" 41", "30.0");
        tag("  1", "{\\fSimSun|b0|i0|c134;主卧}\\P面积 " + std::to_string(i) + "m²");
        break;
      case 3:
        head("LWPOLYLINE", "WALL");
        tag("100", "AcDbPolyline");
        tag(" 90", "3"), tag(" 70", "1");
        tag(" 10", x), tag(" 20", y), tag(" 42", "0.5");
        tag(" 10", y), tag(" 20", x);
        tag(" 10", "0.0"), tag(" 20", "0.0");
        break;
      case 4:
        head("POLYLINE", "0");
        tag("100", "AcDb2dPolyline");
        tag(" 66", "1"), tag(" 10", "0.0"), tag(" 20", "0.0"), tag(" 30", "0.0");
        for (int v = 0; v < 2; ++v) {
          head("VERTEX", "0");
          tag("100", "AcDbVertex");
          tag("100", "AcDb2dVertex");
          tag(" 10", v ? x : y), tag(" 20", v ? y : x), tag(" 30", "0.0");
        }
        if (i % 24 != 4) head("SEQEND", "0");  // else the next record ends it
        break;
      case 5:
        head("INSERT", "0");
        tag("100", "AcDbBlockReference");
        tag(" 66", "1"), tag("  2", "INNER_内");
        tag(" 10", x), tag(" 20", y), tag(" 30", "0.0");
        if (i % 24 == 5) break;  // attributes said to follow, and none do
        head("ATTRIB", "0");
        tag("100", "AcDbText");
        tag(" 10", x), tag(" 20", y), tag(" 30", "0.0");
        tag(" 40", "2.0"), tag("  1", "属性 " + std::to_string(i));
        tag("100", "AcDbAttribute");
        tag("  2", "TAG"), tag(" 70", "0");
        head("SEQEND", "0");
        break;
      case 6:
        head("CIRCLE", "WALL");
        tag("100", "AcDbCircle");
        tag(" 10", x), tag(" 20", y), tag(" 30", "0.0"), tag(" 40", "3.0");
        tag("1001", "ACAD"), tag("1000", "附注 " + std::to_string(i));
        break;
      case 7: {
        // Its reactor is the circle just before it.
        char owner[16];
        std::snprintf(owner, sizeof owner, "%X", handle - 1);
        tag("  0", "ARC");
        char h[16];
        std::snprintf(h, sizeof h, "%X", handle++);
        tag("  5", h);
        tag("102", "{ACAD_REACTORS"), tag("330", owner), tag("102", "}");
        tag("100", "AcDbEntity"), tag("  8", "0");
        tag("100", "AcDbCircle");
        tag(" 10", x), tag(" 20", y), tag(" 30", "0.0"), tag(" 40", "3.0");
        tag("100", "AcDbArc");
        tag(" 50", "10.0"), tag(" 51", "80.0");
        break;
      }
      case 8:
        head("ACME_THING", "0");
        tag("100", "AcmeThing"), tag("  1", "kept as read"), tag(" 10", x);
        break;
      case 9:
        tag("  0", "LINE");
        tag("100", "AcDbEntity"), tag("  8", "0");
        tag("100", "AcDbLine");
        tag(" 10", x), tag(" 20", y), tag(" 11", y), tag(" 21", x);
        break;
      case 10:
        tag("  0", "LINE");
        tag("  5", "10000");  // the first generated line's handle
        tag("100", "AcDbEntity"), tag("  8", "0");
        tag("100", "AcDbLine");
        tag(" 10", x), tag(" 20", y), tag(" 11", y), tag(" 21", x);
        break;
      default:
        head("POINT", "0");
        tag(" 67", "1");
        tag("100", "AcDbPoint");
        tag(" 10", x), tag(" 20", y), tag(" 30", "0.0");
        break;
    }
  }
  // The file's largest handle, on a plain record: new handles go above it.
  tag("  0", "POINT"), tag("  5", "7FFFFFF"), tag("100", "AcDbEntity"), tag("  8", "0");
  tag("100", "AcDbPoint"), tag(" 10", "1.0"), tag(" 20", "2.0"), tag(" 30", "0.0");
  const size_t entities = text.find("\nENTITIES\n");
  const size_t endsec = text.find("  0\nENDSEC\n", entities);
  text.insert(endsec, ents);
  return text;
}

const std::string& generated() {
  static const std::string text = generatedDrawing(2400);
  return text;
}

TEST(DxfThreadedLoad, GeneratedDrawingIsTheOneThreadDrawing) {
  const Loaded one = loadWith(generated(), 1, 4096);
  ASSERT_TRUE(one.ok) << one.error;
  ASSERT_GT(one.entities.size(), 2400u);
  EXPECT_EQ(one.saved, generated());
  // The made-up layers and the repaired handles.
  const auto warned = [&](const std::string& what) {
    return std::any_of(one.warnings.begin(), one.warnings.end(),
                       [&](const std::string& w) { return w.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(warned("layer \"WALL\" is not in the LAYER table"));
  EXPECT_TRUE(warned("duplicate handle 10000 replaced by a new one"));
  EXPECT_TRUE(warned("block reference with attributes has no SEQEND"));
  EXPECT_TRUE(warned("POLYLINE has no SEQEND"));
  for (size_t runBytes : {64u, 1000u, 4096u, 65536u}) {
    SCOPED_TRACE(runBytes);
    expectSame(one, loadWith(generated(), 2, runBytes));
  }
  expectSame(one, loadWith(generated(), 3, 512));
}

// Every fixture and real drawing (ASCII and binary, R12 to 2018, ANSI_936).
class DxfThreadedLoadAll : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(DxfThreadedLoadAll, TwoThreadsGiveTheOneThreadDrawing) {
  const std::string bytes = readFile(GetParam());
  const Loaded one = loadWith(bytes, 1, 64);
  for (size_t runBytes : {64u, 700u}) {
    SCOPED_TRACE(runBytes);
    expectSame(one, loadWith(bytes, 2, runBytes));
  }
}

INSTANTIATE_TEST_SUITE_P(AllDrawings, DxfThreadedLoadAll,
                         ::testing::ValuesIn(yqtest::drawingsIn({yqtest::fixturePath(), yqtest::realDxfPath()})),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                           std::string name = info.param.stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

// A file broken inside its entities fails as a one-thread load fails, with
// the same message and line, whichever run holds the fault.
struct Damage {
  const char* name;
  std::string (*apply)(const std::string& text, size_t at);
};

// The start of the line holding the text `what` at or after `from`.
size_t lineOf(const std::string& text, const std::string& what, size_t from) {
  const size_t at = text.find("\n" + what + "\n", from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no line " << what << " after byte " << from;
    return 0;
  }
  return at + 1;
}

// `text` with the n bytes at `at` put in place of by `by`.
std::string with(const std::string& text, size_t at, size_t n, std::string_view by) {
  return text.substr(0, at) + std::string(by) + text.substr(std::min(text.size(), at + n));
}

size_t endOfEntities(const std::string& t) { return lineOf(t, "ENDSEC", t.find("\nENTITIES\n")) - 4; }

std::vector<Damage> damages() {
  return {
      {"NumberNotANumber", [](const std::string& t, size_t at) { return with(t, lineOf(t, " 20", at) + 4, 1, "x"); }},
      {"GroupCodeNotANumber", [](const std::string& t, size_t at) { return with(t, lineOf(t, " 10", at), 3, "1x0"); }},
      {"NulByte",
       [](const std::string& t, size_t at) { return with(t, lineOf(t, "  1", at) + 5, 1, std::string_view("\0", 1)); }},
      {"TextNotUtf8", [](const std::string& t, size_t at) { return with(t, lineOf(t, "  1", at) + 4, 1, "\xff"); }},
      {"Truncated", [](const std::string& t, size_t at) { return t.substr(0, lineOf(t, " 10", at) + 4); }},
      {"SectionUnended", [](const std::string& t, size_t) { return with(t, endOfEntities(t), 11, ""); }},
      {"EofInsideSection",
       [](const std::string& t, size_t) { return t.substr(0, endOfEntities(t)) + "  0\nEOF\n"; }},
  };
}

// An R12 drawing whose entities alone carry handles: a new object gets one
// too, above theirs, though other threads read them.
TEST(DxfThreadedLoad, HandlesOfEntitiesReadElsewhereCount) {
  // The block's line names layer 0 first, so no entity waits for that name.
  std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                     "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0.0\n 20\n0.0\n"
                     "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n  0\nENDBLK\n  8\n0\n"
                     "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < 300; ++i)
    text += "  0\nLINE\n  5\n" + std::to_string(100 + i) + "\n  8\n0\n 10\n" + std::to_string(i) +
            ".0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n";
  text += "  0\nENDSEC\n  0\nEOF\n";
  const Loaded one = loadWith(text, 1, 4096);
  ASSERT_TRUE(one.ok) << one.error;
  EXPECT_NE(one.withNewText.find("\nTEXT\n"), std::string::npos);
  expectSame(one, loadWith(text, 2, 256));
}

TEST(DxfThreadedLoad, BrokenFileFailsAsOneThreadLoadFails) {
  const std::string& good = generated();
  const size_t entities = good.find("\nENTITIES\n");
  const size_t span = good.find("  0\nENDSEC\n", entities) - entities;
  for (const Damage& d : damages()) {
    for (const double where : {0.05, 0.5, 0.93}) {
      SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(where));
      const std::string broken = d.apply(good, entities + static_cast<size_t>(where * span));
      const Loaded one = loadWith(broken, 1, 4096);
      ASSERT_FALSE(one.ok);
      expectSame(one, loadWith(broken, 2, 1000));
    }
  }
}

TEST(DxfThreadedLoad, BrokenBinaryFileFailsAsOneThreadLoadFails) {
  const std::string good = readFile(fixture("binary_r2018.dxf"));
  const size_t entities = good.find("ENTITIES");
  ASSERT_NE(entities, std::string::npos);
  for (const double where : {0.3, 0.6, 0.9}) {
    const size_t cut = entities + static_cast<size_t>(where * static_cast<double>(good.size() - entities));
    // Cut short, and a byte of nonsense in place of a group code's.
    std::string scrambled = good;
    scrambled[cut] = '\x7f';
    for (const std::string& broken : {good.substr(0, cut), scrambled}) {
      const Loaded one = loadWith(broken, 1, 64);
      const Loaded two = loadWith(broken, 2, 64);
      expectSame(one, two);
    }
  }
}

}  // namespace
}  // namespace yqdxf::iotest
