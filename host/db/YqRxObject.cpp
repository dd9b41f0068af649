// Runtime classes and the process-wide class dictionary.
#include "YqRxObject.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {
// The dictionary lives for the whole process; it is created on first use so
// that built-in classes may register from static initialisers of any module.
struct ClassDictionary {
  std::shared_mutex mutex;
  std::unordered_map<YqString, YqRxClass*> classes;  // REQUIRES: mutex held
};

ClassDictionary& dictionary() {
  static ClassDictionary* const dict = new ClassDictionary;  // never destroyed
  return *dict;
}

YqString fromAscii(const char* s) {
  YqString out;
  if (s)
    for (; *s; ++s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
  return out;
}
}  // namespace

YqRxClass::YqRxClass(YqString name, YqRxClass* parent, Constructor ctor, YqString dxfName,
                     YqString appName, int proxyFlags)
    : m_name(std::move(name)),
      m_parent(parent),
      m_ctor(ctor),
      m_dxfName(std::move(dxfName)),
      m_appName(std::move(appName)),
      m_proxyFlags(proxyFlags) {}

bool YqRxClass::isDerivedFrom(const YqRxClass* other) const {
  if (!other) return false;
  for (const YqRxClass* c = this; c; c = c->m_parent)
    if (c == other) return true;
  return false;
}

namespace yqrx {
YqRxClass* findClass(YqStringView name) {
  ClassDictionary& d = dictionary();
  std::shared_lock lock(d.mutex);
  auto it = d.classes.find(YqString(name));
  return it == d.classes.end() ? nullptr : it->second;
}

bool addClass(YqRxClass* cls) {
  if (!cls || cls->name().empty()) return false;
  ClassDictionary& d = dictionary();
  std::unique_lock lock(d.mutex);
  return d.classes.emplace(cls->name(), cls).second;
}

bool removeClass(YqRxClass* cls) {
  if (!cls) return false;
  ClassDictionary& d = dictionary();
  std::unique_lock lock(d.mutex);
  auto it = d.classes.find(cls->name());
  if (it == d.classes.end() || it->second != cls) return false;
  d.classes.erase(it);
  return true;
}

YqRxClass* builtinClass(const char* asciiName, YqRxClass* parent, YqRxClass::Constructor ctor,
                        const char* dxfName) {
  // Built-in classes live for the whole process. A name already taken (by a
  // module that registered first) leaves this class out of the dictionary;
  // casts still work because they compare class pointers.
  auto* cls = new YqRxClass(fromAscii(asciiName), parent, ctor, fromAscii(dxfName));
  addClass(cls);
  return cls;
}
}  // namespace yqrx

YqRxClass* YqRxObject::desc() {
  static YqRxClass* const cls = yqrx::builtinClass("YqRxObject", nullptr, nullptr, nullptr);
  return cls;
}

YqRxClass* YqRxObject::isA() const { return YqRxObject::desc(); }
