#include "YqFindCommandTable.h"

#include <type_traits>

#include "CFindEntBatchCmd.h"
#include "CFindEntCmd.h"
#include "CFindEntResultCmd.h"
#include "CFindTextBatchCmd.h"
#include "CYqFindEntSelEntCmd.h"
#include "CYqFindOneSelCmd.h"
#include "CYqFindPCmd.h"
#include "CYqFindSelectCmd.h"
#include "RxCmdManager.h"
#include "YqFindContext.h"

namespace yqfind {
namespace {
constexpr const char16_t* kGroup = u"CMD_COMMAND_GROUP";
// Commands that open a palette or dialog, and the interactive-selection
// commands; the host reads these flag words.
constexpr int kWindowFlags = 0x10016;
constexpr int kSelectionFlags = 0x810010;

// The framework's factories carry no pointer of ours: the loaded module's
// context is reached through this one, set at load and cleared at unload.
YqFindContext* g_context = nullptr;

// Each command: a factory making the command object and an entry function
// the host calls, which hands the factory to the framework.
template <class Cmd>
RxCommand* make() {
  if constexpr (std::is_constructible_v<Cmd, YqFindContext&>)
    return g_context ? new Cmd(*g_context) : nullptr;
  else
    return new Cmd;
}
template <class Cmd>
void entry() {
  RxCmdManager::cmdEntryPoint(&make<Cmd>);
}

struct Row {
  RxCommandFactory factory;
  RxCommandEntry entry;
  const char16_t* globalName;
  const char16_t* localName;
  int flags;
};

const Row kTable[] = {
    {&make<CYqFindPCmd>, &entry<CYqFindPCmd>, u"Find", u"Find", kWindowFlags},
    {&make<CYqFindSelectCmd>, &entry<CYqFindSelectCmd>, u"FINDSELECT", u"FindSelect",
     kSelectionFlags},
    {&make<CYqFindOneSelCmd>, &entry<CYqFindOneSelCmd>, u"FINDONESEL", u"FindOneSel",
     kSelectionFlags},
    {&make<CYqFindEntSelEntCmd>, &entry<CYqFindEntSelEntCmd>, u"FindEntSelEnt", u"FindEntSelEnt",
     kSelectionFlags},
    {&make<CFindEntCmd>, &entry<CFindEntCmd>, u"FindEnt_menu", u"FINDENT_menu", kWindowFlags},
    {&make<CFindEntResultCmd>, &entry<CFindEntResultCmd>, u"FINDENTRESULT", u"FINDENTRESULT",
     kWindowFlags},
    // The command-line forms for scripts and batch work, after the six.
    {&make<CFindTextBatchCmd>, &entry<CFindTextBatchCmd>, u"-FIND", u"-FIND", kSelectionFlags},
    {&make<CFindEntBatchCmd>, &entry<CFindEntBatchCmd>, u"-FINDENT", u"-FINDENT", kSelectionFlags},
};
}  // namespace

void registerCommands(YqFindContext& context) {
  g_context = &context;
  RxCmdManager* manager = RxCmdManager::instance();
  for (const Row& r : kTable)
    manager->registerCmd2(r.factory, r.entry, kGroup, r.globalName, r.localName, r.flags);
}
void forgetCommandContext() { g_context = nullptr; }
}  // namespace yqfind
