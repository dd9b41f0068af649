// Input requests: points, corners, keywords, texts and numbers.
#include "YqEdInput.h"

#include <cmath>
#include <cstdlib>

#include "YqEdCommandLine.h"
#include "YqEdCommandLineHost.h"
#include "YqEdDragShape.h"
#include "YqEdKeywordList.h"
#include "YqEdObjectSnap.h"
#include "YqEdRequest.h"
#include "YqEdSysVarTable.h"
#include "YqEdUcs.h"
#include "YqHostText.h"

namespace {
// Flags and keywords that yqedInitGet stores for the next request; takePending hands them over and
// resets them, so they apply to exactly one request.
struct InitGet {
  int flags = 0;
  YqEdKeywordList keywords;
};
// Filled by yqedInitGet and emptied by takePending in yqedRequest, yqedGetString, yqedGetKword
// (when it fails early) and yqedTakeInitGetKeywords.
InitGet g_pending;       // for the next request only
// Holds a global keyword name, or the raw text under RSG_OTHER; read back by yqedGetKword and
// yqedGetInput.
YqString g_lastKeyword;  // of the last RTKWORD answer
// The keywords of the waiting request (the innermost one).
const YqEdKeywordList* g_waiting = nullptr;
bool g_takesSpaces = false;  // the waiting request reads a text with blanks

// Reassigning after the move puts g_pending in a known state, flags 0 and no keywords, instead of
// relying on what a moved-from keyword list holds.
InitGet takePending() {
  InitGet out = std::move(g_pending);
  g_pending = InitGet();
  return out;
}

// The whole text must be a number: "12abc" fails because strtod stops at 'a'; empty text fails;
// "inf" and "nan" parse but are refused by isfinite.
std::optional<double> parseNumber(YqStringView s) {
  const std::string u = yq::toUtf8(s);
  if (u.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(u.c_str(), &end);
  if (end != u.c_str() + u.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// A leading "@" makes the point relative to LASTPOINT and a following "*" reads it in world
// coordinates instead of the current UCS, so the order is "@*1,2". For example, "@3,4" with
// LASTPOINT (10,0,0) and an identity UCS gives (13,4,0).
std::optional<YqGePoint3d> yqedParsePoint(YqStringView text) {
  bool relative = false, world = false;
  if (!text.empty() && text[0] == u'@') {
    relative = true;
    text.remove_prefix(1);
  }
  if (!text.empty() && text[0] == u'*') {
    world = true;
    text.remove_prefix(1);
  }
  std::vector<double> parts;
  size_t start = 0;
  // Splits at each comma; an empty part, as in "1,,2" or "1,2,", fails parseNumber and so rejects
  // the whole point.
  for (;;) {
    const size_t comma = text.find(u',', start);
    const YqStringView part =
        text.substr(start, comma == YqStringView::npos ? YqStringView::npos : comma - start);
    std::optional<double> v = parseNumber(part);
    if (!v) return std::nullopt;
    parts.push_back(*v);
    if (comma == YqStringView::npos) break;
    start = comma + 1;
  }
  // Two or three coordinates only; a missing z is 0.
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  const YqGePoint3d typed(parts[0], parts[1], parts.size() == 3 ? parts[2] : 0.0);
  const YqGeUcsFrame ucs = world ? YqGeUcsFrame() : yqedCurrentUcs();
  if (!relative) return ucs.toWcs(typed);
  YqResBuf last;
  YqEdSysVarTable::instance().get(u"LASTPOINT", &last);  // a world point
  // The offset is converted as a vector, so the UCS origin does not move it, and it is added to
  // the world LASTPOINT.
  return last.asPoint() + ucs.toWcs(typed.asVector());
}

namespace {
int g_pointRequests = 0;  // nesting of point requests waiting

// The Waiting guard keeps g_pointRequests right even on early return. LASTPOINT is updated only on
// RTNORM, so the next "@" answer is taken relative to this point.
int getPoint(YqStringView prompt, YqGePoint3d& result) {
  struct Waiting {
    Waiting() { ++g_pointRequests; }
    ~Waiting() { --g_pointRequests; }
  } waiting;
  YqGePoint3d got;
  const int rc = yqedRequest(prompt, {}, [&](const YqString& text) -> std::optional<YqString> {
    std::optional<YqGePoint3d> p = yqedParsePoint(text);
    if (!p) return yqHostFormat(YqHostText::kInvalidPoint, {text});
    got = *p;
    return std::nullopt;
  });
  if (rc == RTNORM) {
    result = got;
    YqEdSysVarTable::instance().setInternal(u"LASTPOINT", got);
  }
  return rc;
}
}  // namespace

bool yqedPointRequested() { return g_pointRequests > 0; }

int yqedPendingInitGetFlags() { return g_pending.flags; }

void yqedSetErrno(int number) {
  YqEdSysVarTable::instance().setInternal(u"ERRNO", int64_t{number});
}

bool YqEdCommandLineHost::waitingTakesSpaces() { return g_takesSpaces; }

std::vector<std::pair<YqString, YqString>> YqEdCommandLineHost::waitingKeywords() {
  return g_waiting ? g_waiting->choices() : std::vector<std::pair<YqString, YqString>>();
}

YqEdKeywordList yqedTakeInitGetKeywords() { return takePending().keywords; }

// Consumes the pending yqedInitGet state and loops until an answer ends the request. Empty text
// gives RTERROR with ERRNO set, RTNONE, or a retry. Keywords are tried before accept, or after it
// when keywordsLast is set, so text accept takes can win over a keyword it abbreviates. Under
// RSG_OTHER, text that accept refuses is returned as RTKWORD.
int yqedRequest(YqStringView prompt, const YqEdRequestOptions& options, const YqEdAccept& accept) {
  InitGet init = takePending();
  if (options.keywords) init.keywords = *options.keywords;
  YqEdCommandLine& line = YqEdCommandLine::instance();
  // A nested request (a pick a handler starts) has its own keywords.
  struct Waiting {
    const YqEdKeywordList* saved = g_waiting;
    bool savedSpaces = g_takesSpaces;
    ~Waiting() {
      g_waiting = saved;
      g_takesSpaces = savedSpaces;
    }
  } waiting;
  // g_waiting points into the local init; waiting is declared after init and so is destroyed
  // first, restoring the outer pointer before init goes away.
  g_waiting = options.allowKeywords && !init.keywords.empty() ? &init.keywords : nullptr;
  g_takesSpaces = false;
  for (;;) {
    std::optional<YqEdInputItem> item = YqEdCommandLineHost::readInput(prompt);
    if (!item) return RTCAN;
    if (item->cancel) {
      line.printUtf8(yqHostUtf8(YqHostText::kCancel) + "\n");
      return RTCAN;
    }
    const YqString& text = item->text;
    // The order matters: emptyErrno wins over RTNONE, and RSG_NONULL turns an empty answer into a
    // rejection.
    if (text.empty()) {
      if (options.emptyErrno) {
        yqedSetErrno(options.emptyErrno);
        return RTERROR;
      }
      if (!(init.flags & RSG_NONULL) && options.emptyIsNone) return RTNONE;
      // When rejectInput returns true the prompt is asked again; otherwise the request ends as
      // cancelled.
      if (YqEdCommandLineHost::rejectInput(*item, yqHostFormat(YqHostText::kAnswerRequired))) continue;
      return RTCAN;
    }
    if (options.allowKeywords && !options.keywordsLast) {
      if (std::optional<YqString> kw = init.keywords.match(text)) {
        g_lastKeyword = *kw;
        return RTKWORD;
      }
    }
    // accept returns nothing for taken text, else the message shown on rejection.
    std::optional<YqString> why = accept(text);
    if (!why) return RTNORM;
    if (options.allowKeywords && options.keywordsLast) {
      if (std::optional<YqString> kw = init.keywords.match(text)) {
        g_lastKeyword = *kw;
        return RTKWORD;
      }
    }
    if (init.flags & RSG_OTHER) {
      g_lastKeyword = text;
      return RTKWORD;
    }
    if (YqEdCommandLineHost::rejectInput(*item, *why)) continue;
    return RTCAN;
  }
}

// Only the last call before a request counts; each call replaces both flags and keywords.
int yqedInitGet(int flags, YqStringView keywords) {
  g_pending.flags = flags;
  g_pending.keywords = YqEdKeywordList(keywords);
  return RTNORM;
}

// Without keywords or RSG_OTHER there is nothing to answer, so the pending state is consumed and
// RTERROR returned. The accept callback refuses everything, so only a keyword match or RSG_OTHER
// text can succeed. result receives the global name.
int yqedGetKword(YqStringView prompt, YqString& result) {
  const bool hasKeywords = !g_pending.keywords.empty();
  const bool other = g_pending.flags & RSG_OTHER;
  if (!hasKeywords && !other) {
    takePending();
    return RTERROR;
  }
  const int rc = yqedRequest(prompt, {}, [](const YqString& text) -> std::optional<YqString> {
    return yqHostFormat(YqHostText::kInvalidKeyword, {text});
  });
  if (rc == RTKWORD) {
    result = g_lastKeyword;
    return RTNORM;
  }
  if (rc == RTNONE) result.clear();
  return rc;
}

// Returns whatever the last RTKWORD answer left, even when the latest request ended otherwise.
int yqedGetInput(YqString& result) {
  result = g_lastKeyword;
  return RTNORM;
}

// Writing base to LASTPOINT first makes "@" answers relative to base.
int yqedPointRequest(const YqGePoint3d* base, YqStringView prompt, YqGePoint3d& result) {
  if (base) YqEdSysVarTable::instance().setInternal(u"LASTPOINT", *base);
  return getPoint(prompt, result);
}

// With a base, a rubber-band line from it is shown while the request waits; the drag scope ends on
// return.
int yqedGetPoint(const YqGePoint3d* base, YqStringView prompt, YqGePoint3d& result) {
  YqEdDragShape line;
  if (base) line = {YqEdDragShape::kLine, {*base}, nullptr};
  YqEdDragScope drag(std::move(line));
  return yqedPointRequest(base, prompt, result);
}

int yqedGetCorner(const YqGePoint3d& base, YqStringView prompt, YqGePoint3d& result) {
  YqEdDragScope drag({YqEdDragShape::kRectangle, {base}, nullptr});
  return yqedPointRequest(&base, prompt, result);
}

// Restores g_takesSpaces and g_waiting right after readInput, since init is local. Only a whole
// keyword counts (matchWhole), so ordinary text that abbreviates a keyword stays text. Without
// allowSpaces the answer is cut at the first blank: "ab cd" gives "ab".
int yqedGetString(bool allowSpaces, YqStringView prompt, YqString& result) {
  YqString got;
  const InitGet init = takePending();
  YqEdCommandLine& line = YqEdCommandLine::instance();
  const bool saved = g_takesSpaces;
  const YqEdKeywordList* savedKeywords = g_waiting;
  g_takesSpaces = allowSpaces;
  g_waiting = init.keywords.empty() ? nullptr : &init.keywords;
  std::optional<YqEdInputItem> item = YqEdCommandLineHost::readInput(prompt);
  g_takesSpaces = saved;
  g_waiting = savedKeywords;
  if (!item) return RTCAN;
  if (item->cancel) {
    line.printUtf8(yqHostUtf8(YqHostText::kCancel) + "\n");
    return RTCAN;
  }
  got = item->text;
  if (std::optional<YqString> kw = init.keywords.matchWhole(got)) {
    g_lastKeyword = *kw;
    return RTKWORD;
  }
  if (!allowSpaces) {
    const size_t blank = got.find(u' ');
    if (blank != YqString::npos) got.resize(blank);
  }
  result = got;
  return RTNORM;
}

// Flags are read before yqedRequest consumes them. "2.0" gives 2 and "2.5" is refused. The bound
// is ±2147483647, so -2147483648 is refused too.
int yqedGetInt(YqStringView prompt, int& result) {
  const int flags = yqedPendingInitGetFlags();
  int got = 0;
  const int rc = yqedRequest(prompt, {}, [&](const YqString& text) -> std::optional<YqString> {
    std::optional<double> v = parseNumber(text);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 2147483647.0)
      return yqHostFormat(YqHostText::kRequiresInteger);
    if ((flags & RSG_NOZERO) && *v == 0) return yqHostFormat(YqHostText::kValueNotZero);
    if ((flags & RSG_NONEG) && *v < 0) return yqHostFormat(YqHostText::kValuePositive);
    got = static_cast<int>(*v);
    return std::nullopt;
  });
  if (rc == RTNORM) result = got;
  return rc;
}

// Flags are read before yqedRequest consumes them; zero and negative checks follow RSG_NOZERO and
// RSG_NONEG.
int yqedGetReal(YqStringView prompt, double& result) {
  const int flags = yqedPendingInitGetFlags();
  double got = 0;
  const int rc = yqedRequest(prompt, {}, [&](const YqString& text) -> std::optional<YqString> {
    std::optional<double> v = parseNumber(text);
    if (!v) return yqHostFormat(YqHostText::kRequiresNumber);
    if ((flags & RSG_NOZERO) && *v == 0) return yqHostFormat(YqHostText::kValueNotZero);
    if ((flags & RSG_NONEG) && *v < 0) return yqHostFormat(YqHostText::kValuePositive);
    got = *v;
    return std::nullopt;
  });
  if (rc == RTNORM) result = got;
  return rc;
}

// Asks for a first point, then points one by one, each relative to the last as LASTPOINT. The Undo
// keyword (local text or "_Undo") drops the last point. An empty answer finishes with RTNORM, and
// anything else returns RTCAN. points holds the answers so far.
int yqedGetPolygon(YqStringView firstPrompt, YqStringView nextPrompt, bool firstRequired,
                   std::vector<YqGePoint3d>& points) {
  points.clear();
  YqGePoint3d p;
  yqedInitGet(firstRequired ? RSG_NONULL : 0, u"");
  int rc = yqedGetPoint(nullptr, firstPrompt, p);
  if (rc != RTNORM) return rc == RTNONE ? RTNONE : RTCAN;
  points.push_back(p);
  YqEdDragScope drag({YqEdDragShape::kPolygon, points, nullptr});
  for (;;) {
    yqedInitGet(0, YqString(yqHostText(YqHostText::kUndoKeyword)) + u" _Undo");
    rc = yqedPointRequest(&points.back(), nextPrompt, p);
    if (rc == RTNORM) points.push_back(p);
    else if (rc == RTKWORD) {
      // The first point is kept: {A,B} becomes {A}, but {A} stays.
      if (points.size() > 1) points.pop_back();
    } else {
      return rc == RTNONE ? RTNORM : RTCAN;
    }
    drag.setPoints(points);
  }
}
