#pragma once
// The test module's commands, one factory each (RxCmdManager::registerCmd2):
//   TESTCMD        asks "Alpha/Beta" (default Alpha) and prints the keyword
//   TESTSEL        asks a selection mode (X, W, C, WP, CP, I, P, Pick) and a
//                  filter (All, Lines, Circles, Texts, Walls), selects, prints
//                  the handles found and makes them the pickfirst set
//   TESTMACRO      queues two macros: TESTCMD answered Beta, TESTSEL X Lines
//   TESTEDIT       asks two points and adds a line between them to the
//                  current space
//   TESTPICKFIRST  prints the pickfirst set
//   TESTFILTER     switches (On/Off) a selection filter on the current
//                  drawing that drops block references
//   TESTVIEW       prints whether the drawing-view service has a view
//   TESTMODE       prints the viewer's view and edit mode
// A cancelled question cancels the command.
class RxCommand;

RxCommand* newTestCmdCommand();
RxCommand* newTestSelCommand();
RxCommand* newTestMacroCommand();
RxCommand* newTestEditCommand();
RxCommand* newTestPickfirstCommand();
RxCommand* newTestFilterCommand();
RxCommand* newTestViewCommand();
RxCommand* newTestModeCommand();
