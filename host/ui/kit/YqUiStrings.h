#pragma once
// The host's strings (UTF-16 YqString) and Qt's (UTF-16 QString): one
// copy either way, no re-encoding.
#include <QString>

#include "YqString.h"

namespace yqui {

inline QString toQString(YqStringView s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

inline YqString toYqString(const QString& s) {
  return YqString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

}  // namespace yqui
