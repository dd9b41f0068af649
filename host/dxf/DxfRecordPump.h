#pragma once
// Cuts a DXF file into records: a "0" tag and every tag up to the next "0"
// tag. A record's span runs from its "0" tag to the next record's "0" tag, so
// the spans of consecutive records tile the file. The record "0 EOF" ends
// the walk: bytes after it are not read.
//
// Tags stay valid until the next call of next() (they point into the file's
// bytes, which outlive the pump).
#include "DxfTag.h"
#include "DxfTagReader.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace yqdxf {

class DxfRecordPump {
 public:
  explicit DxfRecordPump(std::string_view data);
  // Records of a part of the file (DxfTagReader::part).
  explicit DxfRecordPump(DxfTagReader reader);

  // Reads the next record. False at the end of the data, after "0 EOF", or on
  // a tag error (failed()).
  bool next();
  // Told the bytes read so far and the data's size, about every hundredth
  // of the data.
  void setProgress(std::function<void(uint64_t done, uint64_t total)> progress) { m_progress = std::move(progress); }
  // Tells the progress that the bytes before `offset` are read (records read
  // elsewhere).
  void reportProgress(uint64_t offset) {
    if (m_progress && offset >= m_nextReport) {
      m_progress(offset, m_size);
      m_nextReport = offset + m_size / 100 + 1;
    }
  }

  // Where the next record starts: its "0" tag's offset and ASCII line.
  uint64_t nextOffset() const { return m_haveNext ? m_next.offset : m_reader.position(); }
  uint32_t nextLine() const { return m_haveNext ? m_next.line : m_reader.lineNumber(); }
  // Reads on from a record start (an offset and line nextOffset() and
  // nextLine() gave, here or in a pump of a part of the same file).
  // REQUIRES: not failed.
  void seek(uint64_t offset, uint32_t line) {
    m_reader.seek(offset, line);
    m_haveNext = false;
    m_sawEof = false;
  }

  std::span<const DxfTag> tags() const { return m_tags; }
  const DxfTag& head() const { return m_tags.front(); }
  // The record's "0" value ("LINE"); empty for a leading record that does not
  // start with a "0" tag (comments before the first section).
  std::string_view type() const { return m_tags.front().code == 0 ? m_tags.front().value : std::string_view(); }
  bool is(std::string_view type) const { return m_tags.front().code == 0 && m_tags.front().value == type; }
  uint64_t begin() const { return m_begin; }
  uint64_t end() const { return m_end; }
  // Largest value of a handle (group 5 or 105 as the record's second tag)
  // seen so far.
  uint64_t maxHandle() const { return m_maxHandle; }
  // Counts a handle seen in records read by another pump.
  void noteHandle(uint64_t handle) { m_maxHandle = std::max(m_maxHandle, handle); }

  bool failed() const { return m_reader.failed(); }
  const DxfError& error() const { return m_reader.error(); }
  const DxfTagReader& reader() const { return m_reader; }
  bool sawEof() const { return m_sawEof; }
  // Where an error at the end of the data should point.
  uint64_t endOffset() const { return m_reader.data().size(); }
  uint32_t endLine() const { return m_reader.lineNumber(); }

 private:
  DxfTagReader m_reader;
  std::vector<DxfTag> m_tags;
  DxfTag m_next;
  bool m_haveNext = false;
  bool m_sawEof = false;
  uint64_t m_begin = 0;
  uint64_t m_end = 0;
  uint64_t m_maxHandle = 0;
  std::function<void(uint64_t, uint64_t)> m_progress;
  uint64_t m_nextReport = 0;
  uint64_t m_size = 0;
};

}  // namespace yqdxf
