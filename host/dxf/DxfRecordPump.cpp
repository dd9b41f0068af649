/*
 * Assembles records by reading tags up to the next code-0 tag, which it keeps in m_next as the
 * lookahead that opens the following record.
 */
#include "DxfRecordPump.h"

namespace yqdxf {

DxfRecordPump::DxfRecordPump(std::string_view data) : m_reader(data) {
  m_size = data.size();
  m_tags.reserve(64);
}

DxfRecordPump::DxfRecordPump(DxfTagReader reader) : m_reader(reader) {
  m_size = m_reader.data().size();
  m_tags.reserve(64);
}

bool DxfRecordPump::next() {
  if (m_sawEof) return false;
  m_tags.clear();
  // The opening tag is read only when no lookahead is held, on the first call or after seek.
  if (!m_haveNext && !m_reader.next(m_next)) return false;
  m_haveNext = false;
  m_tags.push_back(m_next);
  m_begin = m_next.offset;
  reportProgress(m_begin);
  if (m_next.code == 0 && m_next.value == "EOF") {
    m_sawEof = true;
    m_end = m_reader.position();
    return true;
  }
  DxfTag tag;
  while (m_reader.next(tag)) {
    if (tag.code == 0) {
      m_next = tag;
      m_haveNext = true;
      break;
    }
    m_tags.push_back(tag);
  }
  if (m_reader.failed()) return false;
  m_end = m_haveNext ? m_next.offset : m_reader.position();
  // Only a handle in the second tag counts toward maxHandle, and a malformed one is skipped
  // silently.
  if (m_tags.size() > 1 && (m_tags[1].code == 5 || m_tags[1].code == 105)) {
    uint64_t h = 0;
    if (toHandle(m_tags[1], m_reader.format(), h) && h > m_maxHandle) m_maxHandle = h;
  }
  return true;
}

}  // namespace yqdxf
