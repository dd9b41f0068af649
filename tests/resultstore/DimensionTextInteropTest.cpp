// Every dimension of every fixture, real drawing and example whose block
// holds an MTEXT is indexed with that MTEXT's plain text: our reader and the
// text walk against ezdxf, an independent DXF library
// (tests/interop/ezdxf_dimension_texts.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "DxfReader.h"
#include "StoreTestSupport.h"
#include "TextKind.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "TextSourceVisitor.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDimension.h"
#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

// Gathers every drawing under the fixture, real-drawing and examples directories as the test
// parameters.
std::vector<std::string> drawings() {
  std::vector<std::string> files;
  for (const fs::path& p :
       yqtest::drawingsIn({yqtest::fixturePath(), yqtest::realDxfPath(), yqtest::sourcePath("examples")}))
    files.push_back(p.string());
  return files;
}

// Undoes the script's backslash escapes: \t, \n and \r become control characters, and any other
// escaped character stands for itself, so a doubled backslash becomes one. A lone trailing
// backslash is kept, e.g. the four characters a, backslash, n, b become "a", newline, "b".
std::string unescaped(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// status stays -1 until the script has run; byHandle maps each dimension's handle to the plain
// text ezdxf expects.
struct BlockTexts {
  int status = -1;
  std::string error;
  std::map<std::string, std::string> byHandle;  // UTF-8 plain texts
};

// Each output line is a handle, a tab, then the escaped text; lines without a tab are skipped. On
// a nonzero status the output is kept as the error and the map stays empty.
BlockTexts ezdxfBlockTexts(const std::string& path) {
  BlockTexts r;
  const yqtest::HostRun run =
      yqtest::runEzdxfScript("ezdxf_dimension_texts.py", yqtest::shellQuote(path));
  r.status = run.status;
  if (r.status != 0) {
    r.error = run.out;
    return r;
  }
  const std::string& out = run.out;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) r.byHandle[line.substr(0, tab)] = unescaped(line.substr(tab + 1));
  }
  return r;
}

// Paragraph breaks as ezdxf writes them.
std::string asEzdxfPlain(std::string s) {
  // Drops the \r of each \r\n, so "a\r\nb" becomes "a\nb"; the next search starts at the \n left
  // in place.
  for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at)) s.erase(at, 1);
  return s;
}

class DimensionTextInterop : public ::testing::TestWithParam<std::string> {};

TEST_P(DimensionTextInterop, TheBlocksMTextIsTheIndexedText) {
  const BlockTexts theirs = ezdxfBlockTexts(GetParam());
  // Status 1 means ezdxf could not read the drawing, which skips the test; any other nonzero
  // status fails it.
  if (theirs.status == 1) GTEST_SKIP() << "ezdxf cannot read the drawing: " << theirs.error;
  ASSERT_EQ(theirs.status, 0) << theirs.error;

  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(GetParam(), &err);
  ASSERT_TRUE(db) << err.describe();
  useChineseTexts();
  TextLayerClasses layers;
  size_t checked = 0;
  std::vector<YqDbObjectId> records;
  {
    YqDbObjectPointer<YqDbBlockTable> table(db->blockTableId(), YqDb::kForRead);
    records = table->recordIds();
  }
  for (YqDbObjectId record : records) {
    std::vector<YqDbObjectId> ids;
    {
      YqDbObjectPointer<YqDbBlockTableRecord> block(record, YqDb::kForRead);
      ids = block->entityIds();
    }
    for (YqDbObjectId id : ids) {
      // Our entities are matched to ezdxf's by handle string; entities it does not list are
      // skipped.
      const auto expected = theirs.byHandle.find(id.handle().toString());
      if (expected == theirs.byHandle.end()) continue;
      {
        YqDbObjectPointer<YqDbDimension> dim(id, YqDb::kForRead);
        ASSERT_TRUE(dim) << "ezdxf's dimension " << expected->first << " is not one of ours";
        EXPECT_TRUE(dim->showsBlockText()) << expected->first;
      }
      TextSourceVisitor visitor(layers, {});
      std::vector<TextHit> hits;
      visitor.visit(id, TextSourceContext::forLayout(u"Model"), hits);
      std::string indexed;
      // Only dimension-kind hits count; with several, the last one's text is compared, and with
      // none the text stays empty.
      for (const TextHit& h : hits)
        if (h.m_entType == kTextKindDimension) indexed = yq::toUtf8(h.m_strTextForDis);
      EXPECT_EQ(asEzdxfPlain(indexed), expected->second) << "dimension " << expected->first;
      ++checked;
    }
  }
  // checked only grows for handles found in our block records, so equality shows that every
  // dimension ezdxf lists was found here.
  EXPECT_EQ(checked, theirs.byHandle.size()) << "every dimension ezdxf lists is ours";
  RecordProperty("dimensions_checked", static_cast<int>(checked));
}

INSTANTIATE_TEST_SUITE_P(Drawings, DimensionTextInterop, ::testing::ValuesIn(drawings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = fs::path(info.param).stem().string();
                           // Test names are the file stems with each non-alphanumeric character
                           // replaced, e.g. "a-b.dxf" becomes "a_b".
                           std::replace_if(n.begin(), n.end(), [](char ch) { return !isalnum(static_cast<unsigned char>(ch)); }, '_');
                           return n;
                         });

}  // namespace
