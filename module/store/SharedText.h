#pragma once
// SharedText: a text that the copies of one record share. A text query makes
// one hit per occurrence, so a text found n times is n hits; they all hold
// the one string (copying a hit copies a pointer, not the text).
//
// The text itself never changes once made: assigning gives this record a new
// string and leaves the other copies as they were. Reads are safe from any
// thread; one object is written by one thread at a time, as a string is.
#include <memory>

#include "YqString.h"

class SharedText {
 public:
  SharedText() = default;
  SharedText(YqString text)  // NOLINT: records are filled from strings
      : m_text(text.empty() ? nullptr : std::make_shared<const YqString>(std::move(text))) {}
  SharedText(const char16_t* text) : SharedText(YqString(text)) {}  // NOLINT

  const YqString& str() const { return m_text ? *m_text : none(); }
  operator YqStringView() const { return str(); }  // NOLINT: read like a string
  bool empty() const { return !m_text; }
  size_t size() const { return str().size(); }
  // Whether both hold the very same string (copies of one record).
  bool sharesWith(const SharedText& other) const { return m_text && m_text == other.m_text; }

  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.m_text == b.m_text || a.str() == b.str();
  }
  friend bool operator==(const SharedText& a, YqStringView b) { return a.str() == b; }
  friend bool operator==(const SharedText& a, const char16_t* b) { return a.str() == b; }

 private:
  static const YqString& none() {
    static const YqString kNone;
    return kNone;
  }
  std::shared_ptr<const YqString> m_text;
};
