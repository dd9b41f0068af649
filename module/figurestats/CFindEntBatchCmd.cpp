/*
 * Runs the figure search from the command line. It asks for sample figures, a scope and option
 * toggles, runs FindEntEngine over the selection source and editor services, lists each occurrence
 * with its layout and position, then offers a CSV file. The helpers return editor RT codes.
 * execute maps RTNORM to kNormal and RTCAN to kCancel. Any other code becomes kError, except that
 * every failure in the option loop ends as kCancel.
 */
#include "CFindEntBatchCmd.h"

#include <string>
#include <vector>

#include "FindEntEditorServices.h"
#include "FindEntEngine.h"
#include "FindEntHit.h"
#include "FindEntMatchOptions.h"
#include "FindEntOccurrenceCsv.h"
#include "FindEntSampleFilter.h"
#include "FindEntSelectionSource.h"
#include "YqApDocument.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"

namespace {
// Narrow strings are printed as UTF-8 through the command line; wide views go through yqutPrintW.
void say(const std::string& utf8) { YqEdCommandLine::instance().printUtf8(utf8); }
void say(YqStringView text) { yqutPrintW(text); }

int askSamples(std::vector<YqDbObjectId>& samples) {
  YqResBufPtr filter = findEntSampleFilter();
  const YqString prompts[2] = {u"Select the sample figure: ", YqString()};
  yqds_name ss;
  // The sample filter limits what may be picked. On any code other than RTNORM, samples is left
  // untouched and no set needs freeing.
  const int rc = yqedSSGet(u":$", prompts, nullptr, filter.get(), ss);
  if (rc != RTNORM) return rc;
  // The ids are copied out before the selection set is freed.
  samples = yqedSSIds(ss);
  yqedSSFree(ss);
  return RTNORM;
}

struct Scope {
  // Whole drawing is the default. The corners and polygon are filled only for the scope codes that
  // use them.
  int code = FindEntEngine::kWholeDrawing;
  YqGePoint3d corner1, corner2;
  std::vector<YqGePoint3d> polygon;
};

int askScope(Scope& scope) {
  yqedInitGet(0, u"Drawing Space Rectangle Polygon _Drawing Space Rectangle Polygon");
  YqString kw;
  int rc = yqedGetKword(u"Search in [Drawing/Space/Rectangle/Polygon] <Drawing>: ", kw);
  // Enter takes the Drawing default.
  if (rc == RTNONE) kw = u"Drawing";
  else if (rc != RTNORM) return rc;
  if (kw == u"Drawing") scope.code = FindEntEngine::kWholeDrawing;
  if (kw == u"Space") scope.code = FindEntEngine::kCurrentSpace;
  if (kw == u"Rectangle") {
    scope.code = FindEntEngine::kRectangle;
    if ((rc = yqedGetPoint(nullptr, u"Specify first corner: ", scope.corner1)) != RTNORM) return rc;
    // For a rectangle, the result is the corner prompt's own code.
    return yqedGetCorner(scope.corner1, u"Specify opposite corner: ", scope.corner2);
  }
  if (kw == u"Polygon") {
    scope.code = FindEntEngine::kPolygon;
    rc = yqedGetPolygon(u"Specify first point of the area: ",
                        u"Specify next point or Enter to close: ", true, scope.polygon);
    if (rc != RTNORM) return rc;
    // A polygon with fewer than three points returns RTREJ, which execute turns into kError.
    if (scope.polygon.size() < 3) {
      say("The area needs three or more points.\n");
      return RTREJ;
    }
  }
  return RTNORM;
}

std::string onOff(bool on) { return on ? "on" : "off"; }

int askOptions(FindEntMatchOptions& options) {
  // Loops until Enter. Each keyword flips one option and echoes its new state.
  for (;;) {
    yqedInitGet(0, u"SameLayer ExcludeCounted ScaleLimit SameAttribute "
                   u"_SameLayer ExcludeCounted ScaleLimit SameAttribute");
    YqString kw;
    const int rc = yqedGetKword(
        u"Toggle an option [SameLayer/ExcludeCounted/ScaleLimit/SameAttribute] or Enter to "
        u"search: ",
        kw);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    if (kw == u"SameLayer") {
      options.SameLayer = !options.SameLayer;
      say("SameLayer: " + onOff(options.SameLayer) + "\n");
    } else if (kw == u"ExcludeCounted") {
      options.ExcludeCounted = !options.ExcludeCounted;
      say("ExcludeCounted: " + onOff(options.ExcludeCounted) + "\n");
    } else if (kw == u"SameAttribute") {
      options.OnlyCountSameAttribute = !options.OnlyCountSameAttribute;
      say("SameAttribute: " + onOff(options.OnlyCountSameAttribute) + "\n");
    } else if (kw == u"ScaleLimit") {
      options.ScaleLimit = !options.ScaleLimit;
      // Switching ScaleLimit on asks for the value, with the current one as default. Enter keeps
      // it, another failure code ends the loop with that code, and switching it off asks nothing.
      if (options.ScaleLimit) {
        double value = options.ScaleLimitValue;
        const int v = yqedGetReal(u"Block scales must be above <" +
                                      yq::fromUtf8(std::to_string(value)) + u">: ",
                                  value);
        if (v == RTNORM) options.ScaleLimitValue = value;
        else if (v != RTNONE) return v;
      }
      say("ScaleLimit: " + onOff(options.ScaleLimit) +
          (options.ScaleLimit ? " (" + std::to_string(options.ScaleLimitValue) + ")" : "") + "\n");
    }
  }
}

int writeCsv(const std::vector<FindEntHit>& hits) {
  YqString typed;
  const int rc = yqedGetString(true, u"CSV file for the occurrences <none>: ", typed);
  if (rc != RTNORM) return rc;
  // An empty answer writes no file and still counts as success.
  if (typed.empty()) return RTNORM;
  const YqString path = findEntCsvPath(typed);
  if (!writeUtf8CsvFile(path, findEntOccurrenceCsv(hits))) {
    // A failed write rejects the last input with the path and returns RTERROR, giving kError.
    YqEdCommandLine::instance().rejectLastInput(u"Cannot write " + path + u".");
    return RTERROR;
  }
  say(u"Wrote " + path + u".\n");
  return RTNORM;
}
}  // namespace

int CFindEntBatchCmd::execute() {
  YqDbDatabase* db = curDatabase();
  if (!db) return kError;
  std::vector<YqDbObjectId> samples;
  int rc = askSamples(samples);
  if (rc != RTNORM) {
    // A cancel ends silently; other failures print the message first.
    if (rc != RTCAN) say("No sample figure selected.\n");
    return rc == RTCAN ? kCancel : kError;
  }
  Scope scope;
  if ((rc = askScope(scope)) != RTNORM) return rc == RTCAN ? kCancel : kError;
  FindEntMatchOptions& options = FindEntMatchOptions::module();
  // The object from module() is reset to defaults before toggling, so each run starts from default
  // options.
  options = FindEntMatchOptions();
  if ((rc = askOptions(options)) != RTNORM) return kCancel;

  FindEntSelectionSource source;
  FindEntEditorServices host(*db);
  FindEntEngine engine(source, host, options);
  engine.setSamples(samples);
  // The check uses the engine's own sample list, not the picked ids.
  if (engine.samples().empty()) {
    say("No sample figure selected.\n");
    return kError;
  }
  std::vector<FindEntHit> hits;
  // A false run prints a message and returns kError. A true run with no hits lists nothing and
  // reports "0 occurrences found.".
  if (!engine.run(&hits, scope.code, scope.corner1, scope.corner2, scope.polygon)) {
    say("The figure search found nothing to search.\n");
    return kError;
  }
  sortFindEntHits(hits);
  // Numbering starts at 1 and follows the order set by sortFindEntHits.
  for (size_t i = 0; i < hits.size(); ++i)
    say(u"  " + yq::fromUtf8(std::to_string(i + 1)) + u"  " + hits[i].m_strLayout + u"  " +
        hits[i].m_strPosition + u"\n");
  // Exactly one hit reads "occurrence"; zero or more than one reads "occurrences".
  say(std::to_string(hits.size()) + (hits.size() == 1 ? " occurrence" : " occurrences") +
      " found.\n");
  rc = writeCsv(hits);
  // The CSV step's code decides the result, so a skipped file still gives kNormal.
  return rc == RTNORM ? kNormal : rc == RTCAN ? kCancel : kError;
}
