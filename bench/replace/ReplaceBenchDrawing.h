#pragma once
// The drawing of the Replace All benchmark, built through the database API
// in memory (then written and read back as DXF by the benchmark).
//
// One unit holds kHitsPerUnit texts holding the find text kFind once each,
// and two lines:
//   3 single-line texts (one with a %%u code),
//   2 multiline texts with format codes and paragraphs (the find text inside
//     a colour group in one of them),
//   2 references of block "DOOR", each with an attribute holding the find
//     text and one without it (a locked slot puts the attributes on the
//     locked layer, the reference on an open one),
//   2 aligned dimensions measuring 2400 (0 decimals), each unit's pair one
//     of: a text override holding the find text, an override "<> ..." (the
//     measurement put in), no override (the measurement alone),
//   1 multileader with text.
// One text of each unit (a different kind from unit to unit) lies on one of
// kLockedLayers locked layers, so a tenth of the hits are on locked layers;
// the others lie on kOpenLayers open layers. Every text carries the unit's
// number in letters, so no other digits meet the find text.
#include <cstddef>
#include <memory>

class YqDbDatabase;

struct ReplaceBenchDrawing {
  static constexpr size_t kHitsPerUnit = 10;
  static constexpr int kLockedLayers = 4;
  static constexpr int kOpenLayers = 6;
  static constexpr char16_t kFind[] = u"2400";

  // A drawing with `hits` hits (rounded up to whole units), undo recording
  // off.
  static std::unique_ptr<YqDbDatabase> make(size_t hits);
  // Hits of make(hits): whole units.
  static size_t hitsFor(size_t hits) { return (hits + kHitsPerUnit - 1) / kHitsPerUnit * kHitsPerUnit; }
};
