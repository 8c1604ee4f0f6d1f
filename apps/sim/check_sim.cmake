# End-to-end check of the simulator (run by ctest as sim_end_to_end):
#  1. five game seconds print scene lines and no resource miss or fault;
#  2. a script with a bad line exits with status 2 and names the line, before anything runs;
#  3. a --max-time that is no usable number of seconds exits with status 2;
#  4. two seeded runs with the same options and script print the same transcript;
#  5. a level played on the board with a booster prints its shot line;
#  6. a profile whose settings cannot be kept prints "store" lines (also on stderr), the one
#     of the closing store at the end of the run, and exits 3;
#  7. coindrop prints one line a drop and a summary, the same for the same seed.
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
if(out MATCHES "\n?t=[0-9.]+ fault ")
  message(FATAL_ERROR "faults in the transcript:\n${out}")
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

# The same seeded run twice: taps, the Back key, host events and the stored settings agree.
file(WRITE ${WORK}/play.txt "wait 4\ntap 360 640\nwait 1\nback\nwait 1\ntap 650 640\n"
  "host video-status 1\nhost item-bought 1\nwait 2\nback\nwait 2\n")
foreach(round first second)
  execute_process(COMMAND ${SIM} --seed 11 --max-time 12 --dump-settings --script ${WORK}/play.txt run
                  RESULT_VARIABLE status OUTPUT_VARIABLE ${round} ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${round} seeded run exited with ${status}:\n${${round}}\n${err}")
  endif()
endforeach()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two seeded runs differ:\n--- first\n${first}\n--- second\n${second}")
endif()
if(NOT first MATCHES "host.message 22" OR NOT first MATCHES "\nsettings start_time=")
  message(FATAL_ERROR "the seeded run did not play the script:\n${first}")
endif()

# A lantern shot on a board: its turn ends in a shot line, with no resource miss.
file(WRITE ${WORK}/board.txt "board 120\nwait 6\narm red\ntap 360 900\nwait 6\nbooster add-shots -1\nwait 2\nbooster lightning\nwait 6\n")
execute_process(COMMAND ${SIM} --max-time 30 --script ${WORK}/board.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the board script exited with ${status}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "t=[0-9.]+ shot 1 kind=red-lantern popped=[1-9][0-9]* dropped=[0-9]+ pandas=[0-9]+ score=[0-9]+ shots=1/[0-9]+")
  message(FATAL_ERROR "no shot line for the lantern shot:\n${out}")
endif()
if(NOT out MATCHES "shot 2 kind=lightning [^\n]* shots=1/[0-9]+")
  message(FATAL_ERROR "no shot line for the lightning:\n${out}")
endif()
if(out MATCHES "\n?t=[0-9.]+ miss ")
  message(FATAL_ERROR "resource misses on the board:\n${out}")
endif()

# A folder where settings.db should be: the run keeps its settings in memory only.
file(REMOVE_RECURSE ${WORK}/blocked)
file(MAKE_DIRECTORY ${WORK}/blocked/settings.db)
execute_process(COMMAND ${SIM} --profile ${WORK}/blocked --max-time 1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 3)
  message(FATAL_ERROR "settings that could not be kept gave status ${status}, not 3:\n${out}\n${err}")
endif()
if(NOT out MATCHES "t=[0-9.]+ store cannot read [^\n]*settings\\.db" OR NOT err MATCHES "store cannot read")
  message(FATAL_ERROR "the store failure is not in the transcript and on stderr:\n${out}\n${err}")
endif()
# What the store says as the session stops is stamped with the end of the run.
if(NOT out MATCHES "\nt=1\\.000 store the changes of this run were kept in memory only")
  message(FATAL_ERROR "the store's closing line does not carry the end of the run:\n${out}")
endif()

# The coin drop: every drop ends with a pocket or a given-back stall, the summary counts them,
# and the same seed drops the same way.
execute_process(COMMAND ${SIM} coindrop 12 --seed 7 RESULT_VARIABLE status OUTPUT_VARIABLE drops1 ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "coindrop 12 exited with ${status}:\n${drops1}\n${err}")
endif()
string(REGEX MATCHALL "\ndrop [0-9]+ (pocket=[0-8] prize=[a-z_:0-9]+ time=[0-9.]+|stalled)" drops "${drops1}")
list(LENGTH drops count)
if(NOT count EQUAL 12)
  message(FATAL_ERROR "coindrop 12 printed ${count} drop lines:\n${drops1}")
endif()
if(NOT drops1 MATCHES "\npockets 0=[0-9]+ 1=[0-9]+ 2=[0-9]+ 3=[0-9]+ 4=[0-9]+ 5=[0-9]+ 6=[0-9]+ 7=[0-9]+ 8=[0-9]+\n")
  message(FATAL_ERROR "coindrop printed no summary of the pockets:\n${drops1}")
endif()
if(NOT drops1 MATCHES "\npaid free=2 coins=10 ")
  message(FATAL_ERROR "the first two drops are not the free ones:\n${drops1}")
endif()
execute_process(COMMAND ${SIM} coindrop 12 --seed 7 OUTPUT_VARIABLE drops2 ERROR_QUIET)
if(NOT drops1 STREQUAL drops2)
  message(FATAL_ERROR "coindrop with one seed dropped two ways:\n${drops1}\n---\n${drops2}")
endif()
execute_process(COMMAND ${SIM} coindrop many RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "coindrop many gave status ${status}, not 2")
endif()
