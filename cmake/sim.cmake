# The simulator's script reader (with its board lines and the shot line), taps by name and tree dump are
# also compiled into the test executable, which checks them directly; and ctests run the
# simulator itself.

set(QUILLORA_SIM_TESTED_SOURCES
  ${CMAKE_SOURCE_DIR}/apps/sim/NodeTap.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/ProfileSetup.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/Script.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/SimClock.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/BoardScript.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/ShotLine.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/Transcript.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/TreeDump.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/MoneyWatch.cpp
  ${CMAKE_SOURCE_DIR}/apps/sim/PlayerLines.cpp)

# The simulator end to end: apps/sim/check_sim.cmake; its command line, bad arguments and
# help: apps/sim/check_cli.cmake; the example commands of README.md and docs/simulator.md as
# written: apps/sim/check_doc_examples.cmake; the farm over two launches:
# apps/sim/check_farm.cmake; the daily reward over nine days: apps/sim/check_daily.cmake; the
# piggy bank's purchase over two launches: apps/sim/check_piggy_bank.cmake; packs bought in a
# level over two launches: apps/sim/check_level_purchase.cmake; the solver's report and the
# difficulty curve on a few levels: apps/sim/check_solve.cmake; and every scenario
# script under tests/scenarios, each checked by
# the expectations in its header (tests/scenarios/run_scenario.cmake).
function(quillora_sim_wire_tests)
  if(TARGET quillora_tests)
    target_sources(quillora_tests PRIVATE ${QUILLORA_SIM_TESTED_SOURCES})
    target_include_directories(quillora_tests PRIVATE ${CMAKE_SOURCE_DIR}/apps)
    add_test(NAME sim_end_to_end
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DWORK=${CMAKE_BINARY_DIR}/sim-check
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_sim.cmake)
    set_tests_properties(sim_end_to_end PROPERTIES TIMEOUT 120)
    add_test(NAME sim_command_line
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DWORK=${CMAKE_BINARY_DIR}/sim-cli
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_cli.cmake)
    set_tests_properties(sim_command_line PROPERTIES TIMEOUT 120)
    add_test(NAME sim_doc_examples
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DSOURCE=${CMAKE_SOURCE_DIR}
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_doc_examples.cmake)
    set_tests_properties(sim_doc_examples PROPERTIES TIMEOUT 300)
    add_test(NAME sim_farm_restarts
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DWORK=${CMAKE_BINARY_DIR}/sim-farm
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_farm.cmake)
    set_tests_properties(sim_farm_restarts PROPERTIES TIMEOUT 120)
    add_test(NAME sim_piggy_bank_restart
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DWORK=${CMAKE_BINARY_DIR}/sim-piggy
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_piggy_bank.cmake)
    set_tests_properties(sim_piggy_bank_restart PROPERTIES TIMEOUT 120)
    add_test(NAME sim_level_purchase_restart
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DWORK=${CMAKE_BINARY_DIR}/sim-level-purchase
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_level_purchase.cmake)
    set_tests_properties(sim_level_purchase_restart PROPERTIES TIMEOUT 120)
    add_test(NAME sim_daily_days
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DWORK=${CMAKE_BINARY_DIR}/sim-daily
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_daily.cmake)
    set_tests_properties(sim_daily_days PROPERTIES TIMEOUT 120)
    add_test(NAME sim_solve_and_curve
             COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DWORK=${CMAKE_BINARY_DIR}/sim-solve
                     -DSCHEDULE=${CMAKE_SOURCE_DIR}/data/levels/schedule.txt
                     -P ${CMAKE_SOURCE_DIR}/apps/sim/check_solve.cmake)
    set_tests_properties(sim_solve_and_curve PROPERTIES TIMEOUT 300)
    file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.txt)
    foreach(scenario ${scenarios})
      get_filename_component(name ${scenario} NAME_WE)
      add_test(NAME scenario_${name}
               COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:quillora-sim> -DSCENARIO=${scenario}
                       -DWORK=${CMAKE_BINARY_DIR}/scenarios -P ${CMAKE_SOURCE_DIR}/tests/scenarios/run_scenario.cmake)
      set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 300 LABELS scenario)
    endforeach()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillora_sim_wire_tests)

# The solver's benchmark plays levels with the simulator's own player.
function(quillora_sim_wire_bench)
  if(TARGET quillora_bench)
    target_sources(quillora_bench PRIVATE ${CMAKE_SOURCE_DIR}/apps/sim/SolveLevel.cpp
      ${CMAKE_SOURCE_DIR}/apps/sim/MoveChoice.cpp ${CMAKE_SOURCE_DIR}/apps/sim/MoveSearch.cpp
      ${CMAKE_SOURCE_DIR}/apps/sim/ShotLine.cpp)
    target_include_directories(quillora_bench PRIVATE ${CMAKE_SOURCE_DIR}/apps/sim)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillora_sim_wire_bench)
