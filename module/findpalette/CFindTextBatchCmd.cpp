#include "CFindTextBatchCmd.h"

#include <string>
#include <vector>

#include "CommandMarks.h"
#include "FindEntSelectionSource.h"
#include "FindResultDb.h"
#include "FindResultDocumentSync.h"
#include "FindResultIndexer.h"
#include "FindReplaceQuestions.h"
#include "FindResultManager.h"
#include "HitExcerpts.h"
#include "MarkList.h"
#include "TextHitMarks.h"
#include "RxSelectSet.h"
#include "SearchOptionsStore.h"
#include "TextHighlighter.h"
#include "TextHit.h"
#include "TextFindSwitches.h"
#include "TextHitQuery.h"
#include "TextKindNames.h"
#include "TextReplaceRun.h"
#include "TextReplaceSummary.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLine.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
void say(YqStringView text) { yqutPrintW(text); }
YqString number(size_t n) { return yq::fromUtf8(std::to_string(n)); }

YqString searchFailure() {
  YqString why = findResText(YqFindText::TextsNotSearchable);
  const std::string reason = FindResultManager::instance().store().openError();
  if (!reason.empty()) why += u" " + yq::fromUtf8(reason);
  return why;
}

int failWith(const YqString& why) {
  say(why + u"\n");
  YqEdCommandLine::instance().setCommandFailure(why);
  return RxCommand::kError;
}

enum class Scope { kDrawing, kSpace, kWindow, kPolygon, kSelected, kAllDrawings };

struct Request {
  YqString text;
  Scope scope = Scope::kDrawing;
  std::vector<YqDbObjectId> ids;  // the objects of an area or selection scope
  TextFindSwitches switches;
};

// Prompts and keyword lists come from the resource texts; the keyword lists
// add the global names, which the answers are compared with.
int askScope(Request& r) {
  yqedInitGet(0, findResText(YqFindText::FindScopeKeywords) +
                     u" _Drawing Space Window Polygon Selected AllDrawings");
  YqString kw;
  int rc = yqedGetKword(findResText(YqFindText::FindScopePrompt), kw);
  if (rc == RTNONE) kw = u"Drawing";
  else if (rc != RTNORM) return rc;
  if (kw == u"Space") r.scope = Scope::kSpace;
  if (kw == u"AllDrawings") r.scope = Scope::kAllDrawings;
  // The areas select like the palette's area scopes (an empty area finds
  // nothing).
  FindEntSelectionSource area;
  if (kw == u"Window") {
    r.scope = Scope::kWindow;
    YqGePoint3d a, b;
    if ((rc = yqedGetPoint(nullptr, findResText(YqFindText::FirstCornerPrompt), a)) != RTNORM) return rc;
    if ((rc = yqedGetCorner(a, findResText(YqFindText::OppositeCornerPrompt), b)) != RTNORM) return rc;
    area.selectWindow(a, b, r.ids);
    return RTNORM;
  }
  if (kw == u"Polygon") {
    r.scope = Scope::kPolygon;
    std::vector<YqGePoint3d> pts;
    rc = yqedGetPolygon(findResText(YqFindText::AreaFirstPointPrompt),
                        findResText(YqFindText::AreaNextPointPrompt), true, pts);
    if (rc != RTNORM) return rc;
    if (pts.size() < 3) {
      say(findResText(YqFindText::AreaNeedsThreePoints) + u"\n");
      return RTREJ;
    }
    area.selectPolygon(pts, r.ids);
    return RTNORM;
  }
  if (kw == u"Selected") {
    r.scope = Scope::kSelected;
    RxSelectSet set;
    set.fromPickfirst();
    if (set.size() == 0 && (rc = set.userSelect()) != RTNORM) return rc == RTERROR ? RTNORM : rc;
    r.ids = set.ids();
  }
  return RTNORM;
}

// One switch: its global name, its name in the messages, the flag.
struct Switch {
  const char16_t* global;
  YqFindText name;
  bool TextFindSwitches::*flag;
  bool TextFindSwitches::*excludes;  // turned off when this one turns on
};
constexpr Switch kSwitches[] = {
    {u"MatchCase", YqFindText::SwitchMatchCase, &TextFindSwitches::matchCase, nullptr},
    {u"WholeText", YqFindText::SwitchWholeText, &TextFindSwitches::wholeText, nullptr},
    {u"WholeWord", YqFindText::SwitchWholeWord, &TextFindSwitches::wholeWord, nullptr},
    {u"Wildcards", YqFindText::SwitchWildcards, &TextFindSwitches::wildcards, &TextFindSwitches::regex},
    {u"Regex", YqFindText::SwitchRegex, &TextFindSwitches::regex, &TextFindSwitches::wildcards},
};

void saySwitch(const Switch& s, bool on) {
  const YqString name = findResText(s.name);
  say((on ? findResFormat(YqFindText::SwitchOn, {name}) : findResFormat(YqFindText::SwitchOff, {name})) + u"\n");
}

int askSwitches(Request& r) {
  for (;;) {
    yqedInitGet(0, findResText(YqFindText::FindSwitchKeywords) +
                       u" _MatchCase WholeText WholeWord Wildcards Regex");
    YqString kw;
    const int rc = yqedGetKword(findResText(YqFindText::FindSwitchPrompt), kw);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    for (const Switch& s : kSwitches) {
      if (kw != s.global) continue;
      bool& flag = r.switches.*s.flag;
      flag = !flag;
      saySwitch(s, flag);
      // A pattern is either wildcards or a regular expression.
      if (flag && s.excludes) {
        for (const Switch& other : kSwitches)
          if (other.flag == s.excludes && r.switches.*other.flag) {
            r.switches.*other.flag = false;
            saySwitch(other, false);
          }
      }
    }
  }
}

uint32_t queryFlags(const Request& r) { return r.switches.queryFlags(); }

// The hits of the request, from the current drawing's table (indexed now
// when it does not exist yet).
bool search(const Request& r, std::vector<TextHit>& hits) {
  const TextHitScope scope = r.scope == Scope::kDrawing ? TextHitScope::kDrawing
                             : r.scope == Scope::kSpace ? TextHitScope::kSpace
                                                        : TextHitScope::kSelection;
  return queryCurrentDrawing(scope, r.text, queryFlags(r), r.ids, hits);
}

// What the walk of the drawing had to leave out, said with every search:
// the list below is not the whole drawing then.
void sayWhatTheIndexCut(YqApDocument* doc) {
  for (const YqString& note : indexLeftOutNotes(doc)) say(note + u"\n");
}

YqString hitLine(size_t i, const std::vector<TextHit>& hits, HitExcerpts& excerpts) {
  return number(i + 1) + u"  " + hits[i].m_strSpaceName + u"  " + TextKindNames::name(hits[i]) + u"  " +
         excerpts.of(hits[i]);
}

// Asks for one keyword of list (global names appended); Enter gives "".
int askKeyword(YqFindText prompt, YqFindText list, YqStringView globals, YqString& kw) {
  yqedInitGet(0, findResText(list) + u" " + YqString(globals));
  const int rc = yqedGetKword(findResText(prompt), kw);
  if (rc == RTNONE) kw.clear();
  return rc == RTNONE ? RTNORM : rc;
}

// Replace (the hits one by one from the first, each shown and asked) or All
// (Replace All); the confirmations are asked as a window asks them and the
// summary is shown at the end. One command is one search: the answers hold
// until it ends.
int replaceHits(const Request& r, std::vector<TextHit>& hits, HitExcerpts& excerpts) {
  YqString kw;
  int rc = askKeyword(YqFindText::ReplacePrompt, YqFindText::ReplaceKeywords, u"_Replace All", kw);
  if (rc != RTNORM || kw.empty()) return rc;
  YqString replaceText;
  if ((rc = yqedGetString(true, findResText(YqFindText::ReplaceWithPrompt), replaceText)) != RTNORM) return rc;
  if (const YqString why = r.switches.problem(r.text, replaceText); !why.empty()) {
    failWith(why);
    return RTERROR;
  }

  PaletteStoredOptions stored;
  SearchOptionsStore::loadPalette(stored);
  bool ignoreXref = stored.ignoreXrefReplace;
  FindReplaceQuestions ask(ignoreXref);
  TextReplaceState state;
  TextReplaceRequest request;
  request.find = r.text;
  request.replace = replaceText;
  request.optionWord = r.switches.matchOptionWord();
  TextReplaceRun run(state, ask, request);

  if (kw == u"All") {
    const FindResultSyncBatch batch;  // the store follows once, at the end
    run.replaceAll(hits);
  } else {
    // Each hit shown in its text as a window shows it; Replace changes that
    // occurrence alone, written when the text is left.
    TextHighlighter shown;
    const YqString total = number(hits.size());
    for (size_t i = 0; i < hits.size(); ++i) {
      if (!run.isReplaceable(hits[i])) continue;
      const bool showing = shown.show(hits, i, request);
      const TextHit& h = hits[i];
      say(findResFormat(YqFindText::MatchLine,
                        {number(i + 1), total, h.m_strSpaceName, TextKindNames::name(h), excerpts.of(h)}) +
          u"\n");
      rc = askKeyword(YqFindText::ReplaceNextPrompt, YqFindText::ReplaceNextKeywords, u"_Replace Next All", kw);
      if (rc != RTNORM || kw.empty()) break;
      if (kw == u"All") {
        shown.close();
        const FindResultSyncBatch batch;
        run.replaceAll(hits);
        break;
      }
      if (kw == u"Replace") {
        const bool changed = showing && run.replaceShown(hits, i, shown) == TextReplaceRun::Outcome::kChanged;
        say((changed ? findResText(YqFindText::Replaced) : findResText(YqFindText::NotReplaced)) + u"\n");
      }
    }
  }
  SearchOptionsStore::savePaletteIgnoreXref(ignoreXref);
  YqUiMessageBox(TextReplaceSummary::boxText(static_cast<long long>(hits.size()), state.changedObjects,
                                             static_cast<long long>(state.ignoredXrefOwners.size())),
                 TextReplaceSummary::title(), YQMB_OK | YQMB_ICONINFORMATION);
  return rc == RTCAN ? RTCAN : RTNORM;
}

// Marks each listed hit with its number, in place of the last search's
// marks.
void markHits(const Request& r, const std::vector<TextHit>& hits) {
  MarkList& marks = CommandMarks::instance().of(CommandMarks::kFoundTexts, curDoc());
  FindMarkPlacer placer(r.text, queryFlags(r));
  MarkLook look;
  for (size_t i = 0; i < hits.size(); ++i) {
    look.label = number(i + 1);
    const YqDbObjectId mark = placer.place(hits[i], look);
    if (mark.isValid()) marks.add(mark);
  }
  if (!hits.empty()) yqedUpdateDisplay();
}

// Clear: the marks of the last search go.
void clearMarks() {
  const size_t n = CommandMarks::instance().clear(CommandMarks::kFoundTexts, curDoc());
  say(findResCount(YqFindCount::MarksCleared, static_cast<long long>(n)) + u"\n");
}

// AllDrawings: the hits of every open drawing, numbered on through them,
// each line with its drawing's name. Nothing is marked or replaced.
int listAllDrawings(const Request& r) {
  size_t listed = 0;
  HitExcerpts excerpts(r.text, queryFlags(r));
  for (YqApDocument* doc : yqDocManagerPtr()->documents()) {
    std::vector<TextHit> hits;
    if (!queryDocument(doc, TextHitScope::kDrawing, r.text, queryFlags(r), {}, hits))
      return failWith(doc->docTitle() + u": " + searchFailure());
    sayWhatTheIndexCut(doc);
    TextKindNames::dropHidden(hits);
    for (size_t i = 0; i < hits.size(); ++i)
      say(u"  " + number(++listed) + u"  " + doc->docTitle() + u"  " + hits[i].m_strSpaceName + u"  " +
          TextKindNames::name(hits[i]) + u"  " + excerpts.of(hits[i]) + u"\n");
  }
  say(findResCount(YqFindCount::MatchesFound, static_cast<long long>(listed)) + u"\n");
  if (listed > 0) say(findResText(YqFindText::AllDrawingsNotReplaced) + u"\n");
  return RxCommand::kNormal;
}

}  // namespace

int CFindTextBatchCmd::execute() {
  if (!curDatabase()) return kError;
  Request r;
  yqedInitGet(0, findResText(YqFindText::FindTextKeywords) + u" _Clear");
  int rc = yqedGetString(true, findResText(YqFindText::FindTextPrompt), r.text);
  if (rc == RTKWORD) {
    clearMarks();
    return kNormal;
  }
  if (rc != RTNORM) return kCancel;
  if (r.text.empty()) {
    say(findResText(YqFindText::NothingToFind) + u"\n");
    return kNormal;
  }
  if ((rc = askScope(r)) != RTNORM) return rc == RTCAN ? kCancel : kError;
  if ((rc = askSwitches(r)) != RTNORM) return kCancel;
  if (const YqString why = r.switches.problem(r.text); !why.empty()) return failWith(why);
  if (r.scope == Scope::kAllDrawings) return listAllDrawings(r);
  CommandMarks::instance().clear(CommandMarks::kFoundTexts, curDoc());
  std::vector<TextHit> hits;
  if (!search(r, hits)) return failWith(searchFailure());
  sayWhatTheIndexCut(curDoc());
  TextKindNames::dropHidden(hits);
  HitExcerpts excerpts(r.text, queryFlags(r));
  for (size_t i = 0; i < hits.size(); ++i) say(u"  " + hitLine(i, hits, excerpts) + u"\n");
  const auto count = static_cast<long long>(hits.size());
  say(findResCount(YqFindCount::MatchesFound, count) + u"\n");
  markHits(r, hits);
  if (hits.empty()) return kNormal;
  rc = replaceHits(r, hits, excerpts);
  return rc == RTCAN ? kCancel : rc == RTERROR ? kError : kNormal;
}