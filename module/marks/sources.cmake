list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/YqDbMark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqDbFindMark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqDbStatisticsMark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqDbMarkDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkFollowReactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BindObjectReactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsBindObjectReactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqMarkEditorReactors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindMarkAnchor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkClearingCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandMarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBackground.cpp
)
