#pragma once
// Keeps the process-wide language (the host's, which module texts follow)
// as a test found it.
#include "YqHostText.h"

namespace yqtest {

class LanguageGuard {
 public:
  LanguageGuard() : m_saved(yqHostLanguage()) {}
  ~LanguageGuard() { yqSetHostLanguage(m_saved); }
  LanguageGuard(const LanguageGuard&) = delete;
  LanguageGuard& operator=(const LanguageGuard&) = delete;

 private:
  int m_saved;
};

}  // namespace yqtest
