#pragma once
// The module's commands, registered with the command framework in this order
// at load: the six of the palettes and dialogs, then the command-line forms.
class YqFindContext;

namespace yqfind {
// The commands the framework makes are handed the context, which must outlive
// them; forgetCommandContext() at unload.
void registerCommands(YqFindContext& context);
void forgetCommandContext();
}
