# The simulator's script reader and tree dump are also compiled into the test executable,
# which checks them directly; and a ctest runs the simulator itself.

set(QUILLORA_SIM_TESTED_SOURCES
  ${CMAKE_SOURCE_DIR}/apps/sim/ProfileSetup.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/Script.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/SimClock.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/Transcript.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/TreeDump.cpp)

# The simulator end to end: apps/sim/check_sim.cmake.
function(quillora_sim_wire_tests)
  if(TARGET quillora_tests)
    target_sources(quillora_tests PRIVATE ${QUILLORA_SIM_TESTED_SOURCES})
    target_include_directories(quillora_tests PRIVATE ${CMAKE_SOURCE_DIR}/apps)
    add_test(NAME sim_end_to_end
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DWORK=${CMAKE_BINARY_DIR}/sim-check
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_sim.cmake)
    set_tests_properties(sim_end_to_end PROPERTIES TIMEOUT 120)
    # Each scenario under tests/scenarios: tests/scenarios/run_scenario.cmake.
    file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.txt)
    foreach(scenario IN LISTS scenarios)
      get_filename_component(scenario_name ${scenario} NAME_WE)
      add_test(NAME scenario_${scenario_name}
               COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DSCENARIO=${scenario}
                       -DWORK=${CMAKE_BINARY_DIR}/scenarios -P ${CMAKE_SOURCE_DIR}/tests/scenarios/run_scenario.cmake)
      set_tests_properties(scenario_${scenario_name} PROPERTIES TIMEOUT 120)
    endforeach()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillora_sim_wire_tests)
