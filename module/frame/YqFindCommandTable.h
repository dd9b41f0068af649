#pragma once
// The module's commands, registered with the command framework in this order
// at load: the six of the palettes and dialogs, then the command-line forms.
namespace yqfind {
void registerCommands();
}
