#include "YqFindRes.h"

#include <dlfcn.h>

#include <string>

#include "YqEdCommandLine.h"
#include "YqResourceLibrary.h"

namespace {
YqResHandle g_resHandle = nullptr;  // never freed

// The folder of this module's file, found through one of its own symbols.
std::string moduleFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&GetFindResHandle), &info) || !info.dli_fname) return ".";
  const std::string path = info.dli_fname;
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}
}  // namespace

YqResHandle GetFindResHandle() {
  if (g_resHandle) return g_resHandle;
  g_resHandle = yqutLoadResourceLibrary(moduleFolder() + "/yqfindres.so");
  if (!g_resHandle) yqutPrintf("Error: Cannot load yqfindres.so!\n");
  return g_resHandle;
}

YqString findResText(unsigned id, YqStringView fallback) {
  char16_t buffer[1000];
  const int n = LoadStringW(GetFindResHandle(), id, buffer, 1000);
  if (n > 0) return YqString(buffer, static_cast<size_t>(n));
  return YqString(fallback);
}

YqString findResFormat(unsigned id, YqStringView fallback, std::initializer_list<YqStringView> args) {
  const YqString text = findResText(id, fallback);
  YqString out;
  const YqStringView* arg = args.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u's' || text[i + 1] == u'd')) {
      if (arg != args.end()) out.append(*arg++);
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

YqString findResCount(unsigned singularId, unsigned pluralId, YqStringView fallback, long long n) {
  const YqString count = yq::fromUtf8(std::to_string(n));
  return findResFormat(yqutPluralForm(n) == 0 ? singularId : pluralId, fallback, {count});
}

YqString findResObjectLocationTitle() {
  return findResText(26542, yqutResourceLanguage() == kYqResEnglish ? u"Object Location" : u"对象位置");
}
