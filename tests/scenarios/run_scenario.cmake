# Runs one scenario of tests/scenarios through the simulator and checks its transcripts.
# -DSIM=<quillora-sim> -DSCENARIO=<file.txt> -DWORK=<scratch folder>
#
# A scenario is a simulator script whose "#>" comment lines say how to run it:
#   #> run OPTIONS...     a launch running this script (the options come before --script)
#   #> launch OPTIONS...  a launch without the script (a later start of the same profile)
#   #> expect REGEX       the transcript of the launch above matches REGEX
#   #> reject REGEX       ... and does not
# In a pattern \n stands for a line break.
# All launches of a scenario share one profile folder, in the order given. Every transcript
# is also checked for resource misses and faults.

cmake_minimum_required(VERSION 3.20)

get_filename_component(name ${SCENARIO} NAME_WE)
set(profile ${WORK}/${name})
file(REMOVE_RECURSE ${profile})
file(MAKE_DIRECTORY ${profile})
file(STRINGS ${SCENARIO} lines)

set(launches 0)
set(out "")
function(start_launch options with_script)
  separate_arguments(args UNIX_COMMAND "${options}")
  if(with_script)
    list(APPEND args --script ${SCENARIO})
  endif()
  execute_process(COMMAND ${SIM} --profile ${profile} --dump-settings ${args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: launch ${launches} exited with ${status}:\n${text}\n${err}")
  endif()
  if(text MATCHES "\n?t=[0-9.]+ (miss|fault) [^\n]*")
    message(FATAL_ERROR "${name}: launch ${launches}: ${CMAKE_MATCH_0}\n${text}")
  endif()
  set(out "${text}" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS lines)
  if(NOT line MATCHES "^#> *([a-z]+) *(.*)$")
    continue()
  endif()
  set(verb ${CMAKE_MATCH_1})
  set(rest "${CMAKE_MATCH_2}")
  # "\n" in a pattern stands for a line break.
  string(REPLACE "\\n" "\n" rest "${rest}")
  if(verb STREQUAL "run" OR verb STREQUAL "launch")
    math(EXPR launches "${launches} + 1")
    if(verb STREQUAL "run")
      start_launch("${rest}" TRUE)
    else()
      start_launch("${rest}" FALSE)
    endif()
  elseif(verb STREQUAL "expect")
    if(NOT out MATCHES "${rest}")
      message(FATAL_ERROR "${name}: launch ${launches} lacks /${rest}/:\n${out}")
    endif()
  elseif(verb STREQUAL "reject")
    if(out MATCHES "${rest}")
      message(FATAL_ERROR "${name}: launch ${launches} has /${rest}/:\n${out}")
    endif()
  else()
    message(FATAL_ERROR "${name}: unknown directive '${verb}'")
  endif()
endforeach()
if(launches EQUAL 0)
  message(FATAL_ERROR "${name}: no '#> run' line")
endif()
