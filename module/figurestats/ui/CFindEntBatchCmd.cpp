#include "CFindEntBatchCmd.h"

#include <string>
#include <vector>

#include "CommandMarks.h"
#include "FindEntEditorServices.h"
#include "FindEntEngine.h"
#include "FindEntHit.h"
#include "FindEntMatchOptions.h"
#include "FindEntOccurrenceCsv.h"
#include "FindEntSampleFilter.h"
#include "FindEntSelectionSource.h"
#include "MarkList.h"
#include "MarkPlacement.h"
#include "YqApDocument.h"
#include "YqEdCommandLine.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqFindCsv.h"
#include "YqFindRes.h"

namespace {
void say(YqStringView text) { yqutPrintW(YqString(text) + u"\n"); }

int askSamples(std::vector<YqDbObjectId>& samples) {
  YqResBufPtr filter = findEntSampleFilter();
  const YqString prompts[2] = {findResText(70020, u"选择样例图形或 [清除标记(CL)]: "), YqString()};
  yqds_name ss;
  yqedInitGet(0, findResText(70067, u"清除标记(CL)") + u" _Clear");
  const int rc = yqedSSGet(u":$", prompts, nullptr, filter.get(), ss);
  if (rc != RTNORM) return rc;
  samples = yqedSSIds(ss);
  yqedSSFree(ss);
  return RTNORM;
}

struct Scope {
  int code = FindEntEngine::kWholeDrawing;
  YqGePoint3d corner1, corner2;
  std::vector<YqGePoint3d> polygon;
};

// Prompts and keyword lists come from the resource texts; the keyword lists
// add the global names, which the answers are compared with.
int askScope(Scope& scope) {
  yqedInitGet(0, findResText(70023, u"图形(D) 空间(S) 矩形(R) 多边形(P)") +
                     u" _Drawing Space Rectangle Polygon");
  YqString kw;
  int rc = yqedGetKword(
      findResText(70022, u"查找范围 [图形(D)/空间(S)/矩形(R)/多边形(P)] <图形>: "), kw);
  if (rc == RTNONE) kw = u"Drawing";
  else if (rc != RTNORM) return rc;
  if (kw == u"Drawing") scope.code = FindEntEngine::kWholeDrawing;
  if (kw == u"Space") scope.code = FindEntEngine::kCurrentSpace;
  if (kw == u"Rectangle") {
    scope.code = FindEntEngine::kRectangle;
    rc = yqedGetPoint(nullptr, findResText(70010, u"指定第一个角点: "), scope.corner1);
    if (rc != RTNORM) return rc;
    return yqedGetCorner(scope.corner1, findResText(70011, u"指定对角点: "), scope.corner2);
  }
  if (kw == u"Polygon") {
    scope.code = FindEntEngine::kPolygon;
    rc = yqedGetPolygon(findResText(70012, u"指定区域的第一个点: "),
                        findResText(70013, u"指定下一个点或按 Enter 键闭合: "), true, scope.polygon);
    if (rc != RTNORM) return rc;
    if (scope.polygon.size() < 3) {
      say(findResText(70014, u"区域需要三个或更多的点。"));
      return RTREJ;
    }
  }
  return RTNORM;
}

// Reports an option's new state under its local name.
void sayToggled(const YqString& name, bool on) {
  say(on ? findResFormat(70015, u"%s: 开", {name}) : findResFormat(70016, u"%s: 关", {name}));
}

int askOptions(FindEntMatchOptions& options) {
  for (;;) {
    yqedInitGet(0, findResText(70025, u"同图层(L) 排除已统计(E) 比例限制(S) 同属性(A)") +
                       u" _SameLayer ExcludeCounted ScaleLimit SameAttribute");
    YqString kw;
    const int rc = yqedGetKword(
        findResText(70024, u"切换选项 [同图层(L)/排除已统计(E)/比例限制(S)/同属性(A)] 或按 Enter 键查找: "),
        kw);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    if (kw == u"SameLayer") {
      options.SameLayer = !options.SameLayer;
      sayToggled(findResText(70026, u"同图层"), options.SameLayer);
    } else if (kw == u"ExcludeCounted") {
      options.ExcludeCounted = !options.ExcludeCounted;
      sayToggled(findResText(70027, u"排除已统计"), options.ExcludeCounted);
    } else if (kw == u"SameAttribute") {
      options.OnlyCountSameAttribute = !options.OnlyCountSameAttribute;
      sayToggled(findResText(70029, u"同属性"), options.OnlyCountSameAttribute);
    } else if (kw == u"ScaleLimit") {
      options.ScaleLimit = !options.ScaleLimit;
      const YqString name = findResText(70028, u"比例限制");
      if (!options.ScaleLimit) {
        sayToggled(name, false);
        continue;
      }
      double value = options.ScaleLimitValue;
      const int v = yqedGetReal(
          findResFormat(70030, u"块比例必须大于 <%s>: ", {yq::fromUtf8(std::to_string(value))}),
          value);
      if (v == RTNORM) options.ScaleLimitValue = value;
      else if (v != RTNONE) return v;
      say(findResFormat(70031, u"%s: 开 (%s)",
                        {name, yq::fromUtf8(std::to_string(options.ScaleLimitValue))}));
    }
  }
}

int writeCsv(const std::vector<FindEntHit>& hits) {
  YqString typed;
  const int rc = yqedGetString(true, findResText(70035, u"出现位置的 CSV 文件 <无>: "), typed);
  if (rc != RTNORM) return rc;
  if (typed.empty()) return RTNORM;
  const YqString path = csvFilePath(typed);
  if (!writeUtf8CsvFile(path, findEntOccurrenceCsv(hits))) {
    YqEdCommandLine::instance().rejectLastInput(findResFormat(70036, u"无法写入 %s。", {path}));
    return RTERROR;
  }
  say(findResFormat(70037, u"已写入 %s。", {path}));
  return RTNORM;
}
// Marks each listed occurrence with its number, in place of the last
// search's marks.
void markHits(const std::vector<FindEntHit>& hits) {
  MarkList& marks = CommandMarks::instance().of(CommandMarks::kCountedFigures, curDoc());
  MarkLook look;
  for (size_t i = 0; i < hits.size(); ++i) {
    look.label = yq::fromUtf8(std::to_string(i + 1));
    const YqDbObjectId mark = placeStatisticsMark(hits[i].firstEntity(), hits[i].upperLeft(), look);
    if (mark.isValid()) marks.add(mark);
  }
  if (!hits.empty()) yqedUpdateDisplay();
}
}  // namespace

int CFindEntBatchCmd::execute() {
  YqDbDatabase* db = curDatabase();
  if (!db) return kError;
  std::vector<YqDbObjectId> samples;
  int rc = askSamples(samples);
  if (rc == RTKWORD) {
    // Clear: the marks of the last search go.
    const size_t n = CommandMarks::instance().clear(CommandMarks::kCountedFigures, curDoc());
    say(findResCount(70065, 70066, u"已清除 %d 个标记。", static_cast<long long>(n)));
    return kNormal;
  }
  if (rc != RTNORM) {
    if (rc != RTCAN) say(findResText(70021, u"未选择样例图形。"));
    return rc == RTCAN ? kCancel : kError;
  }
  Scope scope;
  if ((rc = askScope(scope)) != RTNORM) return rc == RTCAN ? kCancel : kError;
  FindEntMatchOptions& options = FindEntMatchOptions::module();
  options = FindEntMatchOptions();
  if ((rc = askOptions(options)) != RTNORM) return kCancel;

  FindEntSelectionSource source;
  FindEntEditorServices host(*db);
  FindEntEngine engine(source, host, options);
  engine.setSamples(samples);
  if (engine.samples().empty()) {
    say(findResText(70021, u"未选择样例图形。"));
    return kError;
  }
  CommandMarks::instance().clear(CommandMarks::kCountedFigures, curDoc());
  std::vector<FindEntHit> hits;
  if (!engine.run(&hits, scope.code, scope.corner1, scope.corner2, scope.polygon)) {
    say(findResText(70032, u"图形统计没有可查找的对象。"));
    return kError;
  }
  sortFindEntHits(hits);
  for (size_t i = 0; i < hits.size(); ++i)
    say(u"  " + yq::fromUtf8(std::to_string(i + 1)) + u"  " + hits[i].m_strLayout + u"  " +
        hits[i].m_strPosition);
  const auto count = static_cast<long long>(hits.size());
  say(findResCount(70034, 70033, u"找到 %d 处相同图形。", count));
  markHits(hits);
  rc = writeCsv(hits);
  return rc == RTNORM ? kNormal : rc == RTCAN ? kCancel : kError;
}
