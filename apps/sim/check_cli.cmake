# The simulator's command line (run by ctest as sim_command_line):
#  1. every bad argument exits with status 2 and a message of its own on stderr, before
#     anything runs or is written (no profile folder, no trace file, nothing on stdout);
#  2. the help and the version go to stdout with status 0, also for a command's --help;
#  3. `texts` and `text` take the languages --lang takes;
#  4. a --max-time given with a script cuts it and says which line it did not reach;
#  5. autoplay that finds nothing to shoot says why.
# -DSIM=<quillora-sim> -DWORK=<scratch folder>

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(fresh ${WORK}/never-made)
file(WRITE ${WORK}/letters.txt "wait abc\n")
file(WRITE ${WORK}/negative.txt "wait -1\n")

# Each case: the arguments, separated by ",", then "|" and a piece of the message.
set(cases
  "texts,67|from 0 to 66, not '67'"
  "texts,1000|not '1000'"
  "texts,-1|not '-1'"
  "text,1,67|from 0 to 66, not '67'"
  "text,500,0|from 0 to 499, not '500'"
  "--profile,${fresh},--set,levelId=99999|a level from 0 to 839, not '99999'"
  "--profile,${fresh},--set,maxLevelId=99999|a level from 0 to 839"
  "--profile,${fresh},--set,passLevelId=99999|a level from -1 to 839"
  "--profile,${fresh},--trace,${WORK}|needs a file to write, not the folder"
  "--profile,${fresh},--trace,${WORK}/no/such/trace.txt|the folder of"
  "--profile,${WORK}/letters.txt|--profile needs a folder"
  "--profile,${fresh},--script,${WORK}/letters.txt|'wait' takes one number of seconds, not 'abc'"
  "--profile,${fresh},--script,${WORK}/negative.txt|'wait' takes seconds from 0, not -1"
  "--profile,${fresh},--max-time,soon|--max-time needs a number"
  "--profile,${fresh},--bogus|unknown option --bogus"
  "--profile,${fresh},run,extra|run takes no arguments"
  "demo,extra|demo takes no arguments"
  "play,900|play: usage"
  "solve,0-900|solve: usage")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" halves "${case}")
  list(GET halves 0 given)
  list(GET halves 1 message)
  string(REPLACE "," ";" parts "${given}")
  execute_process(COMMAND ${SIM} ${parts} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "'${parts}' exited with ${status}, not 2:\n${out}\n${err}")
  endif()
  string(FIND "${err}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${parts}' did not say '${message}':\n${err}")
  endif()
  if(NOT out STREQUAL "" OR EXISTS ${fresh} OR EXISTS ${WORK}/no)
    message(FATAL_ERROR "'${parts}' ran or wrote something:\n${out}")
  endif()
endforeach()

foreach(args "--help" "-h" "--version" "play;--help" "solve;--help" "solve;-h" "texts;--help")
  execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR out STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "'${args}' exited with ${status} or printed its help elsewhere:\n${out}\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${SIM} --help OUTPUT_VARIABLE out)
if(NOT out MATCHES "1 the game could not start, or a level of\nplay/solve never reached a result")
  message(FATAL_ERROR "the help's exit status does not say what 1 means:\n${out}")
endif()

execute_process(COMMAND ${SIM} texts en OUTPUT_VARIABLE by_code RESULT_VARIABLE status)
execute_process(COMMAND ${SIM} texts 0 OUTPUT_VARIABLE by_index)
if(NOT status EQUAL 0 OR NOT by_code STREQUAL by_index OR NOT by_code MATCHES "\n1\t[^\t]+\tMore Games\n")
  message(FATAL_ERROR "'texts en' is not 'texts 0':\n${by_code}")
endif()
execute_process(COMMAND ${SIM} text 1 de RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "'text 1 de' exited with ${status}")
endif()

file(WRITE ${WORK}/long.txt "# a long script\nwait 4\nwait 10\n\ntap 360 640\nwait 1\n")
execute_process(COMMAND ${SIM} --seed 3 --max-time 6 --script ${WORK}/long.txt OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "\nt=6\\.000 end max-time \\(script line 3 of 6 not reached\\)\n$")
  message(FATAL_ERROR "the cut does not name line 3 of 6:\n${out}")
endif()
execute_process(COMMAND ${SIM} --seed 3 --script ${WORK}/long.txt OUTPUT_VARIABLE out)
if(NOT out MATCHES "\nt=15\\.000 end script end\n$")
  message(FATAL_ERROR "without --max-time the script did not run to its end:\n${out}")
endif()

# Autoplay with no level to play waits its 30 s and says why; it never returns silently.
file(WRITE ${WORK}/idle.txt "wait 4\nautoplay\n")
execute_process(COMMAND ${SIM} --seed 3 --script ${WORK}/idle.txt OUTPUT_VARIABLE out)
if(NOT out MATCHES "\nt=34\\.000 autoplay blocked no level\nt=34\\.000 end script end\n$")
  message(FATAL_ERROR "autoplay on the home screen did not say why it stopped:\n${out}")
endif()
