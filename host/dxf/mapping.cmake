# The entity layer of yqdxf: DXF records mapped onto yqdb (reader, writer,
# attribute tables, atomic save). Included by host/dxf/CMakeLists.txt; the
# target that compiles these links yqdb.
set(YQDXF_MAPPING_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DxfFieldIo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfFilerStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfInFiler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfLoaderEntities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfLoaderObjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsBlockRef.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsCommon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsCurves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsDimension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsHatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsMisc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsObjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfMapsText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfObjectEmitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfObjectPatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfObjectReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfOutFiler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfPosixFileEnv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfReadContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfRecordPump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfRecordWalker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfTypeMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfTypeMapRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfWriteContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfWriteJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfXdata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DxfXrefLoader.cpp
)
