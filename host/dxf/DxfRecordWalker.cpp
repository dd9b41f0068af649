/*
 * Assigns each tag of one record its role as the tags are fed in order, keeping state across
 * calls: the count left by claim(), whether the first tag, the handle and the owner were seen, the
 * open 102 group, whether markers, 101 or 1001 have started, the current subclass section and the
 * once-only fields already started. Nothing here resets that state, so one walker serves one
 * record.
 */
#include "DxfRecordWalker.h"

#include "DxfTypeMap.h"

namespace yqdxf {

DxfRecordWalker::DxfRecordWalker(const DxfTypeMap* map)
    : m_map(map), m_handleCode(map ? map->handleCode() : 5) {}

DxfTagRole DxfRecordWalker::classify(const DxfTag& tag) {
  m_field = nullptr;
  const int code = tag.code;
  // Claimed tags skip every other check, even 0, 102 or 1001 tags: after claim(3), the next three
  // calls return Field with the claiming field.
  m_wasClaimed = m_claimed > 0;
  if (m_claimed > 0) {
    --m_claimed;
    m_field = m_claimField;
    return DxfTagRole::Field;
  }
  if (m_first) {
    m_first = false;
    if (code == 0) return DxfTagRole::Type;
  }
  if (m_xdata) return DxfTagRole::Xdata;
  if (code == 1001) {
    m_xdata = true;
    m_group = {};
    return DxfTagRole::Xdata;
  }
  if (code == 102) {
    const std::string_view v = tag.value;
    if (!v.empty() && v.front() == '{') {
      m_group = v;
      return DxfTagRole::Group;
    }
    if (v == "}") {
      m_group = {};
      return DxfTagRole::Group;
    }
  }
  // Inside an open group every tag is Group, including 5, 330 and 100 tags.
  if (!m_group.empty()) return DxfTagRole::Group;
  if (code == m_handleCode && !m_handleSeen) {
    m_handleSeen = true;
    return DxfTagRole::Handle;
  }
  if (m_embedded) return DxfTagRole::Embedded;
  if (code == 101) {
    m_embedded = true;
    return DxfTagRole::Embedded;
  }
  // A 330 is the owner only before any 100 marker; after one it is looked up like any other code.
  if (code == 330 && !m_ownerSeen && !m_markersSeen) {
    m_ownerSeen = true;
    return DxfTagRole::Owner;
  }
  if (code == 100) {
    m_markersSeen = true;
    // Without a table every marker gives -1, so later tags fall through to Other.
    m_subclass = m_map ? m_map->nextSubclass(tag.value, m_subclass) : -1;
    return DxfTagRole::Subclass;
  }
  if (m_map) {
    // A marker the table does not know opens a section without fields.
    if (m_markersSeen && m_subclass < 0) return DxfTagRole::Other;
    m_field = m_map->find(code, m_subclass, m_markersSeen);
    if (m_field && ((m_field->type == DxfFieldType::Segment && m_field->segment->extent) ||
                    (m_field->flags & kFieldFirstOnly))) {
      // m_started has four slots: the second tag of a once-only code finds its field already there
      // and becomes Other. When all slots are taken, the loop ends without recording the field.
      for (const DxfField*& s : m_started) {
        if (s == m_field) {
          m_field = nullptr;
          return DxfTagRole::Other;
        }
        if (!s) {
          s = m_field;
          break;
        }
      }
    }
    if (m_field) return DxfTagRole::Field;
  }
  return DxfTagRole::Other;
}

}  // namespace yqdxf
