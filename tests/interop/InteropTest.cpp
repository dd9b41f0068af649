// Interop: every fixture, the example and every real drawing is read by our
// reader, edited (one text replaced, a line added where the file has
// handles), saved by our writer, and read again by ezdxf, an independent DXF
// library, which must find the same entities and texts apart from the edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DxfError.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqHostRunner.h"
#include "YqTestDrawing.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> interopDrawings() {
  std::vector<std::string> files;
  for (const fs::path& p : yqtest::drawingsIn({yqtest::fixturePath(), yqtest::realDxfPath(), yqtest::sourcePath("examples")}))
    files.push_back(p.string());
  return files;
}

struct Edit {
  std::string handle;  // empty when model space holds no text
  std::string oldText;
};

// Replaces the text of the first TEXT or MTEXT of model space.
Edit editFirstText(YqDbDatabase& db, const YqString& text) {
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForRead);
  if (!ms) return {};
  for (YqDbObjectId id : ms->entityIds()) {
    if (id.isErased()) continue;
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite);
    if (!ent) continue;  // locked layer and the like: try the next one
    if (auto* t = YqDbText::cast(ent.get())) {
      Edit e{id.handle().toString(), yq::toUtf8(t->textString())};
      t->setTextString(text);
      return e;
    }
    if (auto* m = YqDbMText::cast(ent.get())) {
      Edit e{id.handle().toString(), yq::toUtf8(m->contents())};
      m->setContents(text);
      return e;
    }
  }
  return {};
}

class Interop : public ::testing::TestWithParam<std::string> {};

TEST_P(Interop, EzdxfReadsOurSavedDrawing) {
  const std::string original = GetParam();
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(original, &err);
  ASSERT_TRUE(db) << err.describe();

  const YqString newText = u"互操作 interop 测试";
  const Edit edit = editFirstText(*db, newText);
  // Files written without handles get none for new entities either way;
  // adding is checked where handles identify what was added.
  const bool add =
      db->dxfVersion() >= "AC1015" &&
      !yqtest::append(db->modelSpaceId(), new YqDbLine(YqGePoint3d(1, 2, 0), YqGePoint3d(30, 40, 0)))
           .isNull();

  const fs::path dir = fs::path(testing::TempDir()) / "yq_interop";
  fs::create_directories(dir);
  const fs::path saved = dir / fs::path(original).filename();
  std::string saveErr;
  ASSERT_EQ(yqdxf::writeDxfFile(*db, saved.string(), &saveErr), Yqx::eOk) << saveErr;

  using yqtest::shellQuote;
  std::string cmd = "/usr/bin/python3 " + shellQuote(yqtest::sourcePath("tests/interop/ezdxf_compare.py").string()) +
                    " " + shellQuote(original) + " " + shellQuote(saved.string());
  if (!edit.handle.empty())
    cmd += " --text " + shellQuote(edit.handle + "=" + yq::toUtf8(newText)) + " --old " + shellQuote(edit.oldText);
  if (add) cmd += " --added LINE";
  const yqtest::HostRun r = yqtest::runShell(cmd + " 2>&1");
  if (r.status == 3) GTEST_SKIP() << "ezdxf cannot read the original: " << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Drawings, Interop, ::testing::ValuesIn(interopDrawings()), testName);

}  // namespace
