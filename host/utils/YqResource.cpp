/*
 * Loads resource modules with dlopen, checks their exported string, dialog and bitmap tables once,
 * and answers lookups from those tables under one mutex. Each library is recorded in a map keyed
 * by its dlopen handle, with a load count. A load that finds the handle already recorded only
 * counts up. Each free counts down and calls dlclose, and the entry is erased when the count
 * reaches zero. String lookup uses the host's current language and falls back to the Chinese
 * table; dialog and bitmap lookups binary-search tables that loading has proven sorted, and the
 * language and plural functions forward to the host text module.
 */
#include "YqResource.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "YqHostText.h"
#include "YqResourceLibrary.h"

namespace {

// A string table as the library returns it; the pointers point into the library's memory, so they
// are usable only while the library stays loaded.
struct Table {
  const YqResStringEntry* entries = nullptr;
  size_t count = 0;

  // Binary search by id, which relies on validTable having proven the ids strictly ascending; an
  // absent id or an empty table gives null.
  const YqResStringEntry* find(unsigned id) const {
    const YqResStringEntry* end = entries + count;
    const YqResStringEntry* it = std::lower_bound(
        entries, end, id, [](const YqResStringEntry& e, unsigned key) { return e.id < key; });
    return it != end && it->id == id ? it : nullptr;
  }
};

struct LoadedLibrary {
  Table tables[2];  // indexed by YqResLanguage
  const YqResDialog* dialogs = nullptr;
  size_t dialogCount = 0;
  const YqResBitmap* bitmaps = nullptr;
  size_t bitmapCount = 0;
  // Successful loads not yet freed; the map entry is erased when this drops to zero.
  int loads = 0;
};

// Loaded libraries by dlopen handle. dlopen hands out one handle per file,
// so a second load of a file only counts up.
std::mutex g_mutex;
std::map<void*, LoadedLibrary> g_libraries;  // REQUIRES: g_mutex is held

// A table passes only when every entry has a non-null text whose char16_t length equals its stored
// length, and the ids strictly ascend, so a duplicate id fails; an empty table passes.
bool validTable(const Table& t) {
  if (t.count != 0 && t.entries == nullptr) return false;
  for (size_t i = 0; i < t.count; ++i) {
    const YqResStringEntry& e = t.entries[i];
    if (e.text == nullptr || std::char_traits<char16_t>::length(e.text) != e.length) return false;
    if (i > 0 && t.entries[i - 1].id >= e.id) return false;
  }
  return true;
}

// Reads and checks both tables; false when the library breaks the rules.
bool readTables(YqResStringTableFn fn, LoadedLibrary& lib) {
  // A null table from the library is treated as empty, whatever count it wrote.
  for (int language : {kYqResChinese, kYqResEnglish}) {
    size_t count = 0;
    const YqResStringEntry* entries = fn(language, &count);
    Table& t = lib.tables[language];
    t.entries = entries;
    t.count = entries != nullptr ? count : 0;
    if (!validTable(t)) return false;
  }
  // English may be empty, but the Chinese table must hold at least one string, because LoadStringW
  // falls back to it.
  return lib.tables[kYqResChinese].count > 0;
}

// The optional dialog and bitmap tables; false when one breaks its order or
// holds a null where a text or a control list must be.
bool readDialogsAndBitmaps(void* dl, LoadedLibrary& lib) {
  // Both tables are optional: a missing symbol leaves the pointer null and the count zero, so
  // lookups in that table find nothing.
  if (auto fn = reinterpret_cast<YqResDialogTableFn>(dlsym(dl, YQ_RES_DIALOG_TABLE_SYMBOL))) {
    lib.dialogs = fn(&lib.dialogCount);
    if (!lib.dialogs) lib.dialogCount = 0;
    for (size_t i = 0; i < lib.dialogCount; ++i) {
      const YqResDialog& d = lib.dialogs[i];
      // Dialog ids must strictly ascend for the binary search in yqutFindDialogTemplate.
      if ((d.count != 0 && !d.controls) || (i > 0 && lib.dialogs[i - 1].id >= d.id)) return false;
    }
  }
  if (auto fn = reinterpret_cast<YqResBitmapTableFn>(dlsym(dl, YQ_RES_BITMAP_TABLE_SYMBOL))) {
    lib.bitmaps = fn(&lib.bitmapCount);
    if (!lib.bitmaps) lib.bitmapCount = 0;
    for (size_t i = 0; i < lib.bitmapCount; ++i) {
      const YqResBitmap& b = lib.bitmaps[i];
      if (!b.name || !b.xpm || b.lineCount == 0) return false;
      // Names must strictly ascend under strcmp, the same comparison yqutFindBitmap searches with;
      // equal neighbours fail.
      if (i > 0 && std::strcmp(lib.bitmaps[i - 1].name, b.name) >= 0) return false;
    }
  }
  return true;
}

}  // namespace

YqResHandle yqutLoadResourceLibrary(const std::string& path) {
  if (path.empty()) return nullptr;
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (dl == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto found = g_libraries.find(dl);
  // Already recorded: the extra dlopen reference is kept, to be balanced by a later free, and the
  // tables are not checked again.
  if (found != g_libraries.end()) {
    ++found->second.loads;
    return dl;
  }
  auto fn = reinterpret_cast<YqResStringTableFn>(dlsym(dl, YQ_RES_STRING_TABLE_SYMBOL));
  LoadedLibrary lib;
  // When any check fails, the library is closed again and nothing is recorded.
  if (fn == nullptr || !readTables(fn, lib) || !readDialogsAndBitmaps(dl, lib)) {
    dlclose(dl);
    return nullptr;
  }
  lib.loads = 1;
  g_libraries.emplace(dl, lib);
  return dl;
}

// Each free undoes one load, dropping the count and releasing one dlopen reference; a handle not
// in the map is ignored without a dlclose.
void yqutFreeResourceLibrary(YqResHandle h) {
  if (h == nullptr) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_libraries.find(h);
  if (it == g_libraries.end()) return;
  if (--it->second.loads == 0) g_libraries.erase(it);
  dlclose(h);
}

// Copies the string into buffer, truncated to bufferMax - 1 units and always terminated, and
// returns the units copied, or 0 when nothing is found. Example: a 10-unit text with bufferMax 4
// copies 3 units and returns 3.
int LoadStringW(YqResHandle h, unsigned id, char16_t* buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  buffer[0] = u'\0';
  if (h == nullptr) return 0;
  // The host setting indexes tables[2] directly, so it must be one of the two language values.
  const int language = yqutResourceLanguage();
  // The copy is made under the lock so that a concurrent free cannot unload
  // the text while it is read.
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_libraries.find(h);
  if (it == g_libraries.end()) return 0;
  const YqResStringEntry* e = it->second.tables[language].find(id);
  // A string missing in the chosen language is taken from the Chinese table.
  if (e == nullptr && language != kYqResChinese) e = it->second.tables[kYqResChinese].find(id);
  if (e == nullptr) return 0;
  const size_t n = std::min<size_t>(e->length, static_cast<size_t>(bufferMax) - 1);
  std::copy_n(e->text, n, buffer);
  buffer[n] = u'\0';
  return static_cast<int>(n);
}

// The returned pointer points into the library's table, so it stays valid only while the library
// stays loaded; an unknown handle gives null.
const YqResDialog* yqutFindDialogTemplate(YqResHandle h, unsigned id) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_libraries.find(h);
  if (it == g_libraries.end()) return nullptr;
  const LoadedLibrary& lib = it->second;
  const YqResDialog* end = lib.dialogs + lib.dialogCount;
  const YqResDialog* d = std::lower_bound(lib.dialogs, end, id,
                                          [](const YqResDialog& e, unsigned key) { return e.id < key; });
  return d != end && d->id == id ? d : nullptr;
}

// Same search as for dialogs, keyed by name with strcmp; a null name gives null before the lock is
// taken.
const YqResBitmap* yqutFindBitmap(YqResHandle h, const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_libraries.find(h);
  if (it == g_libraries.end()) return nullptr;
  const LoadedLibrary& lib = it->second;
  const YqResBitmap* end = lib.bitmaps + lib.bitmapCount;
  const YqResBitmap* b = std::lower_bound(lib.bitmaps, end, name, [](const YqResBitmap& e, const char* key) {
    return std::strcmp(e.name, key) < 0;
  });
  return b != end && std::strcmp(b->name, name) == 0 ? b : nullptr;
}

// The language setting is the host's own (YqHostText.h), so that module and
// host texts always speak one language.
void yqutSetResourceLanguage(int language) { yqSetHostLanguage(language); }

int yqutResourceLanguage() { return yqHostLanguage(); }

// The locale variables pass unchanged to the host, which picks the language from them.
int yqutResourceLanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  return yqHostLanguageForLocale(lcAll, lcMessages, lang);
}

int yqutPluralForm(long long n) { return yqHostPluralForm(n); }
