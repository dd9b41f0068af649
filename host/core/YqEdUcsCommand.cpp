// The UCS command: sets the current UCS of the current drawing.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbUCSTable.h"
#include "YqDbUCSTableRecord.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"
#include "YqEdUcs.h"
#include "YqHostText.h"

namespace {
// Every helper below prints through and reports to this one command line.
YqEdCommandLine& out() { return YqEdCommandLine::instance(); }
void result(int rc) { out().setCommandResult(rc); }
void say(const YqString& text) { out().printUtf8(yq::toUtf8(text) + "\n"); }
// Prints the formatted message and also records the same text as the command's failure, so the
// printed line and the recorded failure always agree.
void fail(YqHostText id, std::initializer_list<YqStringView> args = {}) {
  const YqString why = yqHostFormat(id, args);
  say(why);
  out().setCommandFailure(why);
}
// Builds one keyword string from the localized list, then " _", then the global names, and passes
// it to yqedInitGet with flags 0.
void initKeywords(YqHostText local, YqStringView global) {
  yqedInitGet(0, YqString(yqHostText(local)) + u" _" + YqString(global));
}

// Writes at most 10 significant digits. Magnitudes below 1e-12 print as 0, so rounding noise such
// as -3e-17, and also -0.0, appear as "0" rather than "-3e-17" or "-0".
YqString number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", std::fabs(v) < 1e-12 ? 0.0 : v);
  return yq::fromUtf8(buf);
}
YqString pointText(const YqGePoint3d& p) {
  return number(p.x) + u"," + number(p.y) + u"," + number(p.z);
}

// Turns the bool from yqedSetCurrentUcs into RTNORM, or into RTERROR after printing whyNot.
int setUcs(const YqGeUcsFrame& ucs, YqHostText whyNot) {
  if (yqedSetCurrentUcs(ucs)) return RTNORM;
  fail(whyNot);
  return RTERROR;
}

// Answers a point typed at the prompt as the new origin.
int newOrigin(const YqGePoint3d& origin) {
  // Only the origin moves; the current axes are kept as they are.
  YqGeUcsFrame ucs = yqedCurrentUcs();
  ucs.origin = origin;
  return setUcs(ucs, YqHostText::kUcsNotAPlane);
}

int originOption() {
  YqGePoint3d p;
  const int rc = yqedGetPoint(nullptr, yqHostText(YqHostText::kUcsOriginPrompt), p);
  // Enter re-applies the current origin unchanged, which still goes through setUcs like a typed
  // point.
  if (rc == RTNONE) return newOrigin(yqedCurrentUcs().origin);
  // Cancel and other codes from the prompt are passed back unchanged.
  return rc == RTNORM ? newOrigin(p) : rc;
}

int zOption() {
  // On Enter (RTNONE) the code goes on with degrees as it stands, which is 90 unless the call
  // wrote to it.
  double degrees = 90.0;
  const int rc = yqedGetReal(yqHostText(YqHostText::kUcsAnglePrompt), degrees);
  if (rc != RTNORM && rc != RTNONE) return rc;
  YqGeUcsFrame ucs = yqedCurrentUcs();
  const YqGeVector3d z = ucs.zAxis();
  // Degrees to radians: 90 gives pi/2, about 1.5708.
  const double angle = degrees * std::numbers::pi / 180.0;
  // Both axes turn by the same angle about the same z, so z itself and the angle between x and y
  // are unchanged.
  ucs.xAxis.rotateBy(angle, z);
  ucs.yAxis.rotateBy(angle, z);
  // A quarter turn leaves cos(pi/2) behind; drop such noise from the axes.
  for (YqGeVector3d* axis : {&ucs.xAxis, &ucs.yAxis})
    for (int i = 0; i < 3; ++i)
      if (std::fabs((*axis)[i]) < 1e-14) (*axis)[i] = 0.0;
  return setUcs(ucs, YqHostText::kUcsNotAPlane);
}

// A point, Enter giving `fallback` (a world point, shown in the current UCS).
int pointOr(YqHostText prompt, const YqGePoint3d* base, const YqGePoint3d& fallback, YqGePoint3d& p) {
  const YqString text = yqHostFormat(prompt, {pointText(yqedCurrentUcs().toUcs(fallback))});
  const int rc = yqedGetPoint(base, text, p);
  // Enter gives the fallback and is reported as RTNORM, so callers handle it like a picked point.
  if (rc == RTNONE) p = fallback;
  return rc == RTNONE ? RTNORM : rc;
}

int threePointOption() {
  const YqGeUcsFrame now = yqedCurrentUcs();
  YqGePoint3d origin, onX, onY;
  // Enter here keeps the current origin; any code other than RTNORM or RTNONE ends the option.
  int rc = yqedGetPoint(nullptr, yqHostText(YqHostText::kUcsOriginPrompt), origin);
  if (rc == RTNONE) origin = now.origin;
  else if (rc != RTNORM) return rc;
  // The default X point is one unit along the current x axis from the chosen origin, and the
  // origin is passed as the base point. Pressing Enter at both following prompts therefore moves
  // the origin and keeps the current axis directions.
  rc = pointOr(YqHostText::kUcsXPointPrompt, &origin, origin + now.xAxis, onX);
  if (rc != RTNORM) return rc;
  rc = pointOr(YqHostText::kUcsYPointPrompt, &origin, origin + now.yAxis, onY);
  if (rc != RTNORM) return rc;
  // The axes are the raw vectors from the origin to the two points. yqedSetCurrentUcs decides
  // whether they are usable, and kUcsNotAPlane is shown when it refuses them.
  return setUcs({origin, onX - origin, onY - origin}, YqHostText::kUcsNotAPlane);
}

int previousOption() {
  if (yqedRestorePreviousUcs()) return RTNORM;
  fail(YqHostText::kUcsNoPrevious);
  return RTERROR;
}

// Records that fail to open are skipped. The axes are printed by adding them to the point (0,0,0),
// because pointText takes a point.
void listNamed(const YqDbUCSTable& table) {
  bool any = false;
  for (YqDbObjectId id : table.recordIds()) {
    YqDbObjectPointer<YqDbUCSTableRecord> rec(id, YqDb::kForRead);
    if (!rec) continue;
    any = true;
    say(yqHostFormat(YqHostText::kUcsListLine,
                     {rec->getName(), pointText(rec->origin()), pointText(YqGePoint3d() + rec->xAxis()),
                      pointText(YqGePoint3d() + rec->yAxis())}));
  }
  // The "none" line appears only when no record could be opened, so an unreadable table also reads
  // as empty.
  if (!any) say(yqHostFormat(YqHostText::kUcsNoneNamed));
}

int saveNamed(YqDbUCSTable& table, const YqString& name) {
  const YqGeUcsFrame ucs = yqedCurrentUcs();
  YqDbUCSTableRecord* rec = nullptr;
  // An existing name is overwritten in place; otherwise a new record is created below.
  if (table.getAt(name, rec, YqDb::kForWrite) == Yqx::eOk) {
    rec->setOrigin(ucs.origin);
    rec->setXAxis(ucs.xAxis);
    rec->setYAxis(ucs.yAxis);
    rec->close();
  } else {
    auto* made = new YqDbUCSTableRecord;
    YqDbObjectId id;
    // The new record belongs to this function until table.add succeeds. If naming or adding fails
    // it is deleted here; after a successful add it is closed, not deleted.
    if (made->setName(name) != Yqx::eOk || table.add(id, made) != Yqx::eOk) {
      delete made;
      out().rejectLastInput(yqHostFormat(YqHostText::kUcsInvalidName, {name}));
      return RTERROR;
    }
    made->setOrigin(ucs.origin);
    made->setXAxis(ucs.xAxis);
    made->setYAxis(ucs.yAxis);
    made->close();
  }
  say(yqHostFormat(YqHostText::kUcsSaved, {name}));
  return RTNORM;
}

int restoreOrDelete(YqDbUCSTable& table, const YqString& name, bool restore) {
  YqDbUCSTableRecord* rec = nullptr;
  // An empty name is refused without a lookup. Restore only reads the record, while Delete opens
  // it for write so that it can be erased.
  if (name.empty() || table.getAt(name, rec, restore ? YqDb::kForRead : YqDb::kForWrite) != Yqx::eOk) {
    out().rejectLastInput(yqHostFormat(YqHostText::kUcsNotFound, {name}));
    return RTERROR;
  }
  if (restore) {
    // The values are copied out and the record is closed before setUcs, so the record is not held
    // open while the UCS changes.
    const YqGeUcsFrame ucs{rec->origin(), rec->xAxis(), rec->yAxis()};
    rec->close();
    return setUcs(ucs, YqHostText::kUcsNotAPlane);
  }
  rec->erase();
  rec->close();
  say(yqHostFormat(YqHostText::kUcsDeleted, {name}));
  return RTNORM;
}

int namedOption(YqDbDatabase& db) {
  initKeywords(YqHostText::kUcsNamedKeywords, u"Restore Save Delete ?");
  YqString kw;
  int rc = yqedGetKword(yqHostText(YqHostText::kUcsNamedPrompt), kw);
  // Enter at this prompt ends the option as a success with nothing changed.
  if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
  YqString name;
  if (kw != u"?") {
    // Asked before the table is opened: nothing stays open while the user answers.
    const YqHostText prompt = kw == u"Save"      ? YqHostText::kUcsSaveNamePrompt
                              : kw == u"Restore" ? YqHostText::kUcsRestoreNamePrompt
                                                 : YqHostText::kUcsDeleteNamePrompt;
    rc = yqedGetString(true, yqHostText(prompt), name);
    if (rc != RTNORM) return rc;
  }
  YqDbUCSTable* table = nullptr;
  // Only Save adds records, so only Save opens the table for write.
  const YqDb::OpenMode mode = kw == u"Save" ? YqDb::kForWrite : YqDb::kForRead;
  if (yqdbOpenObject(table, db.rootId(YqDbDatabase::kUcsTable), mode) != Yqx::eOk) {
    fail(YqHostText::kUcsNoTable);
    return RTERROR;
  }
  // Every path that opened the table reaches the close below, whether the chosen step succeeded or
  // not.
  if (kw == u"?") listNamed(*table);
  else rc = kw == u"Save" ? saveNamed(*table, name) : restoreOrDelete(*table, name, kw == u"Restore");
  table->close();
  return rc;
}
}  // namespace

void yqedUcsCommand() {
  YqApDocument* doc = curDoc();
  // Without a document or its database nothing is prompted; the failure is printed and recorded.
  if (!doc || !doc->database()) return fail(YqHostText::kNoDrawingOpen);
  initKeywords(YqHostText::kUcsKeywords, u"World Origin Z 3point Previous Named");
  YqGePoint3d origin;
  int rc = yqedGetPoint(nullptr, yqHostText(YqHostText::kUcsPrompt), origin);
  // A point answered at the first prompt sets it as the new origin directly, skipping the
  // keywords.
  if (rc == RTNORM) return result(newOrigin(origin));
  // Enter at the first prompt means World.
  YqString kw = u"World";
  if (rc == RTKWORD) yqedGetInput(kw);
  else if (rc != RTNONE) return result(rc);
  // Any keyword not tested here falls to the last branch, the Named option.
  if (kw == u"World") rc = setUcs(YqGeUcsFrame(), YqHostText::kUcsNotAPlane);
  else if (kw == u"Origin") rc = originOption();
  else if (kw == u"Z") rc = zOption();
  else if (kw == u"3point") rc = threePointOption();
  else if (kw == u"Previous") rc = previousOption();
  else rc = namedOption(*doc->database());
  result(rc);
}
