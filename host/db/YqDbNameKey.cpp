/*
 * Builds case-insensitive name keys and compares names, both with ICU full case folding and
 * default options. When folding fails, the key falls back to the name unchanged. The yq functions
 * are plain aliases of the two.
 */
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <climits>

#include "YqDbNameIndex.h"

YqString yqdbNameKey(YqStringView name) {
  // Empty names need no folding. Past INT32_MAX/3 units, a tripled length could no longer fit an
  // int32_t, so such names are returned as they are.
  if (name.empty() || name.size() > static_cast<size_t>(INT32_MAX / 3)) return YqString(name);
  auto src = reinterpret_cast<const UChar*>(name.data());
  auto srcLength = static_cast<int32_t>(name.size());
  // Full folding may lengthen a string (up to three units per unit).
  YqString out(name.size() + 8, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = u_strFoldCase(reinterpret_cast<UChar*>(out.data()),
                              static_cast<int32_t>(out.size()), src, srcLength,
                              U_FOLD_CASE_DEFAULT, &err);
    // On overflow ICU reports the length it needs; the buffer is resized to that and folding runs
    // once more.
    if (err == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<size_t>(n), u'\0');
      continue;
    }
    if (U_FAILURE(err)) return YqString(name);
    out.resize(static_cast<size_t>(n));
    return out;
  }
  // Reached only if the second try also overflows.
  return YqString(name);
}

bool yqdbNamesEqual(YqStringView a, YqStringView b) {
  if (a.size() > static_cast<size_t>(INT32_MAX) || b.size() > static_cast<size_t>(INT32_MAX))
    return false;
  UErrorCode err = U_ZERO_ERROR;
  int r = u_strCaseCompare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                           reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()),
                           U_FOLD_CASE_DEFAULT, &err);
  return U_SUCCESS(err) && r == 0;
}

namespace yq {
YqString caseKey(YqStringView name) { return yqdbNameKey(name); }
bool equalsNoCase(YqStringView a, YqStringView b) { return yqdbNamesEqual(a, b); }
}  // namespace yq
