# End-to-end check of the simulator (run by ctest as sim_end_to_end):
#  1. five game seconds print scene lines and no resource miss;
#  2. a script with a bad line exits with status 2 and names the line, before anything runs;
#  3. a --max-time that is no usable number of seconds exits with status 2;
#  4. coindrop prints one line a drop and a summary, the same for the same seed.
# -DSIM=<quillora-sim> -DWORK=<scratch folder>

file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SIM} --max-time 5 --dump-settings
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quillora-sim --max-time 5 exited with ${status}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "t=0\\.000 scene [^\n]+")
  message(FATAL_ERROR "no scene line in the transcript:\n${out}")
endif()
if(out MATCHES "\n?t=[0-9.]+ miss ")
  message(FATAL_ERROR "resource misses in the transcript:\n${out}")
endif()
if(NOT out MATCHES "\nsettings [A-Za-z_0-9]+=")
  message(FATAL_ERROR "--dump-settings printed no settings:\n${out}")
endif()

file(WRITE ${WORK}/bad.txt "wait 1\n# fine so far\ntap 10 20\nswipe 1 2 3 4\nwait 1\n")
execute_process(COMMAND ${SIM} --script ${WORK}/bad.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "a bad script line gave status ${status}, not 2")
endif()
if(NOT err MATCHES "bad\\.txt:4: unknown command 'swipe'")
  message(FATAL_ERROR "the message does not name line 4:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "the game ran despite the bad script:\n${out}")
endif()

# A run length that is no number of seconds is refused the same way.
foreach(bad nan inf -1 1e300)
  execute_process(COMMAND ${SIM} --max-time ${bad} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "--max-time ${bad} gave status ${status}, not 2")
  endif()
endforeach()

# The coin drop: every drop ends with a pocket or a given-back stall, the summary counts them,
# and the same seed drops the same way.
execute_process(COMMAND ${SIM} coindrop 12 --seed 7 RESULT_VARIABLE status OUTPUT_VARIABLE first ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "coindrop 12 exited with ${status}:\n${first}\n${err}")
endif()
string(REGEX MATCHALL "\ndrop [0-9]+ (pocket=[0-8] prize=[a-z_:0-9]+ time=[0-9.]+|stalled)" drops "${first}")
list(LENGTH drops count)
if(NOT count EQUAL 12)
  message(FATAL_ERROR "coindrop 12 printed ${count} drop lines:\n${first}")
endif()
if(NOT first MATCHES "\npockets 0=[0-9]+ 1=[0-9]+ 2=[0-9]+ 3=[0-9]+ 4=[0-9]+ 5=[0-9]+ 6=[0-9]+ 7=[0-9]+ 8=[0-9]+\n")
  message(FATAL_ERROR "coindrop printed no summary of the pockets:\n${first}")
endif()
if(NOT first MATCHES "\npaid free=2 coins=10 ")
  message(FATAL_ERROR "the first two drops are not the free ones:\n${first}")
endif()
execute_process(COMMAND ${SIM} coindrop 12 --seed 7 OUTPUT_VARIABLE second ERROR_QUIET)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "coindrop with one seed dropped two ways:\n${first}\n---\n${second}")
endif()
execute_process(COMMAND ${SIM} coindrop many RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "coindrop many gave status ${status}, not 2")
endif()
