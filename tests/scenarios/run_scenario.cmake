# Runs one scenario script through the simulator (ctest scenario_<name>). The script's
# header names the options ("# args: ...") and what the transcript with the settings dump
# must hold ("# expect: REGEX", CMake regular expressions, one a line, where \n is a line
# break). Every run must also be free of resource misses and faults, and end with status 0.
# -DSIM=<quillora-sim> -DSCRIPT=<scenario file>

file(STRINGS ${SCRIPT} header REGEX "^# (args|expect): ")
set(args "")
set(expects "")
foreach(line IN LISTS header)
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND args ${more})
  elseif(line MATCHES "^# expect: (.*)$")
    # "\n" in an expectation stands for a line break.
    string(REPLACE "\\n" "\n" expect "${CMAKE_MATCH_1}")
    list(APPEND expects "${expect}")
  endif()
endforeach()

execute_process(COMMAND ${SIM} ${args} --dump-settings --script ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited with ${status}:\n${out}\n${err}")
endif()
if(out MATCHES "\nt=[0-9.]+ (miss|fault) [^\n]*")
  message(FATAL_ERROR "${SCRIPT}: ${CMAKE_MATCH_0}\n${out}")
endif()
foreach(expect IN LISTS expects)
  if(NOT out MATCHES "${expect}")
    message(FATAL_ERROR "${SCRIPT}: the run does not hold '${expect}':\n${out}")
  endif()
endforeach()
