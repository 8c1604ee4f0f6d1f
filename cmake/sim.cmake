# The simulator's script reader and tree dump are also compiled into the test executable,
# which checks them directly.

set(QUILLORA_SIM_TESTED_SOURCES
  ${CMAKE_SOURCE_DIR}/apps/sim/Script.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/TreeDump.cpp)

function(quillora_sim_wire_tests)
  if(TARGET quillora_tests)
    target_sources(quillora_tests PRIVATE ${QUILLORA_SIM_TESTED_SOURCES})
    target_include_directories(quillora_tests PRIVATE ${CMAKE_SOURCE_DIR}/apps)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillora_sim_wire_tests)
