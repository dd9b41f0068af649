// The host's reactor classes enter the class dictionary when yqcore loads,
// so that modules can name them as parents of their own classes.
#include "YqApDocManagerReactor.h"
#include "YqDbEntity.h"
#include "YqDbLayoutManagerReactor.h"
#include "YqEdSelection.h"
#include "YqEditorReactor.h"

namespace {
const bool g_registered = [] {
  YqEditorReactor::desc();
  YqApDocManagerReactor::desc();
  YqDbLayoutManagerReactor::desc();
  YqEdInputContextReactor::desc();
  YqEdSSGetFilter::desc();
  YqDbEntity::desc();
  // Database and object reactors of yqdb are plain interfaces; their names
  // are known as classes for modules that derive runtime classes from them.
  yqrx::builtinClass("YqDbDatabaseReactor", YqRxObject::desc(), nullptr, nullptr);
  yqrx::builtinClass("YqDbObjectReactor", YqRxObject::desc(), nullptr, nullptr);
  return true;
}();
}  // namespace
