list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SearchOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchOptionsStore.cpp)
