#pragma once
// The editor's own commands, in the group "YQ_HOST":
//   U, UNDO       undo the last step / a number of steps ("All" undoes all)
//   SETVAR        set or show a system variable
//   MSPACE, PSPACE, LAYOUT (Set a current layout by name)
//   OPEN, CLOSE, SWITCHDRAWING (by number or file name), DRAWINGS (list)
//   YRX           modules: "?" lists, Load, Unload, Commands, Classes
// Registered once; later calls do nothing.
void yqedRegisterHostCommands();
