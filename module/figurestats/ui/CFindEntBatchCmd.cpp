/*
 * Runs the command-line figure search as a chain of prompts: samples, then scope, then options,
 * then the engine run, then printing, marking and the optional CSV. Each asking helper returns an
 * RT code. A code other than RTNORM stops the command and is mapped to cancel or error. The match
 * options are the module-wide instance, reset to defaults on each run before the toggles are
 * applied.
 */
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

// Returns RTKWORD when the user answers with the Clear keyword instead of picking. On RTNORM,
// samples holds the ids of the selected entities.
int askSamples(std::vector<YqDbObjectId>& samples) {
  YqResBufPtr filter = findEntSampleFilter();
  const YqString prompts[2] = {findResText(YqFindText::SamplePrompt), YqString()};
  yqds_name ss;
  // The localized keywords come first, then the global name after the underscore, which is what
  // the caller tests for.
  yqedInitGet(0, findResText(YqFindText::SampleKeywords) + u" _Clear");
  const int rc = yqedSSGet(u":$", prompts, nullptr, filter.get(), ss);
  if (rc != RTNORM) return rc;
  samples = yqedSSIds(ss);
  // The selection set is freed only after its ids are copied out.
  yqedSSFree(ss);
  return RTNORM;
}

// The scope defaults to the whole drawing; the corners and polygon are filled only for the area
// scopes.
struct Scope {
  int code = FindEntEngine::kWholeDrawing;
  YqGePoint3d corner1, corner2;
  std::vector<YqGePoint3d> polygon;
};

// Prompts and keyword lists come from the resource texts; the keyword lists
// add the global names, which the answers are compared with.
int askScope(Scope& scope) {
  yqedInitGet(0, findResText(YqFindText::FigureScopeKeywords) + u" _Drawing Space Rectangle Polygon");
  YqString kw;
  int rc = yqedGetKword(findResText(YqFindText::FigureScopePrompt), kw);
  // A bare Enter is taken as Drawing.
  if (rc == RTNONE) kw = u"Drawing";
  else if (rc != RTNORM) return rc;
  if (kw == u"Drawing") scope.code = FindEntEngine::kWholeDrawing;
  if (kw == u"Space") scope.code = FindEntEngine::kCurrentSpace;
  if (kw == u"Rectangle") {
    scope.code = FindEntEngine::kRectangle;
    rc = yqedGetPoint(nullptr, findResText(YqFindText::FirstCornerPrompt), scope.corner1);
    if (rc != RTNORM) return rc;
    // The result of the corner prompt becomes the result of askScope, so a cancel there cancels
    // the command.
    return yqedGetCorner(scope.corner1, findResText(YqFindText::OppositeCornerPrompt), scope.corner2);
  }
  if (kw == u"Polygon") {
    scope.code = FindEntEngine::kPolygon;
    rc = yqedGetPolygon(findResText(YqFindText::AreaFirstPointPrompt),
                        findResText(YqFindText::AreaNextPointPrompt), true, scope.polygon);
    if (rc != RTNORM) return rc;
    // An area needs at least three points. Two points give RTREJ, which execute treats as an
    // error.
    if (scope.polygon.size() < 3) {
      say(findResText(YqFindText::AreaNeedsThreePoints));
      return RTREJ;
    }
  }
  return RTNORM;
}

// Reports an option's new state under its local name.
void sayToggled(const YqString& name, bool on) {
  say(on ? findResFormat(YqFindText::SwitchOn, {name}) : findResFormat(YqFindText::SwitchOff, {name}));
}

int askOptions(FindEntMatchOptions& options) {
  // Toggles options until the user presses Enter (RTNONE), which ends the prompt with RTNORM.
  for (;;) {
    yqedInitGet(0, findResText(YqFindText::FigureOptionKeywords) +
                       u" _SameLayer ExcludeCounted ScaleLimit SameAttribute");
    YqString kw;
    const int rc = yqedGetKword(findResText(YqFindText::FigureOptionPrompt), kw);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    if (kw == u"SameLayer") {
      options.SameLayer = !options.SameLayer;
      sayToggled(findResText(YqFindText::OptionSameLayer), options.SameLayer);
    } else if (kw == u"ExcludeCounted") {
      options.ExcludeCounted = !options.ExcludeCounted;
      sayToggled(findResText(YqFindText::OptionExcludeCounted), options.ExcludeCounted);
    } else if (kw == u"SameAttribute") {
      options.OnlyCountSameAttribute = !options.OnlyCountSameAttribute;
      sayToggled(findResText(YqFindText::OptionSameAttribute), options.OnlyCountSameAttribute);
    } else if (kw == u"ScaleLimit") {
      options.ScaleLimit = !options.ScaleLimit;
      const YqString name = findResText(YqFindText::OptionScaleLimit);
      // Turning ScaleLimit off needs no value. Turning it on asks for one, and Enter keeps the
      // current value.
      if (!options.ScaleLimit) {
        sayToggled(name, false);
        continue;
      }
      double value = options.ScaleLimitValue;
      const int v = yqedGetReal(
          findResFormat(YqFindText::ScaleLimitPrompt, {yq::fromUtf8(std::to_string(value))}),
          value);
      if (v == RTNORM) options.ScaleLimitValue = value;
      else if (v != RTNONE) return v;
      say(findResFormat(YqFindText::OptionOnWithValue,
                        {name, yq::fromUtf8(std::to_string(options.ScaleLimitValue))}));
    }
  }
}

int writeCsv(const std::vector<FindEntHit>& hits) {
  YqString typed;
  const int rc = yqedGetString(true, findResText(YqFindText::OccurrencesCsvPrompt), typed);
  if (rc != RTNORM) return rc;
  // An empty answer skips the export but still counts as success.
  if (typed.empty()) return RTNORM;
  const YqString path = csvFilePath(typed);
  if (!writeUtf8CsvFile(path, findEntOccurrenceCsv(hits))) {
    // A failed write rejects the typed input with a message and returns RTERROR, which execute
    // maps to error.
    YqEdCommandLine::instance().rejectLastInput(findResFormat(YqFindText::CannotWriteFile, {path}));
    return RTERROR;
  }
  say(findResFormat(YqFindText::WroteFile, {path}));
  return RTNORM;
}
// Marks each listed occurrence with its number, in place of the last
// search's marks.
void markHits(const std::vector<FindEntHit>& hits) {
  // Marks are kept per document under the counted-figures list; execute clears that list before
  // the search.
  MarkList& marks = CommandMarks::instance().of(CommandMarks::kCountedFigures, curDoc());
  MarkLook look;
  for (size_t i = 0; i < hits.size(); ++i) {
    look.label = yq::fromUtf8(std::to_string(i + 1));
    const YqDbObjectId mark = placeStatisticsMark(hits[i].firstEntity(), hits[i].upperLeft(), look);
    // Only marks that were actually placed are recorded, so the list holds no invalid ids.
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
  // Clear is the only keyword offered, so RTKWORD means the user wants the marks removed and no
  // search is run.
  if (rc == RTKWORD) {
    // Clear: the marks of the last search go.
    const size_t n = CommandMarks::instance().clear(CommandMarks::kCountedFigures, curDoc());
    say(findResCount(YqFindCount::MarksCleared, static_cast<long long>(n)));
    return kNormal;
  }
  if (rc != RTNORM) {
    if (rc != RTCAN) say(findResText(YqFindText::NoSampleSelected));
    return rc == RTCAN ? kCancel : kError;
  }
  Scope scope;
  if ((rc = askScope(scope)) != RTNORM) return rc == RTCAN ? kCancel : kError;
  FindEntMatchOptions& options = FindEntMatchOptions::module();
  // The module-wide options go back to their defaults first, so each run's toggles start from the
  // same state.
  options = FindEntMatchOptions();
  // Any failure in the options prompt, whatever its code, ends the command as a cancel.
  if ((rc = askOptions(options)) != RTNORM) return kCancel;

  FindEntSelectionSource source;
  FindEntEditorServices host(*db);
  FindEntEngine engine(source, host, options);
  engine.setSamples(samples);
  // The check is on what the engine holds after setSamples, not on what was picked.
  if (engine.samples().empty()) {
    say(findResText(YqFindText::NoSampleSelected));
    return kError;
  }
  // The previous marks are removed before the run, so a failed search also leaves no old marks.
  CommandMarks::instance().clear(CommandMarks::kCountedFigures, curDoc());
  std::vector<FindEntHit> hits;
  if (!engine.run(&hits, scope.code, scope.corner1, scope.corner2, scope.polygon)) {
    say(findResText(YqFindText::NoFiguresToSearch));
    return kError;
  }
  // Sorting comes before numbering, so the printed numbers, the mark labels and the CSV rows all
  // agree.
  sortFindEntHits(hits);
  for (size_t i = 0; i < hits.size(); ++i)
    say(u"  " + yq::fromUtf8(std::to_string(i + 1)) + u"  " + hits[i].m_strLayout + u"  " +
        hits[i].m_strPosition);
  const auto count = static_cast<long long>(hits.size());
  say(findResCount(YqFindCount::OccurrencesFound, count));
  markHits(hits);
  rc = writeCsv(hits);
  // A cancel at the CSV prompt still leaves the printed list and the marks in place.
  return rc == RTNORM ? kNormal : rc == RTCAN ? kCancel : kError;
}
