#pragma once
// TextWriteBack: how a replacement reaches the drawing for each kind of
// text, and how the text of a hit's object is read again.
//
// write() writes one hit of Replace All into its entity, which the caller
// has open for write (TextWriteOpen), in two passes:
//   editor pass (every kind but the two hyperlink ones): the in-place text
//     editor replaces every occurrence in the entity's text and leaves the
//     result in the entity: single-line texts, attributes and attribute
//     definitions, multiline texts, dimensions (an occurrence in the
//     measurement gives a text override; the first MTEXT of the dimension
//     block, when it showed the hit's text, gets the same replacement, so
//     the saved drawing shows the new text to every reader), a
//     multileader's text (edited on a copy set back with setMText), a
//     multileader's attribute value, an
//     architecture entity's sub-text or table cell (edited on a scratch
//     text, written back with applySubText); a multiline text that shows a
//     table's cell also writes the cell, so the table says what its block
//     shows;
//   commit pass by kind class: a hyperlink address or description rewrites
//     the hyperlink at the hit's number; the other kinds commit what the
//     editor wrote, a block attribute only while block attributes may be
//     written.
// On success the hit's display text (and its contents, when it has any)
// become its old display text with the occurrences replaced, as the result
// list shows it. A text holding a field is never written (the editor
// refuses, so a field never turns into plain text).
//
// Threads: main thread only.
#include <cstdint>
#include <vector>

#include "YqString.h"

class YqDbEntity;
struct TextHit;

struct TextReplaceRequest {
  YqString find;
  YqString replace;
  uint32_t optionWord = 0;       // the in-place editor's match option word
  bool blockAttributes = true;   // block attribute texts may be written
};

class TextWriteBack {
 public:
  // Both passes; true when the commit pass succeeded (the hit changed).
  static bool write(YqDbEntity& ent, TextHit& hit, const TextReplaceRequest& r);

  // text with every occurrence of the find text replaced, through a scratch
  // single-line text (the result as plain text).
  static YqString replacedText(YqStringView text, const TextReplaceRequest& r);

  // The text of the hit's object as it is now (opened for read), formatted
  // as the hit's text: an attribute's or attribute definition's text, a
  // dimension's text as shown, a multileader's or multiline text's plain
  // text, a single-line text's text; a text with a field gives its field
  // code's literal pieces one after another. Empty when it cannot be read.
  static YqString currentText(const TextHit& hit);

  // The literal pieces of the field code of a text's field, in order: the
  // parts before, between and after the "%<\_FldIdx N>%" placeholders of
  // its child fields. Empty when the text has no field.
  static std::vector<YqString> fieldCodePieces(const YqDbEntity& ent);
};
