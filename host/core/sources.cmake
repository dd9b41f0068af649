set(YQCORE_SOURCES
  YqRxRuntime.cpp
  YqRxDictionary.cpp
  YqRxDynamicLinker.cpp
  YqEditor.cpp
  YqEdCommandStack.cpp
  YqEdCommandLine.cpp
  YqEdSysVarTable.cpp
  YqEdSpace.cpp
  YqApDocument.cpp
  YqApDocManager.cpp
  YqDbLayoutManager.cpp
)
list(APPEND YQCORE_SOURCES
  YqEdKeywordList.cpp
  YqEdInput.cpp
  YqEdHitTest.cpp
  YqEdEntityPick.cpp
)
list(APPEND YQCORE_SOURCES
  YqEdSelectionSets.cpp
  YqEdSSGet.cpp
)
list(APPEND YQCORE_SOURCES
  YqEdDisplay.cpp
  YqEdHostCommands.cpp
)
list(APPEND YQCORE_SOURCES
  CPtSystem.cpp
  CPtKzSystem.cpp
)
list(APPEND YQCORE_SOURCES
  YqUiScriptedService.cpp
)
list(APPEND YQCORE_SOURCES YqCoreClasses.cpp)
list(APPEND YQCORE_SOURCES YqEdJig.cpp)
