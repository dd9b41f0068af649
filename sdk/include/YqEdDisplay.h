#pragma once
// Display calls of the editor. Headless, they keep the display model that a
// drawing view shows: the view (centre, height), highlighted entities,
// temporary vectors and transient drawables; a view listens through
// yqedSetDisplayListener.
//
// Threads: main thread only; the listener is called on the main thread.
#include <functional>
#include <vector>

#include "YqDbObjectId.h"
#include "YqEdResult.h"
#include "YqGePoint3d.h"
#include "YqString.h"

struct YqResBuf;
class YqGiDrawable;

// A temporary vector in current-space coordinates (cleared by a redraw).
int yqedGrDraw(const YqGePoint3d& from, const YqGePoint3d& to, int color, int highlight);
// Converts pt between coordinate systems: from/to are YqRbShort codes (0 world,
// 1 user, 2 display, 3 paper-space display) or an entity name (YqRbEname, its
// own system: the world system, in which the host keeps every entity). disp
// non-zero treats pt as a displacement. The user system is the current UCS;
// the display systems have the UCS's axes and their origin at the view's
// centre.
int yqedTrans(const YqGePoint3d& pt, const YqResBuf* from, const YqResBuf* to, int disp,
              YqGePoint3d& result);
// mode 0 or null ent: redraw the whole view (temporary vectors go); with an
// entity: 1 redraw, 2 hide, 3 highlight, 4 unhighlight.
int yqedRedraw(const yqds_name ent, int mode);
// The entity named ent was changed: the view shows it anew. RTNORM, or
// RTERROR for a name no open drawing knows.
int yqdbEntUpd(const yqds_name ent);
void yqedUpdateDisplay();
// Centres the view on center, height drawing units high; a height of 0
// keeps the current height (the view only moves). RTERROR for a negative or
// infinite height, or without a drawing.
int yqedZoomCenter(const YqGePoint3d& center, double height);
int yqedZoomWindow(const YqGePoint3d& a, const YqGePoint3d& b);
// Zooms to the entity's extents, with a margin.
int yqedZoomObject(YqDbObjectId id);
int yqedZoomExtents();
// The view before the last zoom of the current drawing (ZOOM Previous);
// RTERROR when there is none.
int yqedZoomPrevious();

struct YqEdGrVector {
  YqGePoint3d from, to;
  int color = 0;
  bool highlight = false;
};
const std::vector<YqEdGrVector>& yqedGrVectors();
// Transient drawables: drawn over the drawing by the view (worldDraw, then
// viewportDraw with the view's viewport), never in a database
// (isPersistent() false; a persistent one, or null, is not taken), in the
// order added, until removed; a redraw (yqedRedraw mode 0) keeps them. Not
// owned: the caller keeps each alive while it is listed. Adding one listed
// already, or removing one not listed, changes nothing.
void yqedAddTransient(YqGiDrawable* drawable);
void yqedRemoveTransient(YqGiDrawable* drawable);
const std::vector<YqGiDrawable*>& yqedTransients();
const std::vector<YqDbObjectId>& yqedHighlighted();
// Called after every display change (view, highlight, vectors, transients,
// update).
void yqedSetDisplayListener(std::function<void()> listener);

// A progress meter for long work on the main thread (the window shows it in
// its status bar; the console shows nothing): a label and a range, then
// positions in it, then the status bar as it was. Returns RTNORM (RTERROR
// for an empty range).
int yqedSetStatusBarProgressMeter(YqStringView label, int minPos, int maxPos);
int yqedSetStatusBarProgressMeterPos(int pos);
void yqedRestoreStatusBar();
