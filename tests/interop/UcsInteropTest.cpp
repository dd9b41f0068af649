// The current UCS ($UCSORG, $UCSXDIR, $UCSYDIR) and named UCSs (UCS table
// records) written by our writer and read by ezdxf; an unchanged UCS leaves
// the file's bytes as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DxfError.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "YqDbDatabase.h"
#include "YqDbUCSTable.h"
#include "YqDbUCSTableRecord.h"
#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

// Origin (10, 20, 0), with X along world Y and Y along world −X: the world frame turned a quarter
// about Z.
const YqGeUcsFrame kTurned{{10, 20, 0}, {0, 1, 0}, {-1, 0, 0}};

// Adds a named UCS record to the drawing's UCS table. The record is closed after add has given it
// an id, and then the table is closed.
void addNamedUcs(YqDbDatabase& db, const YqString& name, const YqGeUcsFrame& ucs) {
  YqDbUCSTable* table = nullptr;
  ASSERT_EQ(yqdbOpenObject(table, db.rootId(YqDbDatabase::kUcsTable), YqDb::kForWrite), Yqx::eOk);
  auto* rec = new YqDbUCSTableRecord;
  ASSERT_EQ(rec->setName(name), Yqx::eOk);
  rec->setOrigin(ucs.origin);
  rec->setXAxis(ucs.xAxis);
  rec->setYAxis(ucs.yAxis);
  YqDbObjectId id;
  ASSERT_EQ(table->add(id, rec), Yqx::eOk);
  rec->close();
  table->close();
}

std::string ezdxfUcs(const std::string& bytes, const std::string& name) {
  // The process id in the name keeps concurrent runs apart. The stem argument keeps each fixture's
  // file apart.
  const fs::path file = fs::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()) + ".dxf");
  {
    FILE* f = std::fopen(file.c_str(), "wb");
    EXPECT_TRUE(f);
    // An unopened file has already failed the test, so an empty result is returned without running
    // ezdxf.
    if (!f) return {};
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  const yqtest::HostRun r = yqtest::runEzdxfScript("ezdxf_ucs.py", yqtest::shellQuote(file.string()));
  // The file is removed before the status is checked, so a failed run leaves nothing behind.
  fs::remove(file);
  EXPECT_EQ(r.status, 0) << r.out;
  return r.out;
}

// The ezdxf script's expected printout: the three header variables of kTurned, then one line for
// the named UCS giving its name, origin, X axis and Y axis.
const char* const kWritten =
    "$UCSORG 10 20 0\n$UCSXDIR 0 1 0\n$UCSYDIR -1 0 0\nUCS Turned 10 20 0 0 1 0 -1 0 0\n";

class UcsInterop : public ::testing::TestWithParam<const char*> {};

TEST_P(UcsInterop, CurrentAndNamedUcsAreReadByEzdxf) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath(GetParam()).string(), &err);
  ASSERT_TRUE(db) << err.describe();
  // Every fixture starts in the world UCS, so the kTurned written afterwards is a real change.
  EXPECT_TRUE(db->ucs().isWorld());
  ASSERT_EQ(db->setUcs(kTurned), Yqx::eOk);
  addNamedUcs(*db, u"Turned", kTurned);
  std::string bytes, why;
  ASSERT_EQ(yqdxf::writeDxfBuffer(*db, bytes, &why), Yqx::eOk) << why;
  EXPECT_EQ(ezdxfUcs(bytes, fs::path(GetParam()).stem().string()), kWritten);
  // Our reader reads back what it wrote.
  std::unique_ptr<YqDbDatabase> again = yqdxf::readDxfBuffer(bytes, &err);
  ASSERT_TRUE(again) << err.describe();
  // Reading the written bytes back gives the same current UCS.
  EXPECT_EQ(again->ucs(), db->ucs());
}

TEST_P(UcsInterop, AUcsSetBackLeavesTheBytes) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath(GetParam()).string(), &err);
  ASSERT_TRUE(db) << err.describe();
  std::string before, after, why;
  ASSERT_EQ(yqdxf::writeDxfBuffer(*db, before, &why), Yqx::eOk) << why;
  const YqGeUcsFrame loaded = db->ucs();
  ASSERT_EQ(db->setUcs(kTurned), Yqx::eOk);
  // Restoring the loaded UCS must leave nothing marked changed. Byte-identical output proves it.
  ASSERT_EQ(db->setUcs(loaded), Yqx::eOk);
  ASSERT_EQ(yqdxf::writeDxfBuffer(*db, after, &why), Yqx::eOk) << why;
  EXPECT_EQ(after, before);
}

// Both tests run on each fixture, named by its stem.
INSTANTIATE_TEST_SUITE_P(Fixtures, UcsInterop,
                         ::testing::Values("editor_plan.dxf", "r12_simple.dxf", "binary_r2018.dxf",
                                           "chinese_r2000_ansi936.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return fs::path(info.param).stem().string();
                         });

// A database built in memory has no file bytes to keep, yet its UCS and named UCS are still
// written.
TEST(UcsInteropNew, ADrawingWithoutAFileWritesItsUcs) {
  YqDbDatabase db;
  ASSERT_EQ(db.setUcs(kTurned), Yqx::eOk);
  addNamedUcs(db, u"Turned", kTurned);
  std::string bytes, why;
  ASSERT_EQ(yqdxf::writeDxfBuffer(db, bytes, &why), Yqx::eOk) << why;
  EXPECT_EQ(ezdxfUcs(bytes, "new_drawing_ucs"), kWritten);
}

}  // namespace
