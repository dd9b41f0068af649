// TESTSEL: a selection by mode and filter.
#include <vector>

#include "RxCommand.h"
#include "RxSelectSet.h"
#include "TestPluginCommands.h"
#include "TestPluginText.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqResBuf.h"

namespace {
// Builds a DXF-style filter list: group 0 is the entity type, 8 the layer, and -4 opens or closes
// an or/and grouping; "All" or any unknown name gives null, meaning no filter.
YqResBufPtr filterFor(const YqString& name) {
  if (name == u"Lines") return YqResBufPtr(yqutBuildList({{0, YqString(u"LINE")}}));
  if (name == u"Circles") return YqResBufPtr(yqutBuildList({{0, YqString(u"CIRCLE")}}));
  if (name == u"Texts")
    return YqResBufPtr(yqutBuildList({{-4, YqString(u"<or")},
                                      {0, YqString(u"TEXT")},
                                      {0, YqString(u"MTEXT")},
                                      {-4, YqString(u"or>")}}));
  if (name == u"Walls")
    return YqResBufPtr(yqutBuildList({{-4, YqString(u"<and")},
                                      {0, YqString(u"LINE")},
                                      {8, YqString(u"WALLS")},
                                      {-4, YqString(u"and>")}}));
  return nullptr;
}

// RTNORM with the keyword in out, RTNONE for the default, or the failure.
int keyword(YqStringView keywords, YqStringView prompt, YqString& out) {
  // Flags 0 allow an empty reply, unlike TESTFILTER's RSG_NONULL, so each question here can fall
  // back to its default.
  yqedInitGet(0, keywords);
  return yqedGetKword(prompt, out);
}

class TestSelCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTSEL"; }
  int execute() override {
    YqString mode, filterName;
    int rc = keyword(u"X W C WP CP I P Pick _X W C WP CP I P Pick",
                     u"Selection mode [X/W/C/WP/CP/I/P/Pick] <Pick>: ", mode);
    // An empty reply means Pick; a cancel maps to kCancel, any other failure to kError.
    if (rc == RTNONE)
      mode = u"Pick";
    else if (rc != RTNORM)
      return rc == RTCAN ? kCancel : kError;
    rc = keyword(u"All Lines Circles Texts Walls _All Lines Circles Texts Walls",
                 u"Filter [All/Lines/Circles/Texts/Walls] <All>: ", filterName);
    if (rc == RTNONE)
      filterName = u"All";
    else if (rc != RTNORM)
      return rc == RTCAN ? kCancel : kError;
    // The list is held by YqResBufPtr so it is released on every return path; for All it is null
    // and yqedSSGet gets no filter.
    const YqResBufPtr filter = filterFor(filterName);

    // Zeroed so the name is defined before yqedSSGet fills it.
    yqds_name ss = {0, 0};
    // Window and crossing need two corners; any failure of either prompt, cancel or not, returns
    // kCancel.
    if (mode == u"W" || mode == u"C") {
      YqGePoint3d a, b;
      if (yqedGetPoint(nullptr, u"First corner: ", a) != RTNORM ||
          yqedGetCorner(a, u"Other corner: ", b) != RTNORM)
        return kCancel;
      rc = yqedSSGet(mode.c_str(), &a, &b, filter.get(), ss);
    } else if (mode == u"WP" || mode == u"CP") {
      // The polygon starts with one point and grows until an empty reply; each later prompt
      // rubber-bands from the last point taken. Only an empty reply ends the loop, so a single
      // point is also passed on.
      std::vector<YqGePoint3d> points(1);
      if (yqedGetPoint(nullptr, u"First point: ", points[0]) != RTNORM) return kCancel;
      for (;;) {
        YqGePoint3d next;
        const int got = yqedGetPoint(&points.back(), u"Next point <done>: ", next);
        if (got == RTNONE) break;
        if (got != RTNORM) return kCancel;
        points.push_back(next);
      }
      // Appends each point through a pointer to the last link, so the first point needs no special
      // case; the chain is handed to YqResBufPtr to be released.
      YqResBuf* head = nullptr;
      YqResBuf** tail = &head;
      for (const YqGePoint3d& p : points) {
        *tail = yqutNewRb(YqRb3dPoint);
        (*tail)->value = p;
        tail = &(*tail)->rbnext;
      }
      const YqResBufPtr polygon(head);
      rc = yqedSSGet(mode.c_str(), polygon.get(), nullptr, filter.get(), ss);
    } else if (mode == u"Pick") {
      // Pick passes no mode string and no points.
      rc = yqedSSGet(nullptr, nullptr, nullptr, filter.get(), ss);
    } else {
      rc = yqedSSGet(mode.c_str(), nullptr, nullptr, filter.get(), ss);
    }

    // A cancel aborts; RTERROR counts as an empty selection, printed but still kNormal; any other
    // non-normal status fails.
    if (rc == RTCAN) return kCancel;
    if (rc == RTERROR) {
      yqutPrintf("TESTSEL: nothing selected\n");
      return kNormal;
    }
    if (rc != RTNORM) {
      yqutPrintf("TESTSEL: selection refused\n");
      return kError;
    }
    RxSelectSet set;
    // set is filled from ss before ss is freed; the printing and the pickfirst step use set only.
    set.fromName(ss);
    yqedSSFree(ss);
    yqutPrintf("TESTSEL: %s\n", selectionText(set.ids()).c_str());
    set.setAsPickfirst();
    return kNormal;
  }
};
}  // namespace

RxCommand* newTestSelCommand() { return new TestSelCommand; }
