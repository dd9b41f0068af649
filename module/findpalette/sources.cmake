list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CYqFindPCmd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CYqFindSelectCmd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindTextBatchCmd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CYqFindTextPalette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindTextPDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindTextPDlgSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindTextPDlgList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindPaletteReactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindpDocReactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFindPaletteLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindListCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindListCsvExport.cpp
)
