// The editor's own commands.
#include "YqEdHostCommands.h"

#include <string>

#include "CPtKzSystem.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbLayout.h"
#include "YqDbLayoutManager.h"
#include "YqEdCloseQuestion.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandStack.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdSpace.h"
#include "YqEdSysVar.h"
#include "YqEdUcs.h"
#include "YqHostText.h"
#include "YqResBuf.h"
#include "YqRxDynamicLinker.h"
#include "YqRxRuntime.h"

namespace {
// All output of these commands goes through the one command line instance.
YqEdCommandLine& out() { return YqEdCommandLine::instance(); }
// Every command ends by reporting its result code here.
void result(int rc) { out().setCommandResult(rc); }

void say(const std::string& utf8) { out().printUtf8(utf8 + "\n"); }
void say(YqStringView text) { say(yq::toUtf8(text)); }
// Prints the message of id, with its arguments, as one line.
void say(YqHostText id, std::initializer_list<YqStringView> args = {}) {
  say(yqHostFormat(id, args));
}
// Says why the command failed; the host reports it with the failure.
void fail(YqHostText id, std::initializer_list<YqStringView> args = {}) {
  const YqString why = yqHostFormat(id, args);
  say(why);
  out().setCommandFailure(why);
}
// Unlike fail, reject attaches the message to the last input instead of printing it.
void reject(YqHostText id, std::initializer_list<YqStringView> args) {
  out().rejectLastInput(yqHostFormat(id, args));
}
// The keyword list of a prompt: its local names, then the global ones.
void initKeywords(int flags, YqHostText local, YqStringView global) {
  // Local keywords come first, then " _" and the global ones; ZOOM, for example, gets its local
  // list followed by " _Extents Window Previous".
  yqedInitGet(flags, YqString(yqHostText(local)) + u" _" + YqString(global));
}

// A negative n undoes until the database refuses; otherwise it undoes up to n steps. The number of
// steps done is reported, and the result is RTNORM even when nothing could be undone.
int undoSteps(int n) {
  YqDbDatabase* db = curDatabase();
  if (!db) return RTERROR;
  int done = 0;
  for (; n < 0 || done < n; ++done)
    if (db->undo() != Yqx::eOk) break;
  if (done == 0) say(YqHostText::kNothingToUndo);
  else say(yqHostCount(YqHostText::kUndone, done));
  return RTNORM;
}

// U is UNDO with a count of one and no prompt.
void cmdU() { result(undoSteps(1)); }

// ZOOM: a window by its corners (a point starts one), Extents (Enter),
// Previous.
void cmdZoom() {
  // Enter or Extents zooms to the extents and Previous restores the last view. Window asks for its
  // first corner anew, while a point typed at this prompt is itself the first corner.
  initKeywords(0, YqHostText::kZoomKeywords, u"Extents Window Previous");
  YqGePoint3d first;
  int rc = yqedGetPoint(nullptr, yqHostText(YqHostText::kZoomPrompt), first);
  YqString kw;
  // kw stays empty unless a keyword was given, so a point answer never matches the keyword checks
  // below.
  if (rc == RTKWORD) yqedGetInput(kw);
  if (rc == RTNONE || kw == u"Extents") return result(yqedZoomExtents());
  if (kw == u"Previous") {
    // A missing previous view is only reported; the command still succeeds.
    if (yqedZoomPrevious() != RTNORM) say(YqHostText::kNoPreviousView);
    return result(RTNORM);
  }
  if (kw == u"Window") rc = yqedGetPoint(nullptr, yqHostText(YqHostText::kFirstCorner), first);
  if (rc != RTNORM) return result(rc);
  YqGePoint3d other;
  rc = yqedGetCorner(first, yqHostText(YqHostText::kOppositeCorner), other);
  if (rc != RTNORM) return result(rc);
  result(yqedZoomWindow(first, other));
}

// Redo of the step undone last: right after U or UNDO, before a new change.
void cmdRedo() {
  // REDO needs an open drawing; without one it ends with RTERROR.
  YqDbDatabase* db = curDatabase();
  if (!db) return result(RTERROR);
  // Nothing to redo is reported, not treated as a failure.
  say(db->redo() == Yqx::eOk ? YqHostText::kRedone : YqHostText::kNothingToRedo);
  result(RTNORM);
}

void cmdUndo() {
  // RSG_NOZERO and RSG_NONEG keep the count positive; the All keyword undoes everything through n
  // = -1.
  initKeywords(RSG_NOZERO | RSG_NONEG, YqHostText::kUndoKeywords, u"All");
  int n = 1;
  const int rc = yqedGetInt(yqHostText(YqHostText::kUndoPrompt), n);
  if (rc == RTKWORD) return result(undoSteps(-1));
  // Enter undoes one step.
  if (rc == RTNONE) n = 1;
  else if (rc != RTNORM) return result(rc);
  result(undoSteps(n));
}

// Formats the current value for the value prompt; any type other than these shows "?".
std::string describe(const YqResBuf& rb) {
  switch (rb.restype) {
    case YqRbShort:
    case YqRbLong: return std::to_string(rb.asInt());
    // std::to_string prints six decimals, so 1.5 shows as "1.500000".
    case YqRbReal: return std::to_string(rb.asReal());
    case YqRbStr: return std::string(1, '"').append(yq::toUtf8(rb.asString())).append(1, '"');
    case YqRb3dPoint: {
      const YqGePoint3d p = rb.asPoint();
      return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    }
  }
  return "?";
}

void cmdSetvar() {
  YqString name;
  int rc = yqedGetString(false, yqHostText(YqHostText::kVariableNamePrompt), name);
  if (rc != RTNORM) return result(rc);
  YqResBuf current;
  // The current value is read first: an unknown name is rejected, and the value's result type
  // decides how the answer is parsed.
  if (name.empty() || yqedGetVar(name, &current) != RTNORM) {
    reject(YqHostText::kUnknownVariable, {name});
    return result(RTERROR);
  }
  YqString text;
  rc = yqedGetString(
      true, yqHostFormat(YqHostText::kVariableValuePrompt, {name, yq::fromUtf8(describe(current))}),
      text);
  if (rc != RTNORM) return result(rc);
  // An empty answer keeps the current value.
  if (text.empty()) return result(RTNORM);
  YqResBuf value;
  value.restype = current.restype;
  const std::string u = yq::toUtf8(text);
  char* end = nullptr;
  switch (current.restype) {
    case YqRbShort:
    case YqRbLong: {
      // The whole answer must be consumed: "12" sets 12, while "12x" is rejected.
      const long long v = std::strtoll(u.c_str(), &end, 10);
      if (end != u.c_str() + u.size())
        return reject(YqHostText::kRequiresInteger, {}), result(RTERROR);
      value.value = int64_t{v};
      break;
    }
    case YqRbReal: {
      const double v = std::strtod(u.c_str(), &end);
      if (end != u.c_str() + u.size())
        return reject(YqHostText::kRequiresNumber, {}), result(RTERROR);
      value.value = v;
      break;
    }
    case YqRbStr: value.value = text; break;
    // A variable of any other type, such as a point, cannot be set from this command.
    default: return reject(YqHostText::kCannotSetHere, {name}), result(RTERROR);
  }
  // A value that parsed can still be refused when it is set.
  if (yqedSetVar(name, &value) != RTNORM) {
    reject(YqHostText::kCannotSetTo, {name, text});
    return result(RTERROR);
  }
  result(RTNORM);
}

void cmdMspace() {
  // The switch fails when there is no viewport to enter.
  if (yqedMspace() != RTNORM) {
    return fail(YqHostText::kNoViewport);
  }
  result(RTNORM);
}

void cmdPspace() {
  if (yqedPspace() != RTNORM) {
    return fail(YqHostText::kPspaceNeedsLayout);
  }
  result(RTNORM);
}

void cmdLayout() {
  initKeywords(0, YqHostText::kLayoutKeywords, u"Set ?");
  YqString kw;
  int rc = yqedGetKword(yqHostText(YqHostText::kLayoutPrompt), kw);
  // Enter means Set.
  if (rc == RTNONE) kw = u"Set";
  else if (rc != RTNORM) return result(rc);
  YqDbLayoutManager* lm = yqdbHostApplicationServices()->layoutManager();
  if (kw == u"?") {
    // The active layout is marked "* " in the list; layouts that cannot be opened are skipped.
    const YqString active = lm->getActiveLayoutName();
    for (YqDbObjectId id : lm->layouts()) {
      YqDbObjectPointer<YqDbLayout> layout(id, YqDb::kForRead);
      if (layout)
        say((layout->layoutName() == active ? "* " : "  ") + yq::toUtf8(layout->layoutName()));
    }
    return result(RTNORM);
  }
  YqString name;
  rc = yqedGetString(true, yqHostText(YqHostText::kLayoutNamePrompt), name);
  if (rc != RTNORM) return result(rc);
  // An unknown name is rejected against the typed answer.
  if (lm->setCurrentLayout(name) != Yqx::eOk) {
    reject(YqHostText::kLayoutNotFound, {name});
    return result(RTERROR);
  }
  result(RTNORM);
}

// LAYOUT_CONTROL: makes a layout current by its name (Enter keeps the
// current one). The window's layout tabs run it, so reactors hear a tab
// chosen as a command.
void cmdLayoutControl() {
  YqDbLayoutManager* lm = yqdbHostApplicationServices()->layoutManager();
  const YqString current = lm->getActiveLayoutName();
  YqString name;
  const int rc = yqedGetString(true, yqHostFormat(YqHostText::kLayoutControlPrompt, {current}), name);
  // Enter or an empty name keeps the current layout and succeeds.
  if (rc == RTNONE || (rc == RTNORM && name.empty())) return result(RTNORM);
  if (rc != RTNORM) return result(rc);
  if (lm->setCurrentLayout(name) != Yqx::eOk) {
    reject(YqHostText::kLayoutNotFound, {name});
    return result(RTERROR);
  }
  result(RTNORM);
}

// KZMODE and KZEDITMODE: the viewer's view mode and edit mode. Without the
// viewer's mode service nothing changes and the command fails.
void setViewerMode(bool edit, YqStringView command) {
  // The viewer instance may be absent; then, as without its mode service, the command fails and
  // names itself.
  CPtKzSystem* viewer = CPtKzSystem::instance();
  if (!viewer || !viewer->hasModeService()) return fail(YqHostText::kNoViewerModes, {command});
  viewer->setEditMode(edit);
  say(edit ? YqHostText::kEditModeOn : YqHostText::kViewModeOn);
  result(RTNORM);
}
void cmdKzMode() { setViewerMode(false, u"KZMODE"); }
void cmdKzEditMode() { setViewerMode(true, u"KZEDITMODE"); }

void cmdOpen() {
  YqString path;
  int rc = yqedGetString(true, yqHostText(YqHostText::kOpenPrompt), path);
  if (rc != RTNORM) return result(rc);
  std::string error;
  // On failure the manager's error text is shown together with the path.
  if (yqDocManagerPtr()->openDocument(yq::toUtf8(path), &error) != Yqx::eOk) {
    // The answer itself is unusable: a script stops here with its line.
    reject(YqHostText::kCannotOpen, {path, yq::fromUtf8(error)});
    return result(RTERROR);
  }
  say(YqHostText::kOpened, {path});
  result(RTNORM);
}

// CLOSE: the current drawing, asked first whether to save its changes
// (YqEdCloseQuestion.h): Cancel cancels the command, a save that failed
// fails it, the drawing open either way.
void cmdClose() {
  YqApDocument* doc = curDoc();
  if (!doc) return fail(YqHostText::kNoDrawingOpen);
  // The title is copied before closing, so the closing message does not read from doc afterwards.
  const YqString title = doc->docTitle();
  switch (yqedAskBeforeClosing(doc)) {
    case YqEdCloseAnswer::kCancelled: return result(RTCAN);
    case YqEdCloseAnswer::kNotSaved: return fail(YqHostText::kCloseNotSaved, {title});
    case YqEdCloseAnswer::kClose: break;
  }
  // Only the kClose answer reaches here: the drawing is closed and its copied title is reported.
  yqDocManagerPtr()->closeDocument(doc);
  say(YqHostText::kClosed, {title});
  result(RTNORM);
}

void listDrawings() {
  const std::vector<YqApDocument*> docs = yqDocManagerPtr()->documents();
  // Drawings are numbered from 1 in manager order, which is the number SWITCHDRAWING accepts; "* "
  // marks the current one.
  for (size_t i = 0; i < docs.size(); ++i)
    say((docs[i] == curDoc() ? "* " : "  ") + std::to_string(i + 1) + " " +
        yq::toUtf8(docs[i]->docTitle()));
}

void cmdDrawings() {
  listDrawings();
  result(RTNORM);
}

void cmdSwitchDrawing() {
  YqString which;
  int rc = yqedGetString(true, yqHostText(YqHostText::kSwitchDrawingPrompt), which);
  if (rc != RTNORM) return result(rc);
  const std::vector<YqApDocument*> docs = yqDocManagerPtr()->documents();
  YqApDocument* target = nullptr;
  const std::string u = yq::toUtf8(which);
  char* end = nullptr;
  // A whole-number answer in 1..count picks by position: "2" with three drawings open picks the
  // second.
  const long n = std::strtol(u.c_str(), &end, 10);
  if (!u.empty() && end == u.c_str() + u.size() && n >= 1 && n <= long(docs.size()))
    target = docs[size_t(n - 1)];
  // Otherwise the first drawing whose title matches ignoring case, or whose file name matches
  // exactly, is taken; a number in range wins over a title that reads the same.
  for (YqApDocument* d : docs)
    if (!target && (yq::equalsNoCase(d->docTitle(), which) || d->fileName() == which)) target = d;
  if (!target) {
    reject(YqHostText::kNoOpenDrawing, {which});
    return result(RTERROR);
  }
  yqDocManagerPtr()->activateDocument(target);
  result(RTNORM);
}

void cmdYrx() {
  initKeywords(0, YqHostText::kYrxKeywords, u"? Load Unload Commands Classes");
  YqString kw;
  int rc = yqedGetKword(yqHostText(YqHostText::kYrxPrompt), kw);
  // Enter ends the command quietly with success.
  if (rc != RTNORM) return result(rc == RTNONE ? RTNORM : rc);
  YqRxDynamicLinker* linker = YqRxDynamicLinker::instance();
  // ?, Commands and Classes only list and end here; only Load and Unload go on to ask for a name.
  if (kw == u"?") {
    for (const std::string& m : linker->loadedModules()) say("  " + m);
    return result(RTNORM);
  }
  if (kw == u"Commands") {
    for (const YqEdCommand& c : YqEdCommandStack::instance()->commands())
      say(YqHostText::kYrxCommandLine,
          {c.group, c.globalName, c.localName, yq::fromUtf8(std::to_string(c.flags))});
    return result(RTNORM);
  }
  if (kw == u"Classes") {
    // A class without a parent shows "-".
    for (YqRxClass* c : yqrxModuleClasses())
      say("  " + yq::toUtf8(c->name()) + " : " +
          (c->myParent() ? yq::toUtf8(c->myParent()->name()) : std::string("-")));
    return result(RTNORM);
  }
  YqString name;
  // Load and Unload both ask for a module path, each with its own prompt.
  rc = yqedGetString(true,
                     yqHostText(kw == u"Load" ? YqHostText::kModuleToLoadPrompt
                                              : YqHostText::kModuleToUnloadPrompt),
                     name);
  if (rc != RTNORM) return result(rc);
  const std::string path = yq::toUtf8(name);
  if (kw == u"Load") {
    if (!linker->loadModule(path, false)) {
      // The linker's own error text becomes the rejection.
      out().rejectLastInput(yq::fromUtf8(linker->lastError()));
      return result(RTERROR);
    }
    say(YqHostText::kLoaded, {name});
  } else {
    // A failed unload distinguishes a module that is still loaded from one that was never loaded.
    if (!linker->unloadModule(path)) {
      reject(linker->isLoaded(path) ? YqHostText::kCannotUnloadLocked
                                    : YqHostText::kCannotUnloadNotLoaded,
             {name});
      return result(RTERROR);
    }
    say(YqHostText::kUnloaded, {name});
  }
  result(RTNORM);
}
}  // namespace

void yqedRegisterHostCommands() {
  // The static flag turns repeated calls into no-ops, so no command is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  YqEdCommandStack* s = YqEdCommandStack::instance();
  // Every command here except UCS carries kNoUndoMarker.
  const int noUndo = YqEdCommandStack::kNoUndoMarker;
  // All commands join the YQ_HOST group with the same global and local name.
  s->addCommand(u"YQ_HOST", u"U", u"U", noUndo, cmdU);
  s->addCommand(u"YQ_HOST", u"UNDO", u"UNDO", noUndo, cmdUndo);
  s->addCommand(u"YQ_HOST", u"REDO", u"REDO", noUndo, cmdRedo);
  s->addCommand(u"YQ_HOST", u"ZOOM", u"ZOOM", noUndo, cmdZoom);
  s->addCommand(u"YQ_HOST", u"SETVAR", u"SETVAR", noUndo, cmdSetvar);
  s->addCommand(u"YQ_HOST", u"MSPACE", u"MSPACE", noUndo, cmdMspace);
  s->addCommand(u"YQ_HOST", u"PSPACE", u"PSPACE", noUndo, cmdPspace);
  s->addCommand(u"YQ_HOST", u"LAYOUT", u"LAYOUT", noUndo, cmdLayout);
  s->addCommand(u"YQ_HOST", u"LAYOUT_CONTROL", u"LAYOUT_CONTROL", noUndo, cmdLayoutControl);
  s->addCommand(u"YQ_HOST", u"KZMODE", u"KZMODE", noUndo, cmdKzMode);
  s->addCommand(u"YQ_HOST", u"KZEDITMODE", u"KZEDITMODE", noUndo, cmdKzEditMode);
  s->addCommand(u"YQ_HOST", u"OPEN", u"OPEN", noUndo, cmdOpen);
  s->addCommand(u"YQ_HOST", u"CLOSE", u"CLOSE", noUndo, cmdClose);
  s->addCommand(u"YQ_HOST", u"DRAWINGS", u"DRAWINGS", noUndo, cmdDrawings);
  s->addCommand(u"YQ_HOST", u"SWITCHDRAWING", u"SWITCHDRAWING", noUndo, cmdSwitchDrawing);
  s->addCommand(u"YQ_HOST", u"YRX", u"YRX", noUndo, cmdYrx);
  s->addCommand(u"YQ_HOST", u"UCS", u"UCS", 0, yqedUcsCommand);  // Named Save/Delete can be undone
}
