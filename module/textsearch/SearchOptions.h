#pragma once
// SearchOptions: the fourteen switches of a text search, as the Find and
// Replace dialog shows them and the text palette fixes them, and how they
// become the match option word of the in-place text editor and the query
// flags of the result store.
//
// Stored under "Dialogs\TextFinder\Options" of the current profile, one
// boolean value per switch (registryValues gives names and dialog defaults).
#include <array>
#include <cstdint>

struct TextHit;

struct SearchOptions {
  // In this order; 0 = off, anything else = on.
  int32_t blockAttr = 1;     // block attribute texts
  int32_t dimText = 1;       // dimension texts
  int32_t text = 1;          // single-line and multiline texts
  int32_t tableText = 1;     // table texts
  int32_t linkDesc = 1;      // hyperlink descriptions
  int32_t linkURL = 1;       // hyperlink addresses
  int32_t wholeWord = 0;
  int32_t matchCase = 0;
  int32_t wildcards = 0;
  int32_t searchXref = 0;    // search external references
  int32_t searchBlock = 1;   // search blocks
  int32_t ignoreHidden = 1;  // ignore hidden objects
  int32_t accent = 1;
  int32_t fullHalfForm = 0;  // full-width and half-width forms are equal

  // Result store query flags (TextQueryOptions' bits). The windows never
  // set the last three; -FIND and the batch search do.
  enum QueryFlag : uint32_t {
    kQueryMatchCase = 1,
    kQueryWholeText = 2,
    kQueryWholeWord = 4,
    kQueryWildcards = 8,
    kQueryRegex = 16,
  };

  // The dialog's defaults (a profile without the key gives these).
  static SearchOptions dialogDefaults() { return {}; }
  // The palette: its two check boxes, everything else fixed.
  static SearchOptions forPalette(bool wholeWord, bool matchCase);

  // Bits of the match option word (1 match case, 2 whole word, 4 full-width
  // and half-width forms, 8 accent, 16 wildcards); no other bit is set.
  uint32_t matchOptionWord() const;
  uint32_t queryFlags() const;
  // The dialog refuses to search when every kind of text is off.
  bool anyTextKind() const;
  // Whether the dialog lists a hit under these switches: the box of its kind
  // is on (a table's texts are table texts whatever they are), it lies in no
  // block while blocks are not searched and in no external reference unless
  // those are searched, and it is shown unless hidden texts are searched too.
  bool offers(const TextHit& hit) const;

  // One stored value: its registry name, the dialog default and the switch.
  struct RegistryValue {
    const char16_t* name;
    int32_t dialogDefault;
    int32_t SearchOptions::*field;
  };
  // In the order the dialog writes them.
  static const std::array<RegistryValue, 14>& registryValues();
};
