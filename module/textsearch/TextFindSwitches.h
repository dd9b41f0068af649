#pragma once
// TextFindSwitches: the switches of -FIND and of the search from the shell:
// match case, whole text, whole word, wildcards and regular expressions,
// as the store's query flags and as the write-back's match option word.
// Everything else is as the palette searches (accents significant, every
// kind of text).
#include <cstdint>

#include "YqString.h"

struct TextFindSwitches {
  bool matchCase = false;
  bool wholeText = false;
  bool wholeWord = false;
  bool wildcards = false;
  bool regex = false;

  uint32_t queryFlags() const;
  uint32_t matchOptionWord() const;
  // With regex on: what is wrong with the pattern find (and the groups
  // replace names), said to the user; empty when it can be used.
  YqString problem(YqStringView find, YqStringView replace = {}) const;
};
