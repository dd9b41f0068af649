#include "YqResource.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "YqHostText.h"
#include "YqResourceLibrary.h"

namespace {

struct Table {
  const YqResStringEntry* entries = nullptr;
  size_t count = 0;

  const YqResStringEntry* find(unsigned id) const {
    const YqResStringEntry* end = entries + count;
    const YqResStringEntry* it = std::lower_bound(
        entries, end, id, [](const YqResStringEntry& e, unsigned key) { return e.id < key; });
    return it != end && it->id == id ? it : nullptr;
  }
};

struct LoadedLibrary {
  Table tables[2];  // indexed by YqResLanguage
  int loads = 0;
};

// Loaded libraries by dlopen handle. dlopen hands out one handle per file,
// so a second load of a file only counts up.
std::mutex g_mutex;
std::map<void*, LoadedLibrary> g_libraries;  // REQUIRES: g_mutex is held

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
  for (int language : {kYqResChinese, kYqResEnglish}) {
    size_t count = 0;
    const YqResStringEntry* entries = fn(language, &count);
    Table& t = lib.tables[language];
    t.entries = entries;
    t.count = entries != nullptr ? count : 0;
    if (!validTable(t)) return false;
  }
  return lib.tables[kYqResChinese].count > 0;
}

}  // namespace

YqResHandle yqutLoadResourceLibrary(const std::string& path) {
  if (path.empty()) return nullptr;
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (dl == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto found = g_libraries.find(dl);
  if (found != g_libraries.end()) {
    ++found->second.loads;
    return dl;
  }
  auto fn = reinterpret_cast<YqResStringTableFn>(dlsym(dl, YQ_RES_STRING_TABLE_SYMBOL));
  LoadedLibrary lib;
  if (fn == nullptr || !readTables(fn, lib)) {
    dlclose(dl);
    return nullptr;
  }
  lib.loads = 1;
  g_libraries.emplace(dl, lib);
  return dl;
}

void yqutFreeResourceLibrary(YqResHandle h) {
  if (h == nullptr) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_libraries.find(h);
  if (it == g_libraries.end()) return;
  if (--it->second.loads == 0) g_libraries.erase(it);
  dlclose(h);
}

int LoadStringW(YqResHandle h, unsigned id, char16_t* buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  buffer[0] = u'\0';
  if (h == nullptr) return 0;
  const int language = yqutResourceLanguage();
  // The copy is made under the lock so that a concurrent free cannot unload
  // the text while it is read.
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_libraries.find(h);
  if (it == g_libraries.end()) return 0;
  const YqResStringEntry* e = it->second.tables[language].find(id);
  if (e == nullptr && language != kYqResChinese) e = it->second.tables[kYqResChinese].find(id);
  if (e == nullptr) return 0;
  const size_t n = std::min<size_t>(e->length, static_cast<size_t>(bufferMax) - 1);
  std::copy_n(e->text, n, buffer);
  buffer[n] = u'\0';
  return static_cast<int>(n);
}

// The language setting is the host's own (YqHostText.h), so that module and
// host texts always speak one language.
void yqutSetResourceLanguage(int language) { yqSetHostLanguage(language); }

int yqutResourceLanguage() { return yqHostLanguage(); }

int yqutResourceLanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  return yqHostLanguageForLocale(lcAll, lcMessages, lang);
}

int yqutPluralForm(long long n) { return yqHostPluralForm(n); }
