#pragma once
// Texts by id from resource libraries (see YqResourceLibrary.h for the
// library side).
//
// A handle is what yqutLoadResourceLibrary returned and has not yet been
// freed as often as it was loaded; any other value (null, freed, foreign)
// is refused by every function here.
//
// The resource language is process-wide and the host's own language: 0
// Chinese, 1 English. Unless set, it is chosen once from the locale
// environment (see yqutResourceLanguageForLocale).
//
// Threads: all functions are safe from any thread.
#include <string>

using YqResHandle = void*;

// Loads a resource library (dlopen, RTLD_NOW | RTLD_LOCAL). Null when the
// file cannot be loaded, lacks the table function, or its tables break the
// rules of YqResourceLibrary.h (the library is unloaded again then).
// Loading one file twice gives the same handle; each load needs a free.
YqResHandle yqutLoadResourceLibrary(const std::string& path);
// Releases one load of h; the library is unloaded with the last one.
void yqutFreeResourceLibrary(YqResHandle h);

// Copies the text of id in the current resource language into buffer,
// truncated to bufferMax - 1 UTF-16 code units and NUL-terminated; returns
// the number of code units copied. An id missing from the English table is
// taken from the Chinese table. 0 when h is not a loaded handle, the id is
// absent, the text is empty, buffer is null or bufferMax <= 0 (buffer, when
// usable, then holds an empty text).
int LoadStringW(YqResHandle h, unsigned id, char16_t* buffer, int bufferMax);

// The dialog template id of a loaded library, or null (the library lives as
// long as the handle; YqResourceLibrary.h has the layout).
struct YqResDialog;
struct YqResBitmap;
const YqResDialog* yqutFindDialogTemplate(YqResHandle h, unsigned id);
// The bitmap name of a loaded library, or null.
const YqResBitmap* yqutFindBitmap(YqResHandle h, const char* name);

// Sets the resource language; values other than 0 and 1 are ignored.
void yqutSetResourceLanguage(int language);
int yqutResourceLanguage();
// The language a locale environment selects: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG decides; a value beginning with "en" gives 1
// (English), anything else, or none, 0 (Chinese). Null means unset.
int yqutResourceLanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The form a count n takes in the resource language: 0 singular, 1 plural.
// English: 0 for n == 1; Chinese has one form, 1. A module keeps a count
// text as a pair of ids and takes the singular one for form 0.
int yqutPluralForm(long long n);
