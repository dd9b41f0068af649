/*
 * Turns the notes left by loading a drawing's external references into text for the user.
 * xrefStatusText gives one reference's state in a few words. xrefProblemLines makes one line for
 * each reference that did not load, using its own wording for unloadable and cyclic ones and
 * xrefStatusText for the rest. printXrefProblems prints those lines under a heading that counts
 * them.
 */
#include "XrefReport.h"

#include "HostFileCommands.h"
#include "YqHostText.h"

using Status = YqDbBlockTableRecord::XrefStatus;

std::string xrefStatusText(Status status, const std::string& file) {
  switch (status) {
    case YqDbBlockTableRecord::kXrefResolved: return yqHostUtf8(YqHostText::kXrefLoadedFrom, {file});
    case YqDbBlockTableRecord::kXrefFileNotFound: return yqHostUtf8(YqHostText::kXrefFileNotFound);
    case YqDbBlockTableRecord::kXrefNotLoadable: return yqHostUtf8(YqHostText::kXrefNotLoadable);
    case YqDbBlockTableRecord::kXrefCycle: return yqHostUtf8(YqHostText::kXrefCycle);
    case YqDbBlockTableRecord::kXrefNone:
    case YqDbBlockTableRecord::kXrefUnloaded: break;
  }
  // kXrefNone, kXrefUnloaded and any value not listed above all end here as not looked for.
  return yqHostUtf8(YqHostText::kXrefNotLookedFor);
}

std::vector<std::string> xrefProblemLines(const std::vector<yqdxf::XrefLoadNote>& notes) {
  std::vector<std::string> lines;
  for (const yqdxf::XrefLoadNote& n : notes) {
    std::string why;
    switch (n.status) {
      case YqDbBlockTableRecord::kXrefResolved:
      case YqDbBlockTableRecord::kXrefUnloaded: continue;  // loaded, or not to be (an overlay)
      case YqDbBlockTableRecord::kXrefNotLoadable:
        why = yqHostUtf8(YqHostText::kXrefCannotLoad,
                         {n.dwg ? yqHostUtf8(YqHostText::kXrefDwg) : n.reason});
        break;
      case YqDbBlockTableRecord::kXrefCycle:
        why = yqHostUtf8(YqHostText::kXrefCycleThrough, {n.reason});
        break;
      // Only the file-not-found and none states, or an unlisted one, reach here. A resolved note
      // never does, so n.file goes unused.
      default: why = xrefStatusText(n.status, n.file);
    }
    lines.push_back(yqHostUtf8(YqHostText::kXrefLine, {n.name, n.storedPath, why}));
  }
  return lines;
}

void printXrefProblems(const std::string& path, const std::vector<yqdxf::XrefLoadNote>& notes) {
  const std::vector<std::string> lines = xrefProblemLines(notes);
  // Nothing is printed when every note was resolved or unloaded, and nothing for an empty list
  // either.
  if (lines.empty()) return;
  // The count is that of the problem lines, not of the notes: three notes with one resolved give a
  // heading counting 2.
  printListed(yq::toUtf8(yqHostCount(YqHostText::kXrefsNotLoaded, static_cast<long long>(lines.size()),
                                     {yq::fromUtf8(path)})),
              lines);
}
