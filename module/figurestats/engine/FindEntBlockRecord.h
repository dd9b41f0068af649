#pragma once
// FindEntBlockRecord: the geometry record of a block reference or of a
// multi-insert (which adds its columns, rows and spacings), with the helpers
// both block matchers share: block names, attribute maps and the duplicate
// test.
#include <map>

#include "YqDbObjectId.h"
#include "YqGePoint3d.h"
#include "YqGeScale3d.h"
#include "YqString.h"

struct FindEntMatchOptions;
class YqDbBlockReference;

// Tag -> text of the attributes of one reference, ordered by tag.
using FindEntAttributeMap = std::map<YqString, YqString>;

struct FindEntBlockRecord {
  double rotation = 0.0;
  YqString blockName;
  YqGePoint3d position;
  YqDbObjectId layerId;
  YqGeScale3d scale;
  FindEntAttributeMap attributes;  // collected only when OnlyCountSameAttribute is on
  // Multi-insert only (1, 1, 0, 0 for a single reference).
  int columns = 1;
  int rows = 1;
  double columnSpacing = 0.0;
  double rowSpacing = 0.0;

  // Error of collectAttributes: the id is null, cannot be opened, or names no
  // block reference.
  static constexpr int kAttributeError = -5001;

  // The record of ref: its placement, its block's name (empty when the
  // block cannot be read) and, when withAttributes, its attribute map
  // (empty when it cannot be collected).
  static FindEntBlockRecord of(const YqDbBlockReference& ref, bool withAttributes);
  // The point of a record in the matchers' record lists: its position.
  static bool pointOf(const FindEntBlockRecord& record, YqGePoint3d& point);
  // The name of the block table record the reference points to (exact case);
  // false when it cannot be read.
  static bool nameOfBlock(const YqDbBlockReference& ref, YqString& name);
  // Both names can be read and are equal.
  static bool sameBlockName(const YqDbBlockReference& a, const YqDbBlockReference& b);
  // The turn from sample to candidate: candidate rotation minus sample
  // rotation (signed, not reduced).
  static double turn(const YqDbBlockReference& sample, const YqDbBlockReference& candidate);
  // Walks the reference's attributes, each opened for read, into map (tag
  // -> text; a later equal tag overwrites). 0, or kAttributeError.
  static int collectAttributes(YqDbObjectId refId, FindEntAttributeMap& map);
  // The duplicate test of two records under the options; multiInsert also
  // compares columns, rows and spacings.
  static bool isDuplicate(const FindEntBlockRecord& a, const FindEntBlockRecord& b,
                          const FindEntMatchOptions& options, bool multiInsert);
};
