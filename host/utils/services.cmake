# Utility-library services: profile registry, global string variables, MD5,
# resource texts. An object library so that its tests link it without the
# rest of yqmnutils; yqmnutils takes the objects.
find_package(Qt6 REQUIRED COMPONENTS Core)

add_library(yqutils_services OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/CYqEdRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqProfileFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqGlobalVarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MD5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqResource.cpp
)
target_include_directories(yqutils_services PUBLIC ${YQ_SDK_INCLUDE})
target_link_libraries(yqutils_services PUBLIC yqdb yqcore_texts Qt6::Core ${CMAKE_DL_LIBS})
yq_precompile_std(yqutils_services)
