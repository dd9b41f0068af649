# Module frame: entry point, application object, registration, resource texts.
list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/YqFindRes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqFindPalettes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqFindCsv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqFindModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqFindLayoutNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqFindCommandTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CYQXCmdsApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqFindApiVersion.cpp
)
# The exports live only in the loadable module.
set(YQFIND_ENTRY_SOURCES ${CMAKE_CURRENT_LIST_DIR}/YqFindEntry.cpp)
