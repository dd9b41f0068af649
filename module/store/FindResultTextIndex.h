#pragma once
// FindResultTextIndex: a narrow in-memory copy of one result table, kept so
// that a text query reads only the rows that can match instead of scanning
// the 36-column table: per row its row number, its object (m_id), its
// layout and its text folded by FindResultMatch::indexFold.
//
// It only proposes rows. A query reads every proposed row from the table
// and the match function judges it there, so the table stays the truth:
// a stale entry costs a read, never a wrong answer, as long as
//   1. every row of the table has an entry whose fold is its text's fold
//      (FindResultDb keeps this through SQLite's update hook: inserted and
//      updated rows are recorded with what was written, deleted ones
//      dropped; anything it cannot pair invalidates the copy);
//   2. entries are in ascending row number for the rows appended, which
//      holds because the table numbers its rows AUTOINCREMENT; a row whose
//      text is updated moves to a small overlay.
// An invalid copy is rebuilt from the table before its next use.
//
// Size: about 30 bytes a row plus the folded texts; when the texts pass
// kMaxTextBytes the copy gives up (usable() false) and queries scan the
// table as before.
//
// Threads: none of its own; FindResultDb uses it under its database lock.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "YqString.h"

class FindResultTextIndex {
 public:
  static constexpr size_t kMaxTextBytes = size_t{1} << 30;

  // A row that can match: its row number and object (asOldId, 0 for null).
  struct Candidate {
    int64_t rowId;
    int64_t objectId;
  };

  // Appends (a row number above every one seen) or, below, moves the row
  // to the overlay.
  void put(int64_t rowId, int64_t objectId, YqStringView layout, YqStringView text);
  void erase(int64_t rowId);
  // The rows (kept, with their layout and object) now hold text; the
  // fold is made once for all of them. An unknown row invalidates.
  void retext(const std::vector<int64_t>& rowIds, YqStringView text);
  void clear();
  // The copy no longer follows the table: FindResultDb clears it and
  // reads it again from the table before its next use.
  void invalidate() {
    m_valid = false;
    ++m_generation;
  }
  bool valid() const { return m_valid; }
  // Valid and not given up (too many layouts or too much text; until
  // cleared, later rows are not kept).
  bool usable() const { return m_valid && !m_full && m_text.size() <= kMaxTextBytes; }
  size_t rows() const { return m_live; }
  // Changes at every change of the copy: answers kept for one generation
  // stay right while it lasts.
  uint64_t generation() const { return m_generation; }

  // The rows whose fold holds foldedFind (equals it when exact), in the
  // layout when layout is not empty, in ascending row number.
  std::vector<Candidate> candidates(std::string_view foldedFind, bool exact, YqStringView layout) const;

 private:
  static constexpr uint16_t kDead = 0xFFFF;
  static constexpr size_t kFewRows = 1024;  // retexted one by one into the overlay
  struct Entry {
    int64_t objectId;
    uint16_t layout;
  };
  struct Moved {
    int64_t objectId;
    uint16_t layout;
    std::shared_ptr<const std::string> fold;  // shared by the rows given one text at once
  };
  uint16_t layoutIndex(YqStringView layout);
  // The entry of rowId in the appended rows; npos when none.
  size_t find(int64_t rowId) const;
  // Moves live row i to the overlay with fold.
  void move(size_t i, std::shared_ptr<const std::string> fold);
  // The live rows again as one run in row order: dead entries dropped, the
  // overlay merged in; the rows of retexted (ascending), when given, take
  // fold. When mostly dead, or the overlay has grown, or many rows change.
  // Answers how many rows of retexted were live.
  size_t repack(const std::vector<int64_t>* retexted = nullptr, const std::string* fold = nullptr);
  void repackIfWorthIt();

  std::vector<int64_t> m_rowIds;   // ascending
  std::vector<Entry> m_entries;    // parallel to m_rowIds
  std::vector<size_t> m_offsets;   // where each fold starts in m_text
  std::string m_text;              // the folds, each followed by NUL
  std::map<int64_t, Moved> m_moved;  // rows updated after being appended
  std::vector<YqString> m_layouts;
  size_t m_live = 0;
  size_t m_dead = 0;
  bool m_valid = true;
  bool m_full = false;
  uint64_t m_generation = 0;
  std::string m_fold;  // scratch
};
