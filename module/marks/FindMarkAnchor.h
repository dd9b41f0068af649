#pragma once
// Where a find mark stands: at the upper left corner of the matched
// characters of its text, as the drawing shows them. A multiline text (of
// its own, of a multi-line attribute, a multileader or a dimension's block)
// is laid out by the host's text layout service with the fonts in use; a
// single-line text is first turned into its equivalent multiline text by
// the drawing-view service. Other texts (table cells, architecture texts,
// hyperlinks) mark the upper left corner of their object.
//
// The text laid out last is kept: the marks of every match in one text
// (placed together, or moved together when the text moves) lay it out once.
//
// Threads: main thread only.
#include <memory>

#include "YqDbObjectId.h"
#include "YqGeMatrix3d.h"
#include "YqGePoint3d.h"

class YqDbBlockReference;
class YqDbEntity;
class YqDbMText;
class YqDbMTextCharacters;

class FindMarkAnchor {
 public:
  FindMarkAnchor();
  ~FindMarkAnchor();
  FindMarkAnchor(const FindMarkAnchor&) = delete;
  FindMarkAnchor& operator=(const FindMarkAnchor&) = delete;

  // The anchor for the characters [start, start + length) of object's text
  // (as the store indexed it), the object drawn under xform (the block path
  // it was reached through): the highest corner of the characters
  // (YqDbMTextCharacters::topCorner), so a pin on a text turned on its side
  // stands above it, not on it.
  YqGePoint3d at(const YqDbEntity& object, const YqGeMatrix3d& xform, int start, int length);
  // at() of the one anchor the bind reactors share.
  static YqGePoint3d of(const YqDbEntity& object, const YqGeMatrix3d& xform, int start, int length);

  // The transform that draws target below ref: through ref's block and the
  // references nested in it (their block transforms accumulated), or, for
  // an attribute, as an attribute of ref or of a nested reference (drawn
  // as it lies). False when target is not found.
  static bool transformBelow(const YqDbBlockReference& ref, YqDbObjectId target, bool attribute,
                             YqGeMatrix3d& xform);

 private:
  // The characters of text, laid out now unless text is laid out as the
  // last one was.
  const YqDbMTextCharacters& charactersOf(std::unique_ptr<YqDbMText> text);

  // A single-line text as it was when turned into m_text (turning one is
  // the dear part): the same text under the same transform reuses it.
  struct TextKey;
  bool sameSource(const YqDbEntity& object, const YqGeMatrix3d& xform) const;
  void keepSource(const YqDbEntity& object, const YqGeMatrix3d& xform);

  std::unique_ptr<YqDbMText> m_text;
  std::unique_ptr<YqDbMTextCharacters> m_characters;
  std::unique_ptr<TextKey> m_source;
};
