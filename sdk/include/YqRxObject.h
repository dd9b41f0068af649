#pragma once
// Runtime classes: every host object that can be looked up by class name,
// cast safely across module boundaries or created by name derives from
// YqRxObject and declares its class with the YQRX_* macros.
//
// The class dictionary is process-wide; built-in classes enter it on first use
// of their desc(), module classes through registerClass (yqcore wraps this as
// newYqRxClass/deleteYqRxClass).
#include "YqString.h"

class YqRxObject;

class YqRxClass {
 public:
  using Constructor = YqRxObject* (*)();

  YqRxClass(YqString name, YqRxClass* parent, Constructor ctor,
            YqString dxfName = {}, YqString appName = {}, int proxyFlags = 0);

  const YqString& name() const { return m_name; }
  YqRxClass* myParent() const { return m_parent; }
  const YqString& dxfName() const { return m_dxfName; }
  const YqString& appName() const { return m_appName; }
  int proxyFlags() const { return m_proxyFlags; }
  // A new default instance, or null for an abstract class.
  YqRxObject* create() const { return m_ctor ? m_ctor() : nullptr; }
  bool isDerivedFrom(const YqRxClass* other) const;

 private:
  YqString m_name;
  YqRxClass* m_parent;
  Constructor m_ctor;
  YqString m_dxfName;
  YqString m_appName;
  int m_proxyFlags;
};

// Class dictionary. Thread-safe. Lookup is by exact class name.
namespace yqrx {
YqRxClass* findClass(YqStringView name);
// Fails (false) when a class of that name is already registered.
bool addClass(YqRxClass* cls);
// Removes cls from the dictionary (it must be the registered one); the caller
// keeps ownership.
bool removeClass(YqRxClass* cls);
// Used by YQRX_DEFINE_MEMBERS: registers a built-in class once.
YqRxClass* builtinClass(const char* asciiName, YqRxClass* parent, YqRxClass::Constructor ctor,
                        const char* dxfName);
}  // namespace yqrx

class YqRxObject {
 public:
  virtual ~YqRxObject() = default;
  static YqRxClass* desc();
  virtual YqRxClass* isA() const;
  bool isKindOf(const YqRxClass* cls) const { return isA()->isDerivedFrom(cls); }
  static YqRxObject* cast(const YqRxObject* p) { return const_cast<YqRxObject*>(p); }
};

#define YQRX_DECLARE_MEMBERS(CLS)                                                  \
 public:                                                                           \
  static YqRxClass* desc();                                                        \
  YqRxClass* isA() const override;                                                 \
  static CLS* cast(const YqRxObject* p) {                                          \
    return p && p->isKindOf(CLS::desc()) ? const_cast<CLS*>(static_cast<const CLS*>(p)) \
                                         : nullptr;                                \
  }

#define YQRX_DEFINE_MEMBERS_IMPL(CLS, PARENT, DXFNAME, CTOR)                       \
  YqRxClass* CLS::desc() {                                                         \
    static YqRxClass* const cls = yqrx::builtinClass(#CLS, PARENT::desc(), CTOR, DXFNAME); \
    return cls;                                                                    \
  }                                                                                \
  YqRxClass* CLS::isA() const { return CLS::desc(); }

// A concrete class with a default constructor; DXFNAME may be nullptr.
#define YQRX_DEFINE_MEMBERS(CLS, PARENT, DXFNAME) \
  YQRX_DEFINE_MEMBERS_IMPL(CLS, PARENT, DXFNAME,  \
                           []() -> YqRxObject* { return new CLS(); })
// An abstract class: create() answers null.
#define YQRX_DEFINE_ABSTRACT_MEMBERS(CLS, PARENT) \
  YQRX_DEFINE_MEMBERS_IMPL(CLS, PARENT, nullptr, nullptr)
