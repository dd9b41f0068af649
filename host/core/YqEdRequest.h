#pragma once
// One input request: prompt, read, interpret, ask again or give up. Shared
// by the point, keyword, text, number and pick calls.
#include <functional>
#include <optional>

#include "YqGePoint3d.h"
#include "YqEdKeywordList.h"
#include "YqString.h"

struct YqEdRequestOptions {
  bool allowKeywords = true;  // the pending yqedInitGet keywords apply
  bool emptyIsNone = true;    // an empty answer gives RTNONE (unless RSG_NONULL)
  int emptyErrno = 0;         // when set, an empty answer gives RTERROR and this ERRNO
  // The keywords are tried only on an answer accept refuses (a selection,
  // whose own answers "C" or "P" come first).
  bool keywordsLast = false;
  // These keywords instead of the pending yqedInitGet's (a request asked
  // again and again with the keywords given once).
  const YqEdKeywordList* keywords = nullptr;
};

// accept(text) answers nothing when the text was used, else the reason it
// cannot be (printed, then the source decides whether to ask again).
using YqEdAccept = std::function<std::optional<YqString>(const YqString& text)>;

// RTNORM, RTNONE, RTKWORD, RTCAN or RTERROR. Consumes the pending
// yqedInitGet state.
int yqedRequest(YqStringView prompt, const YqEdRequestOptions& options, const YqEdAccept& accept);
// Takes the pending yqedInitGet's keywords (the next request then has none).
YqEdKeywordList yqedTakeInitGetKeywords();
// The flags of the pending yqedInitGet (valid until the request takes them).
int yqedPendingInitGetFlags();
void yqedSetErrno(int number);
// yqedGetPoint without a drag shape of its own (the caller has set one).
int yqedPointRequest(const YqGePoint3d* base, YqStringView prompt, YqGePoint3d& result);
// "x,y", "x,y,z", or "@dx,dy[,dz]" relative to LASTPOINT, in the current
// UCS; "*x,y[,z]" and "@*dx,dy[,dz]" in the world. Answers a world point.
std::optional<YqGePoint3d> yqedParsePoint(YqStringView text);
