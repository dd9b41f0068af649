#pragma once
// The module's six commands, registered with the command framework in this
// order at load.
namespace yqfind {
void registerCommands();
}
