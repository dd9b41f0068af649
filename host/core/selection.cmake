# yqcore_selection: selection filters, selection areas and the entity
# collector behind yqedSSGet. Linked into yqcore as objects; its own target so
# its tests need no editor runtime.
add_library(yqcore_selection OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/YqEdWildcard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqEdEntitySpace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqEdEntityFacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqEdFilterNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqEdSelectionFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqEdSelectionArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YqEdEntityCollector.cpp)
target_include_directories(yqcore_selection
  PUBLIC ${YQ_SDK_INCLUDE} ${CMAKE_CURRENT_LIST_DIR})
# ICU: per-character case folding and character classes of the wildcard
# matcher. A target that takes these objects through $<TARGET_OBJECTS> must
# link ICU::uc itself.
target_link_libraries(yqcore_selection PUBLIC yqdb yqge ICU::uc)
yq_precompile_std(yqcore_selection)
