#pragma once
// YqUiControlLine: a line of a script, or typed at the command line, that
// drives a control of an open window by its numeric id, what a user does on
// screen:
//
//   ~ID TEXT     types TEXT (everything after the one space that follows the
//                id, blanks kept; nothing after it empties the box) into an
//                edit or combo box
//   ~ID          clicks a button, toggles a check box
//   ~ID=N        the combo entry of item value N, the check box state N, or
//                list row N (1-based); ~ID=N,M,... several rows
//   ~ID=#K       the K-th entry of a combo box's list
//   ~ID:R,C      clicks the cell at row R, column C of a list (1-based; row
//                0 is the header); ~ID::R,C double-clicks it
//   ~?ID         prints the control's state
//
// An id may be qualified by the class name of its window, ~CFindEntDlg/60437.
// A "~" followed by anything else is ordinary input, and "~~" at the start
// stands for a literal "~".
//
// Threads: any (parsing only).
#include <vector>

#include "YqString.h"

struct YqUiControlLine {
  enum Kind { kType, kClick, kSet, kChooseEntry, kClickCell, kDoubleClickCell, kQuery };
  Kind kind = kClick;
  YqString windowClass;     // empty when not qualified
  int id = 0;               // > 0
  YqString text;            // kType
  std::vector<int> values;  // kSet: N or N, M, ...; kChooseEntry: K; cells: R, C
};

enum class YqUiControlParse {
  kOrdinary,   // not a control line: `ordinary` holds the input to use
  kControl,    // `control` holds it
  kMalformed,  // a control line written wrongly: `why` says how
};

YqUiControlParse yqUiParseControlLine(YqStringView line, YqUiControlLine& control,
                                      YqString& ordinary, YqString& why);
