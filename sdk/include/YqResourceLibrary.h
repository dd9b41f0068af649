#pragma once
// The interface between a resource library and the host that loads it.
//
// A resource library is a shared object holding the user-visible texts of a
// module by numeric id, one table per language. It exports exactly one C
// function, named by YQ_RES_STRING_TABLE_SYMBOL:
//
//   const YqResStringEntry* yqResStringTable(int language, size_t* count);
//
// language is a YqResLanguage. The function returns the table of that
// language and stores its entry count in *count (when count is not null),
// or returns null and stores 0 for a language it does not have. A table:
//   - entries sorted by id, strictly ascending (no duplicate ids);
//   - text: NUL-terminated UTF-16, never null; length: its code units
//     without the NUL;
//   - lives as long as the library stays loaded.
// The Chinese table is required and holds every id; the English table may
// lack ids, whose Chinese texts then stand in.
#include <cstddef>

enum YqResLanguage : int {
  kYqResChinese = 0,
  kYqResEnglish = 1,
};

extern "C" {

struct YqResStringEntry {
  unsigned id;
  unsigned length;
  const char16_t* text;
};

typedef const YqResStringEntry* (*YqResStringTableFn)(int language, size_t* count);

}  // extern "C"

#define YQ_RES_STRING_TABLE_SYMBOL "yqResStringTable"

// Marks the table function's definition inside a resource library.
#define YQ_RES_EXPORT extern "C" __attribute__((visibility("default")))
