list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SearchOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFindSwitches.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchOptionsStore.cpp)
# Text sources: the entity visitor, text kinds and their names.
list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextKindNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayerClasses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextSourceContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextSourceVisitor.cpp
)
# Writing replacements back.
list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextWriteOpen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextWriteBack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextReplaceRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextHighlighter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextReplaceSummary.cpp)
# What the search windows share: a query of the current drawing, bringing a
# hit into view, a hit's list text.
list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextHitQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBatchFind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextHitView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitExcerpts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindOneTextPick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchWindowTexts.cpp)
