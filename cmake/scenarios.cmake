# Scenario scripts under tests/scenarios run through the simulator as ctests, one each:
# tests/scenarios/run_scenario.cmake reads their options and expectations from their header.

function(quillora_scenario_tests)
  if(NOT TARGET quillora_tests)
    return()
  endif()
  file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.txt)
  foreach(script ${scenarios})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME scenario_${name}
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DSCRIPT=${script}
                     -P ${CMAKE_SOURCE_DIR}/tests/scenarios/run_scenario.cmake)
    set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillora_scenario_tests)
