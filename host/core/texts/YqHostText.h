#pragma once
// The host's own user texts (prompts, keyword lists and messages of the
// editor, its commands and the console) in Chinese and English, and the one
// language setting of the process that the resource texts of modules
// (YqResource.h) follow too.
//
// Texts are named by YqHostText (made from YqHostTexts.inc, which holds
// every text in both languages side by side, so no text can lack a
// translation). Placeholders %1 .. %9 take the arguments of yqHostFormat in
// any order; "%%" is a percent sign. A counted text has a singular and a
// plural form where the language has them (English), one form where it has
// not (Chinese); its %1 is the count.
//
// Threads: all functions are safe from any thread.
#include <initializer_list>

#include "YqString.h"

enum class YqHostText : unsigned {
#define YQ_TEXT(name, chinese, english) name,
#define YQ_COUNT(name, chinese, englishOne, englishOther) name,
#include "YqHostTexts.inc"
#undef YQ_TEXT
#undef YQ_COUNT
};

// The language of every user text: kYqResChinese (0) or kYqResEnglish (1)
// of YqResourceLibrary.h. Unless set, it is chosen once, at first use, from
// the locale environment (yqHostLanguageForLocale).
int yqHostLanguage();
// Values other than 0 and 1 are ignored.
void yqSetHostLanguage(int language);
// The first non-empty of LC_ALL, LC_MESSAGES and LANG decides: a value
// beginning with "en" gives English, anything else, or none, Chinese. Null
// means unset.
int yqHostLanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The form a count takes in the current language: 0 singular, 1 plural.
// English: 0 for n == 1; Chinese has only form 1.
int yqHostPluralForm(long long n);

// The text in the current language, placeholders as they stand. For a
// counted text, its plural form.
YqStringView yqHostText(YqHostText id);
// The text with %1 .. %9 replaced by args; a placeholder without an
// argument becomes empty.
YqString yqHostFormat(YqHostText id, std::initializer_list<YqStringView> args = {});
// A counted text in the form n takes: %1 is n, %2 .. the further args.
YqString yqHostCount(YqHostText id, long long n, std::initializer_list<YqStringView> more = {});
// yqHostFormat with UTF-8 arguments and result, for the console's bytes.
std::string yqHostUtf8(YqHostText id, std::initializer_list<std::string_view> args = {});
