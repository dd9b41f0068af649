// UTF-8 <-> UTF-16 conversion through ICU; malformed input becomes U+FFFD.
#include "YqString.h"

#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <climits>

namespace yq {
namespace {
constexpr UChar32 kReplacement = 0xFFFD;
}

YqString fromUtf8(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > static_cast<size_t>(INT32_MAX)) return {};
  // A UTF-8 sequence never yields more UTF-16 units than it has bytes.
  YqString out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                       &length, utf8.data(), static_cast<int32_t>(utf8.size()), kReplacement,
                       nullptr, &err);
  if (U_FAILURE(err)) return {};
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string toUtf8(YqStringView utf16) {
  if (utf16.empty() || utf16.size() > static_cast<size_t>(INT32_MAX / 3)) return {};
  // One UTF-16 unit gives at most three UTF-8 bytes (a surrogate pair gives four
  // bytes for two units).
  std::string out(utf16.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(utf16.data()),
                     static_cast<int32_t>(utf16.size()), kReplacement, nullptr, &err);
  if (U_FAILURE(err)) return {};
  out.resize(static_cast<size_t>(length));
  return out;
}
}  // namespace yq
