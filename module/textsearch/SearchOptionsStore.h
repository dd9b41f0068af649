#pragma once
// The Search Options and the window preferences of the text search in the
// profile registry, under "Dialogs\TextFinder\Options" of the current
// profile, all as boolean values.
#include "SearchOptions.h"

// The Find and Replace dialog's stored values.
struct DialogStoredOptions {
  SearchOptions options;       // the fourteen switches
  bool listResult = false;     // "ListResult": the dialog shows its result list
  bool ignoreXrefReplace = false;  // "IgnorRepalceInXRef"
};

// The palette's stored values.
struct PaletteStoredOptions {
  bool ignoreXrefReplace = false;  // "IgnorRepalceInXRef"
  bool enlargeDisplay = true;      // "EnlargeDisplayCheck": zoom to the hit shown
  bool addNo = true;               // "AddNoCheck": marks show the hit numbers
};

namespace SearchOptionsStore {
// Reads the fourteen switches and "ListResult" (with their dialog defaults)
// and "IgnorRepalceInXRef" (with the current flag as default) into values.
// False, with values untouched, when the profile key or the subkey cannot
// be opened.
bool loadDialog(DialogStoredOptions& values);
// Writes WholeWord, MatchCase, Wildcards, SearchXref, SearchBlock,
// IgnoreHidden, Accent, FullHalfForm, BlockAttr, DimText, Text, TableText,
// LinkDesc, LinkURL, ListResult, then IgnorRepalceInXRef. False when the
// key cannot be opened or a write fails.
bool saveDialog(const DialogStoredOptions& values);

// "IgnorRepalceInXRef" (default: the current flag), then
// "EnlargeDisplayCheck" and "AddNoCheck" (default on).
bool loadPalette(PaletteStoredOptions& values);
// The two check boxes, written whenever either is clicked.
bool savePaletteChecks(bool enlargeDisplay, bool addNo);
// The palette's "IgnorRepalceInXRef" flag, written when the palette closes.
bool savePaletteIgnoreXref(bool ignoreXrefReplace);
}  // namespace SearchOptionsStore
