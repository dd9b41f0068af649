# The confirmations of a replacement and the result summary box: dialogs of
# the window kit in the window, questions of the UI service elsewhere.
list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CFindAllreplaceDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindExtReplaceDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFindMessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindReplaceQuestions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindDialogForm.cpp)
# The Find and Replace dialog and its command.
list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CYqTextFindDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CYqTextFindDlgSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindCmd.cpp)
