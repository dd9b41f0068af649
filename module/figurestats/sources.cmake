# Figure Statistics: Shape Matchers, the figure search engine and the
# selection command with its area picks.
list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CFindEnt_Arc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindEnt_BlockReference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindEnt_Circle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindEnt_Ellipse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindEnt_Line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindEnt_MInsertBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindEnt_Polyline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntBlockPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntBlockRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntEngineCircles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntEnginePlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntEngineRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntHit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntHostServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntIndexPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntMatchOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntMatcherRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntPointIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntSSGetFilterEx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CYqFindEntSelEntCmd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CYqFindEntSelPLineJig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindAreaFill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindAreaObjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindAreaOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindAreaPicks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntVariableGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntPaletteCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntSampleFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntSelectionSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntEditorServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindEntOccurrenceCsv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindEntBatchCmd.cpp
)
