# yqcore_gi: the host's side of the drawable interface (YqGiDrawContext) and
# its headless implementation (YqGiRecorder). Linked into yqcore as objects;
# its own target so its tests need no editor runtime. The Qt painter and
# yqhost reach its headers through yqcore_draw; plug-ins do not.
add_library(yqcore_gi OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/YqGiDrawContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqGiRecorder.cpp)
target_include_directories(yqcore_gi PUBLIC ${YQ_SDK_INCLUDE} ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(yqcore_gi PUBLIC yqdb yqge)
yq_precompile_std(yqcore_gi)
