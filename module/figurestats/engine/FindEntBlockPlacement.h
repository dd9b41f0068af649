#pragma once
// The coincidence test shared by the block reference and multi-insert
// matchers: does the moved sample copy of a placement lie on its candidate
// under the match options?
//
//  1. The candidate opens for read; it and the copy are block references
//     (multi-inserts for the multi-insert matcher; never for the other).
//  2. Both block names can be read and are equal (exact case).
//  3. Equal insertion points; 4. equal rotations (as directions, so 2pi - e
//     equals 0); for multi-inserts also equal columns, rows and spacings.
//  5. SameLayer: equal layers (the copy carries the sample's layer).
//  6. OnlyCountSameAttribute: the attribute maps of the sample itself (by
//     the placement's sample id) and of the candidate can be collected and
//     are equal.
//  7. ScaleLimit: each candidate scale factor is strictly greater than
//     ScaleLimitValue.
// Scale factors of sample and candidate are never compared with each other.
// On success `record` is the candidate's geometry record.
struct FindEntBlockRecord;
struct FindEntMatchOptions;
struct FindEntPlacement;
template <class Record>
class FindEntRecordLists;

bool findEntMatchBlockPlacement(const FindEntPlacement& placement,
                                const FindEntMatchOptions& options, bool multiInsert,
                                FindEntBlockRecord& record);

// matchPlaced of both block matchers: the test above, then the candidate's
// record joins the found list unless ExcludeCounted finds a counted
// duplicate of it (FindEntBlockRecord::isDuplicate).
bool findEntAcceptBlockPlacement(const FindEntPlacement& placement,
                                 const FindEntMatchOptions& options, bool multiInsert,
                                 FindEntRecordLists<FindEntBlockRecord>& lists);
