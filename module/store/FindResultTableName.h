#pragma once
// Names of the per-document tables of the result store: "table_" followed
// by the MD5 digest (32 lowercase hexadecimal digits) of the UTF-8 text
// fileName + "_" + the document's identity in decimal (the address of the
// host's document object). Two documents with the same file name get two
// tables; a document closed and opened again gets a new one.
//
// Only names of this form are ever pasted into a statement (isValid).
#include <cstdint>

#include "YqString.h"

class YqApDocument;

class FindResultTableName {
 public:
  static YqString make(YqStringView fileName, int64_t documentIdentity);
  // The name of doc's table; empty for null.
  static YqString forDocument(const YqApDocument* doc);
  static int64_t identityOf(const YqApDocument* doc);
  // "table_" and 32 lowercase hexadecimal digits.
  static bool isValid(YqStringView name);
};
