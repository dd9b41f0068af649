// System variables: the table, the variables the editor defines, and the
// yqedGetVar/yqedSetVar entry points.
#include "YqEdSysVarTable.h"

#include <map>

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbLayoutManager.h"
#include "YqEdCommandLine.h"
#include "YqEdResult.h"
#include "YqEdSysVar.h"
#include "YqEdSpace.h"
#include "YqEdUcs.h"

namespace {
// A stored variable keeps its value in value. A computed one uses get and optionally set, and its
// value is not read by get or set.
struct Var {
  short type = YqRbShort;
  YqResBuf::Value value;
  bool readOnly = false;
  YqEdSysVarTable::Getter get;
  YqEdSysVarTable::Setter set;
};

// Upper-cases only ASCII a–z, so names are case-insensitive for those letters and other characters
// are compared unchanged.
YqString upperKey(YqStringView s) {
  YqString out(s);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

// The value of in converted to a variable of type, or nothing.
std::optional<YqResBuf::Value> convert(short type, const YqResBuf& in) {
  // Integer variables accept short, long or int64. Reals also accept short and long, widened:
  // setting HPSCALE from short 2 stores 2.0. Strings accept only strings. Points accept 2D or 3D
  // points. Any other variable type converts nothing, so it cannot be set through set.
  switch (type) {
    case YqRbShort:
    case YqRbLong:
      if (in.restype == YqRbShort || in.restype == YqRbLong || in.restype == YqRbInt64)
        return YqResBuf::Value(in.asInt());
      return std::nullopt;
    case YqRbReal:
      if (in.restype == YqRbReal || in.restype == YqRbAngle) return YqResBuf::Value(in.asReal());
      if (in.restype == YqRbShort || in.restype == YqRbLong)
        return YqResBuf::Value(static_cast<double>(in.asInt()));
      return std::nullopt;
    case YqRbStr:
      if (in.restype == YqRbStr) return YqResBuf::Value(in.asString());
      return std::nullopt;
    case YqRb3dPoint:
      if (in.restype == YqRb3dPoint || in.restype == YqRbPoint) return YqResBuf::Value(in.asPoint());
      return std::nullopt;
  }
  return std::nullopt;
}

// Uses setInternal, so ERRNO must stay a stored variable, not a computed one.
void setErrno(int n) { YqEdSysVarTable::instance().setInternal(u"ERRNO", int64_t{n}); }

void defineEditorVariables(YqEdSysVarTable& t) {
  // Session variables with their usual defaults.
  t.define(u"CMDECHO", YqRbShort, int64_t{1});
  t.define(u"ERRNO", YqRbShort, int64_t{0});
  t.define(u"REFEDITNAME", YqRbStr, YqString(), true);
  t.define(u"BLOCKEDITOR", YqRbShort, int64_t{0}, true);
  t.define(u"DYNMODE", YqRbShort, int64_t{3});
  t.define(u"LASTANGLE", YqRbReal, 0.0);
  t.define(u"LASTPOINT", YqRb3dPoint, YqGePoint3d());
  t.define(u"ELEVATION", YqRbReal, 0.0);
  t.define(u"HPANG", YqRbReal, 0.0);
  t.define(u"HPASSOC", YqRbShort, int64_t{1});
  t.define(u"HPDOUBLE", YqRbShort, int64_t{0});
  t.define(u"HPDRAWORDER", YqRbShort, int64_t{3});
  t.define(u"HPGAPTOL", YqRbReal, 0.0);
  t.define(u"HPNAME", YqRbStr, YqString(u"ANSI31"));
  t.define(u"HPSCALE", YqRbReal, 1.0);
  t.define(u"PICKFIRST", YqRbShort, int64_t{1});
  t.define(u"FILEDIA", YqRbShort, int64_t{1});
  t.define(u"CECOLOR", YqRbStr, YqString(u"BYLAYER"));
  t.define(u"OSMODE", YqRbShort, int64_t{0});
  t.define(u"ORTHOMODE", YqRbShort, int64_t{0});

  // Variables of the current drawing and the editor.
  t.defineComputed(
      u"TILEMODE", YqRbShort,
      [](YqResBuf& out) {
        YqDbDatabase* db = curDatabase();
        if (!db) return false;
        out.value = int64_t{db->tilemode() ? 1 : 0};
        return true;
      },
      [](const YqResBuf& in) { return yqedSetTilemode(in.asInt() != 0) == RTNORM; });
  t.defineComputed(
      u"CVPORT", YqRbShort,
      [](YqResBuf& out) {
        if (!curDoc()) return false;
        out.value = int64_t{yqedCurrentViewport()};
        return true;
      },
      [](const YqResBuf& in) { return yqedSetCurrentViewport(static_cast<int>(in.asInt())) == RTNORM; });
  t.defineComputed(
      u"CTAB", YqRbStr,
      [](YqResBuf& out) {
        if (!curDatabase()) return false;
        out.value = yqdbHostApplicationServices()->layoutManager()->getActiveLayoutName();
        return true;
      },
      [](const YqResBuf& in) {
        return yqdbHostApplicationServices()->layoutManager()->setCurrentLayout(in.asString()) ==
               Yqx::eOk;
      });
  // Joins the active commands with an apostrophe, for example LINE'ZOOM. Having no setter, it is
  // read-only.
  t.defineComputed(u"CMDNAMES", YqRbStr, [](YqResBuf& out) {
    YqString names;
    for (const YqString& n : YqEdCommandLine::instance().activeCommands()) {
      if (!names.empty()) names += u"'";
      names += n;
    }
    out.value = names;
    return true;
  });
  yqedDefineUcsVariables(t);
  t.defineComputed(u"DWGNAME", YqRbStr, [](YqResBuf& out) {
    YqApDocument* doc = curDoc();
    if (!doc) return false;
    out.value = doc->docTitle();
    return true;
  });
}
}  // namespace

struct YqEdSysVarTable::Impl {
  std::map<YqString, Var> vars;  // by upper-case name; main thread only
};

YqEdSysVarTable::YqEdSysVarTable() : m_impl(std::make_unique<Impl>()) {}
YqEdSysVarTable::~YqEdSysVarTable() = default;

YqEdSysVarTable& YqEdSysVarTable::instance() {
  // Built and filled on the first call only. The function-local static initialisation runs once
  // even if several threads race.
  static YqEdSysVarTable* const table = [] {
    auto* t = new YqEdSysVarTable;  // lives for the process
    defineEditorVariables(*t);
    return t;
  }();
  return *table;
}

void YqEdSysVarTable::define(YqStringView name, short type, YqResBuf::Value initial,
                             bool readOnly) {
  // operator[] creates or overwrites the entry. Clearing get and set turns a previously computed
  // variable into a stored one.
  Var& v = m_impl->vars[upperKey(name)];
  v.type = type;
  v.value = std::move(initial);
  v.readOnly = readOnly;
  v.get = nullptr;
  v.set = nullptr;
}

void YqEdSysVarTable::defineComputed(YqStringView name, short type, Getter get, Setter set) {
  // The old stored value is kept. readOnly follows from whether a setter is given.
  Var& v = m_impl->vars[upperKey(name)];
  v.type = type;
  v.readOnly = !set;
  v.get = std::move(get);
  v.set = std::move(set);
}

int YqEdSysVarTable::get(YqStringView name, YqResBuf* out) const {
  auto it = m_impl->vars.find(upperKey(name));
  if (!out || it == m_impl->vars.end()) return RTERROR;
  const Var& v = it->second;
  // restype is set before the getter runs, so a failing getter leaves the type set with out's
  // value unchanged.
  out->restype = v.type;
  if (v.get) return v.get(*out) ? RTNORM : RTERROR;
  out->value = v.value;
  return RTNORM;
}

int YqEdSysVarTable::set(YqStringView name, const YqResBuf* in) {
  auto it = m_impl->vars.find(upperKey(name));
  // Read-only is checked before conversion. Setters therefore only ever see values already
  // converted to the variable's own type.
  if (!in || it == m_impl->vars.end() || it->second.readOnly) return RTERROR;
  Var& v = it->second;
  std::optional<YqResBuf::Value> value = convert(v.type, *in);
  if (!value) return RTERROR;
  if (v.set) {
    YqResBuf typed;
    typed.restype = v.type;
    typed.value = *value;
    return v.set(typed) ? RTNORM : RTERROR;
  }
  v.value = std::move(*value);
  return RTNORM;
}

bool YqEdSysVarTable::setInternal(YqStringView name, YqResBuf::Value value) {
  auto it = m_impl->vars.find(upperKey(name));
  // Ignores readOnly but refuses unknown names and computed variables. The type of value is not
  // checked.
  if (it == m_impl->vars.end() || it->second.get) return false;
  it->second.value = std::move(value);
  return true;
}

bool YqEdSysVarTable::has(YqStringView name) const {
  return m_impl->vars.count(upperKey(name)) != 0;
}

int yqedGetVar(YqStringView name, YqResBuf* result) {
  const int rc = YqEdSysVarTable::instance().get(name, result);
  // A failed read or write sets ERRNO to OL_EMODE. A success leaves ERRNO as it was.
  if (rc != RTNORM) setErrno(OL_EMODE);
  return rc;
}

int yqedSetVar(YqStringView name, const YqResBuf* value) {
  const int rc = YqEdSysVarTable::instance().set(name, value);
  if (rc != RTNORM) setErrno(OL_EMODE);
  return rc;
}
