#pragma once
// User input for commands: points, corners, keywords, strings, numbers and
// entity picks. Answers come from the command line's input stream (typed,
// a script line, or a queued macro); a prompt is printed first.
//
// Results: RTNORM; RTNONE for an empty answer where allowed; RTKWORD when a
// keyword of the pending yqedInitGet list was entered (yqedGetInput gives
// its global name); RTCAN on cancel or when input runs out; RTERROR when the
// answer is unusable and the source does not ask again.
//
// Points are typed "x,y" or "x,y,z" (UCS = WCS), or "@dx,dy[,dz]" relative
// to the last point. Entities are picked by a point, or by handle as
// "#HANDLE" (hex), which scripts use to name an entity exactly.
//
// Threads: main thread only, from inside a command.
#include <vector>

#include "YqDbObjectId.h"
#include "YqEdResult.h"
#include "YqErrorStatus.h"
#include "YqGeMatrix3d.h"
#include "YqGePoint3d.h"
#include "YqString.h"

// yqedInitGet flags.
enum YqEdInitGetFlags : int {
  RSG_NONULL = 1,    // an empty answer is refused
  RSG_NOZERO = 2,
  RSG_NONEG = 4,
  RSG_NOLIM = 8,
  RSG_GETZ = 16,
  RSG_DASH = 32,
  RSG_2D = 64,
  RSG_OTHER = 128,   // any text is accepted and returned as a keyword
  RSG_DDISTFIRST = 256,
  RSG_TRACKUCS = 512,
  RSG_NOORTHOZ = 1024,
  RSG_NOOSNAP = 2048,
};

// Sets flags and keywords for the next input request only. Keywords: local
// names separated by blanks, then "_" and the global names in the same
// order ("Yes No _Yes No"); without "_" the local names are also global.
// Matching ignores case; a unique leading part of a keyword also matches.
int yqedInitGet(int flags, YqStringView keywords);
int yqedGetKword(YqStringView prompt, YqString& result);
// The keyword (global name) or text of the last RTKWORD answer.
int yqedGetInput(YqString& result);

int yqedGetPoint(const YqGePoint3d* base, YqStringView prompt, YqGePoint3d& result);
// The opposite corner of a rectangle from base.
int yqedGetCorner(const YqGePoint3d& base, YqStringView prompt, YqGePoint3d& result);
// A text; without allowSpaces a text ends at its first blank. Keywords of a
// pending yqedInitGet are offered too, and since any text is an answer, only
// a whole local name or "_" and a whole global name choose one (RTKWORD,
// yqedGetInput gives its global name).
int yqedGetString(bool allowSpaces, YqStringView prompt, YqString& result);
int yqedGetInt(YqStringView prompt, int& result);
int yqedGetReal(YqStringView prompt, double& result);

// The corners of a polygon: firstPrompt for the first point, then
// nextPrompt (rubber band from the last point) until Enter; "Undo" takes the
// last point back (never the first). With firstRequired an empty answer at
// the first point is refused. RTNORM with at least one point, RTNONE for
// Enter at the first point, RTCAN when cancelled.
int yqedGetPolygon(YqStringView firstPrompt, YqStringView nextPrompt, bool firstRequired,
                   std::vector<YqGePoint3d>& points);

// Picks one entity of the current space. An empty answer gives RTERROR with
// ERRNO 52; a point that hits nothing prints a note and asks again.
int yqedEntSel(YqStringView prompt, yqds_name ent, YqGePoint3d& pickPoint);
// Picks the innermost entity under the point, into block references (and
// their attributes) and tables. xform maps the entity's own coordinates to
// the world; containers lists the block references that hold it, innermost
// first. A "#HANDLE" answer names the entity itself (no containers).
int yqedNEntSelP(YqStringView prompt, yqds_name ent, YqGePoint3d& pickPoint, bool pickFlag,
                 YqGeMatrix3d& xform, std::vector<YqDbObjectId>& containers);

// Entity names and object ids.
Yqx::ErrorStatus yqdbGetGdsName(yqds_name name, YqDbObjectId id);
Yqx::ErrorStatus yqdbGetYqDbObjectId(YqDbObjectId& id, const yqds_name name);
