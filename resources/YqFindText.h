#pragma once
// The plug-in's texts by name (YqFindRes.h reads them). The names stand in
// texts_zh.inc next to their ids and Chinese texts; this enum is made from
// that table, so a name is the id of its text in the resource library
// (whose ids are fixed) and a misspelt one does not compile.
enum class YqFindText : unsigned {
#define YQ_RES_TEXT(id, name, chinese) name = id
#define YQ_RES_TEXT_EN_BUILTIN(id, name, chinese) name = id
#define YQ_RES_UNLISTED(id, name) name = id,
#include "texts_zh.inc"
#undef YQ_RES_TEXT
#undef YQ_RES_TEXT_EN_BUILTIN
#undef YQ_RES_UNLISTED
};

// The count texts: YQ_FIND_COUNT(name, singular, plural) pairs two texts
// above, the forms yqutPluralForm chooses between: one Chinese text, two
// English ones (checked at compile time in YqFindResTable.cpp).
#define YQ_FIND_COUNTS(YQ_FIND_COUNT)                                           \
  YQ_FIND_COUNT(MatchesFound, MatchFoundOne, MatchesFound)                      \
  YQ_FIND_COUNT(ObjectsChanged, ObjectChangedOne, ObjectsChanged)               \
  YQ_FIND_COUNT(XrefObjectsIgnored, XrefObjectIgnoredOne, XrefObjectsIgnored)   \
  YQ_FIND_COUNT(OccurrencesFound, OccurrenceFoundOne, OccurrencesFound)         \
  YQ_FIND_COUNT(ReferencesTooDeep, ReferenceTooDeepOne, ReferencesTooDeep)      \
  YQ_FIND_COUNT(MarksCleared, MarkClearedOne, MarksCleared)

enum class YqFindCount : unsigned {
#define YQ_FIND_COUNT_NAME(name, singular, plural) name,
  YQ_FIND_COUNTS(YQ_FIND_COUNT_NAME)
#undef YQ_FIND_COUNT_NAME
};
