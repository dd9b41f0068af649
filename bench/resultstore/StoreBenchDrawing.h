#pragma once
// Generated drawings for the result store benchmark, built through the
// database API in memory: every kind of text, nested blocks, three layouts.
//
// One unit holds 16 texts: a single-line text, a multiline text, an aligned
// dimension, a multileader with text, a reference of "Door" (its attribute,
// the block's text and attribute definition), a reference of "Pair" (two
// nested "Door" references: four texts), a text with a hyperlink (text,
// address, description "施工图设计说明书" or "sheet notes") and an
// architecture entity with two sub-texts.
// Units go 3:1:1 to the model, "Layout1" and "Layout2". Chinese and Latin
// words alternate, numbered by unit.
#include <cstddef>
#include <memory>
#include <vector>

#include "YqDbObjectId.h"

class YqDbDatabase;

struct StoreBenchDrawing {
  static constexpr size_t kTextsPerUnit = 16;

  std::unique_ptr<YqDbDatabase> db;
  std::vector<YqDbObjectId> topTexts;   // the first single-line text of each unit
  std::vector<YqDbObjectId> topLevel;   // every entity of the layouts
  YqDbObjectId doorText;                // the text inside block "Door"
  YqDbObjectId layout2Block;

  // A drawing of about `texts` texts (a whole number of units).
  static StoreBenchDrawing make(size_t texts);
};
