# Result Store: the SQLite index of every text of the open drawings, the
# drawing indexer, the text queries and the row operations of the
# synchronisation.
list(APPEND YQFIND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextHit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultTableName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultMatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultDb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultDbRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultDbQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultTextIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultRowWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultIndexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultManagerQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultSync.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqFindThreadDbReactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindResultDocumentSync.cpp
)
