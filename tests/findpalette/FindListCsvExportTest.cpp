// The export of the palette's hit list to CSV: the field rule and the file
// name rule, then the export from a real dialog's list through a recording
// UI service, read back with Python's csv module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FindListCsvExport.h"
#include "FindListTestDialog.h"
#include "KitTestSupport.h"
#include "TextKindNames.h"
#include "YqFindCsv.h"
#include "YqHostRunner.h"
#include "YqHostText.h"
#include "YqLanguageGuard.h"
#include "YqResourceLibrary.h"
#include "YqTestPaths.h"
#include "YqUiService.h"

namespace {
namespace fs = std::filesystem;

TEST(YqFindCsv, FieldsAreQuotedWhenTheyNeedIt) {
  // csvField quotes only a field that contains a comma, a quote, LF or CR, and it doubles any
  // inner quotes: say "hi" becomes "say ""hi""". csvQuotedField always adds quotes, so the empty
  // text becomes "".
  struct Case {
    const char16_t* text;
    const char* field;   // csvField
    const char* quoted;  // csvQuotedField
  };
  const Case cases[] = {
      {u"plain", "plain", "\"plain\""},
      {u"", "", "\"\""},
      {u"a,b", "\"a,b\"", "\"a,b\""},
      {u"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
      {u"up\ndown", "\"up\ndown\"", "\"up\ndown\""},
      {u"up\rdown", "\"up\rdown\"", "\"up\rdown\""},
      {u"会议室 A-1", "会议室 A-1", "\"会议室 A-1\""},
      {u"会议室，一层", "会议室，一层", "\"会议室，一层\""},  // a full-width comma is text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(csvField(c.text), c.field) << c.field;
    EXPECT_EQ(csvQuotedField(c.text), c.quoted) << c.quoted;
  }
}

TEST(YqFindCsv, CsvIsAppendedUnlessTheNameEndsWithItInAnyCase) {
  // The suffix test ignores case and needs no dot: "xcsv" stays as it is, while "cs" and "y.txt"
  // gain ".csv".
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"data", u"data.csv"}, {u"x.CSV", u"x.CSV"},   {u"x.Csv", u"x.Csv"},
      {u"xcsv", u"xcsv"},     {u"y.txt", u"y.txt.csv"}, {u"cs", u"cs.csv"},
      {u"/tmp/结果", u"/tmp/结果.csv"},
  };
  for (const auto& [typed, path] : cases) EXPECT_EQ(csvFilePath(typed), path);
}

// A UI service that answers the file dialog as told and keeps every
// question.
class RecordingService : public YqUiService {
 public:
  struct Box {
    YqString text, title;
    unsigned type;
  };
  // Every message box is recorded and answered with OK.
  int messageBox(YqStringView text, YqStringView title, unsigned type) override {
    boxes.push_back({YqString(text), YqString(title), type});
    return YQID_OK;
  }
  // The request is recorded, and answer comes back as set; nullopt stands for a cancelled dialog
  // in WhatStopsAnExportIsSaidAndWritesNothing.
  std::optional<YqString> fileDialog(const YqUiFileRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  YqUiChoice choose(const YqUiChoiceRequest&) override { return {}; }
  // The service reports itself non-interactive, so the export takes the path where no person
  // answers.
  bool isInteractive() const override { return false; }

  std::optional<YqString> answer;
  std::vector<YqUiFileRequest> requests;
  std::vector<Box> boxes;
};

// Each byte becomes two lowercase hex digits, high nibble first; for example, "A" (0x41) gives
// "41". The output holds no spaces or line feeds, so fields that contain commas, quotes or
// newlines still compare as one line per record.
std::string hex(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class FindListCsvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ensureApp();
    // The host language is Chinese, so the header and the messages the tests expect are the
    // Chinese texts.
    yqSetHostLanguage(kYqResChinese);
    ASSERT_NE(res.handle(), nullptr);
    saved = yquiService();
    yquiSetService(&service);
    dialog = std::make_unique<findpalettetest::ListDialog>(res.handle());
    ASSERT_TRUE(dialog->Create());
  }
  // The previous service is restored, because service dies with the fixture.
  void TearDown() override { yquiSetService(saved); }
  CFindListCtrl& list() { return dialog->list(); }
  // The path given as the file dialog's answer is passed as UTF-8, and hits is the count the
  // palette would pass.
  bool exportTo(const fs::path& answer, size_t hits) {
    service.answer = yq::fromUtf8(answer.string());
    return exportFindListCsv(list().control(), hits);
  }
  // Each record of the file as Python's csv module reads it, fields
  // hex-encoded (read_csv_fields.py).
  static std::vector<std::string> recordsOf(const fs::path& file) {
    // stderr is merged into r.out, so a Python error shows up in the failure message on the next
    // line.
    const yqtest::HostRun r = yqtest::runShell(
        "/usr/bin/python3 " +
        yqtest::shellQuote(yqtest::sourcePath("tests/findpalette/read_csv_fields.py").string()) + " " +
        yqtest::shellQuote(file.string()) + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::string record(const std::vector<std::string>& fields) {
    std::string out;
    // Fields are joined with single spaces, the form in which recordsOf's lines are compared.
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? " " : "") + hex(fields[i]);
    return out;
  }

  // Members are destroyed in reverse order, so dialog goes before res, which it was created from,
  // and before the language guard.
  yqtest::LanguageGuard language;
  uitest::KitResources res;
  RecordingService service;
  YqUiService* saved = nullptr;
  std::unique_ptr<findpalettetest::ListDialog> dialog;
  yqtest::ScratchDir dir{"yq_find_list_csv"};
};

TEST_F(FindListCsvTest, EveryFieldSurvivesAReaderOfCsv) {
  struct Case {
    const char16_t* space;
    const char16_t* text;
  };
  const std::vector<Case> cases = {
      {u"模型", u"plain"},
      {u"布局,1", u"a,b,c"},
      {u"Layout", u"say \"hi\""},
      {u"模型", u"上\n下"},        // a lone line feed stays in the text
      {u"模型", u"第一行\r\n第二行"},  // listed on one line
      {u"会议室", u"会议室，一层"},
  };
  // Rows are numbered from 1, while their item value is the index starting at 0; each text is
  // passed through listText, as the list shows it.
  for (size_t i = 0; i < cases.size(); ++i)
    list().addRow(yq::fromUtf8(std::to_string(i + 1)), cases[i].space, u"单行文字",
                  TextKindNames::listText(cases[i].text), static_cast<long long>(i));
  // The answer has no extension, so the file written is hits.csv.
  ASSERT_TRUE(exportTo(dir / "hits", cases.size()));

  const fs::path file = dir / "hits.csv";
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 3u);
  // These first three bytes are the UTF-8 byte order mark; the header line is read after them.
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(3, bytes.find('\n') - 3), "序号,对象位置,对象类型,文字");

  const std::vector<std::string> records = recordsOf(file);
  ASSERT_EQ(records.size(), cases.size() + 1);
  EXPECT_EQ(records[0], record({"序号", "对象位置", "对象类型", "文字"}));
  for (size_t i = 0; i < cases.size(); ++i) {
    // The expected text is what column 3 shows, not the original text, so the CRLF row is compared
    // in its one-line form.
    const std::string shown = yq::toUtf8(list().control().GetItemText(static_cast<int>(i), 3));
    EXPECT_EQ(records[i + 1], record({std::to_string(i + 1), yq::toUtf8(cases[i].space), "单行文字", shown}))
        << shown;
  }
  EXPECT_EQ(yq::toUtf8(list().control().GetItemText(4, 3)), "第一行 第二行");

  // Asked once, the way the palette asks; told where the file went.
  ASSERT_EQ(service.requests.size(), 1u);
  EXPECT_TRUE(service.requests[0].save);
  EXPECT_EQ(service.requests[0].title, u"选择保存路径");
  // The default path is "data" whatever the answer turns out to be.
  EXPECT_EQ(service.requests[0].defaultPath, u"data");
  EXPECT_EQ(service.requests[0].filter, u"csv file(*.csv)");
  ASSERT_EQ(service.boxes.size(), 1u);
  EXPECT_EQ(service.boxes[0].title, u"文字查找");
  const std::string done = yq::toUtf8(service.boxes[0].text);
  EXPECT_NE(done.find("输出EXCEL文件成功。"), std::string::npos) << done;
  EXPECT_NE(done.find("hits.csv"), std::string::npos) << done;
  EXPECT_NE(done.find(dir.path().string()), std::string::npos) << done;
}

TEST_F(FindListCsvTest, RowsGoInTheListsOrderWithTheirNumbersAsIntegers) {
  list().addRow(u"10", u"模型", u"单行文字", u"b", 0);
  list().addRow(u"2", u"模型", u"单行文字", u"a", 1);
  list().addRow(u"1", u"模型", u"单行文字", u"c", 2);
  // Sorting on the text column puts a, b, c in that order, and the export follows the order shown
  // rather than the order the rows were added.
  list().onColumnClick(CFindListCtrl::kText);
  // Only the hits the palette counts are written.
  ASSERT_TRUE(exportTo(dir / "sorted.csv", 2));
  const std::vector<std::string> records = recordsOf(dir / "sorted.csv");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1], record({"2", "模型", "单行文字", "a"}));
  EXPECT_EQ(records[2], record({"10", "模型", "单行文字", "b"}));
}

TEST_F(FindListCsvTest, TheNameGetsCsvUnlessItEndsWithIt) {
  list().addRow(u"1", u"模型", u"单行文字", u"a", 0);
  const std::pair<const char*, const char*> cases[] = {
      {"data", "data.csv"}, {"x.CSV", "x.CSV"}, {"x.Csv", "x.Csv"}, {"xcsv", "xcsv"}, {"y.txt", "y.txt.csv"},
  };
  for (const auto& [answer, written] : cases) {
    ASSERT_TRUE(exportTo(dir / answer, 1)) << answer;
    EXPECT_TRUE(fs::is_regular_file(dir / written)) << answer;
  }
  size_t files = 0;
  // Exactly one file per answer may be left in the folder.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, std::size(cases));  // no temporary file left behind
}

TEST_F(FindListCsvTest, WhatStopsAnExportIsSaidAndWritesNothing) {
  struct Case {
    const char* what;
    size_t hits;
    std::optional<std::string> answer;  // of the file dialog
    size_t questions;                   // file dialogs asked
    const char* message;                // nullptr: none
    unsigned icon;
  };
  const Case cases[] = {
      {"no hits", 0, std::string("data"), 0, "导出数据为空，请先执行“文字查找”命令产生数据!", YQMB_ICONWARNING},
      {"cancelled", 1, std::nullopt, 1, nullptr, 0},
      {"no name", 1, std::string(), 1, "获取输出文件名失败，无法保存文件!", YQMB_ICONWARNING},
      {"folder missing", 1, (dir / "missing" / "data").string(), 1,
       "输出EXCEL文件失败，无法打开该文件，请检查此文件是否被其他程序打开!", YQMB_ICONERROR},
  };
  list().addRow(u"1", u"模型", u"单行文字", u"a", 0);
  for (const Case& c : cases) {
    // The recordings are cleared for each case, so the counts below belong to that case alone.
    service.requests.clear();
    service.boxes.clear();
    service.answer = c.answer ? std::optional<YqString>(yq::fromUtf8(*c.answer)) : std::nullopt;
    EXPECT_FALSE(exportFindListCsv(list().control(), c.hits)) << c.what;
    EXPECT_EQ(service.requests.size(), c.questions) << c.what;
    if (c.message) {
      ASSERT_EQ(service.boxes.size(), 1u) << c.what;
      EXPECT_EQ(yq::toUtf8(service.boxes[0].text), c.message);
      // Only the bits under 0xF0 are compared with the expected YQMB_ICON value.
      EXPECT_EQ(service.boxes[0].type & 0xF0u, c.icon) << c.what;
    } else {
      EXPECT_TRUE(service.boxes.empty()) << c.what;
    }
    // The folder must still be empty after every case, which shows the export wrote nothing.
    EXPECT_TRUE(fs::is_empty(dir.path())) << c.what;
  }
}

}  // namespace
