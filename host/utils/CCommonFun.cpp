/*
 * Wraps the host's system-variable calls and the lock of the current layer. Each get overload
 * reads a variable into a result buffer and accepts only the buffer types its output can hold,
 * answering RTNORM or RTERROR. Each set overload builds a buffer with one fixed type and passes it
 * to yqedSetVar. Both lock calls share one routine that opens the current layer for write and
 * changes it only when its state differs.
 */
#include "CCommonFun.h"

#include <optional>

#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbLayerTableRecord.h"
#include "YqEdResult.h"
#include "YqEdSysVar.h"
#include "YqResBuf.h"

namespace {
// Sets the current layer's lock; answers the state it had, or nothing when
// there is no current layer.
std::optional<bool> setCurLayerLock(bool lock) {
  YqDbDatabase* db = curDatabase();
  if (!db) return std::nullopt;
  // Opening for write can fail, for example on a layer already open elsewhere; the pointer is then
  // null and the caller sees nothing rather than a state.
  YqDbObjectPointer<YqDbLayerTableRecord> layer(db->clayer(), YqDb::kForWrite);
  if (!layer) return std::nullopt;
  const bool was = layer->isLocked();
  // An already matching layer is left untouched, so locking a locked layer writes nothing.
  if (was != lock) layer->setIsLocked(lock);
  return was;
}

int getVar(YqStringView name, YqResBuf& rb) { return yqedGetVar(name, &rb); }

int setVar(YqStringView name, short type, YqResBuf::Value value) {
  YqResBuf rb;
  rb.restype = type;
  rb.value = std::move(value);
  return yqedSetVar(name, &rb);
}
}  // namespace

// True only when a current layer existed and had been locked; an unlocked layer or no layer both
// give false.
bool CCommonFun::unLockCurLayer() { return setCurLayerLock(false).value_or(false); }

// True whenever there is a current layer, whether or not it was already locked; false only when no
// layer could be opened.
bool CCommonFun::lockCurLayer() { return setCurLayerLock(true).has_value(); }

// Only short and long buffers are accepted; on any failure the output is left as it was.
int CCommonFun::yqedGetVarEx(YqStringView name, int& value) {
  YqResBuf rb;
  if (getVar(name, rb) != RTNORM || (rb.restype != YqRbShort && rb.restype != YqRbLong))
    return RTERROR;
  value = static_cast<int>(rb.asInt());
  return RTNORM;
}

int CCommonFun::yqedGetVarEx(YqStringView name, double& value) {
  YqResBuf rb;
  if (getVar(name, rb) != RTNORM) return RTERROR;
  // Reals and angles are taken as they are, integers are widened, and any other type fails without
  // touching the output.
  if (rb.restype == YqRbReal || rb.restype == YqRbAngle) value = rb.asReal();
  else if (rb.restype == YqRbShort || rb.restype == YqRbLong) value = static_cast<double>(rb.asInt());
  else return RTERROR;
  return RTNORM;
}

int CCommonFun::yqedGetVarEx(YqStringView name, YqString& value) {
  YqResBuf rb;
  if (getVar(name, rb) != RTNORM || rb.restype != YqRbStr) return RTERROR;
  value = rb.asString();
  return RTNORM;
}

int CCommonFun::yqedGetVarEx(YqStringView name, YqGePoint3d& value) {
  YqResBuf rb;
  if (getVar(name, rb) != RTNORM || (rb.restype != YqRb3dPoint && rb.restype != YqRbPoint))
    return RTERROR;
  value = rb.asPoint();
  return RTNORM;
}

int CCommonFun::yqedSetVarEx(YqStringView name, int value) {
  // Always sent as a short-typed buffer, with the value carried as an int64_t.
  return setVar(name, YqRbShort, int64_t{value});
}
int CCommonFun::yqedSetVarEx(YqStringView name, double value) {
  return setVar(name, YqRbReal, value);
}
int CCommonFun::yqedSetVarEx(YqStringView name, YqStringView value) {
  return setVar(name, YqRbStr, YqString(value));
}
int CCommonFun::yqedSetVarEx(YqStringView name, const YqGePoint3d& value) {
  return setVar(name, YqRb3dPoint, value);
}
