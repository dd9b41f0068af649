#pragma once
// The question before a changed drawing closes: "Save changes to X?" (X the
// drawing's file name as its tab shows it), Yes, No or Cancel, asked through
// the UI service: the user in the window, a script's "!ANSWER" line in
// console mode, No when the script gives none (the default button). Yes
// saves the drawing as QSAVE does: QSAVE runs at the command line with the
// drawing current (modules hear a save start), and the drawing must come
// out unmodified (YqDbDatabase.h). An unchanged drawing is not asked about.
//
// CLOSE asks it, the window's close box and File > Exit ask it for each
// changed drawing; the end of a console run asks nothing.
//
// Threads: main thread only.
class YqApDocument;

enum class YqEdCloseAnswer {
  kClose,      // unchanged, No, or Yes and saved
  kCancelled,  // Cancel: nothing changes
  kNotSaved,   // Yes, but the save failed (it said why): the drawing stays open
};

YqEdCloseAnswer yqedAskBeforeClosing(YqApDocument* doc);
// Every open drawing in turn (opening order); true when all may close,
// false at the first that may not (the ones after it are not asked).
bool yqedAskBeforeClosingAll();
