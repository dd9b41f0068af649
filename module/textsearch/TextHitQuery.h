#pragma once
// TextHitQuery: the hits of a text in the current drawing, as the search
// windows and -FIND ask the result store for them: the drawing's table is
// made and indexed first when the store does not have it yet (and followed
// from then on), a query waits for its indexer, and the rows come back in
// the store's order.
//
// Threads: main thread only.
#include <cstdint>
#include <vector>

#include "TextHit.h"
#include "YqDbObjectId.h"
#include "YqString.h"

enum class TextHitScope {
  kDrawing,    // every text of the drawing
  kSpace,      // the current space or layout
  kSelection,  // the texts of the given objects
};

class YqApDocument;

// false when there is no current drawing or the store cannot be used; the
// rows (hidden ones too) in out otherwise. flags: the store's query flags.
bool queryCurrentDrawing(TextHitScope scope, YqStringView text, uint32_t flags,
                         const std::vector<YqDbObjectId>& objects, std::vector<TextHit>& out);
// The same for any open drawing (its current space for kSpace).
bool queryDocument(YqApDocument* doc, TextHitScope scope, YqStringView text, uint32_t flags,
                   const std::vector<YqDbObjectId>& objects, std::vector<TextHit>& out);

// What the index of doc had to leave out (rows over the limit, references
// nested too deeply), one sentence each: a list of hits is not the whole
// drawing then.
std::vector<YqString> indexLeftOutNotes(YqApDocument* doc);
