# The daily reward day by day on the server's date (run by ctest as sim_daily_days): one
# launch a day against a local test server whose configuration reply is the wall clock, each
# an hour later in the day than the one before, on one profile from "maxLevelId" 6:
#  1. day 1 pays 20 coins; a launch on day 2 before the 24 hours are over offers nothing;
#  2. a day-3 launch that opens the dialog and ends before the claim loses nothing: the next
#     launch that day offers and pays day 3;
#  3. days 2 to 7 pay their boosters; the eighth day pays 20 coins and counts from 0 again,
#     the ninth is day 1's count once more.
# -DSIM=<quillora-sim> -DWORK=<scratch folder>

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/server/game_config)
file(WRITE ${WORK}/server/game_config/get_config.php "{now}")
file(WRITE ${WORK}/claim.txt "wait 4\ntap btn_claim_prize\nwait 5\n")
file(WRITE ${WORK}/look.txt "wait 5\n")

function(launch script clock)
  execute_process(COMMAND ${SIM} --profile ${WORK}/profile --serve ${WORK}/server --clock ${clock}
                          --set maxLevelId=6 --set levelId=6 --max-time 30 --dump-settings --script ${WORK}/${script}.txt
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the launch at ${clock} exited with ${status}:\n${out}\n${err}")
  endif()
  if(out MATCHES "\n?t=[0-9.]+ (miss|fault) ")
    message(FATAL_ERROR "misses or faults in the launch at ${clock}:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_setting clock key value)
  if(NOT out MATCHES "\nsettings ${key}=${value}\n")
    string(REGEX MATCH "\nsettings ${key}=[^\n]*" have "${out}")
    message(FATAL_ERROR "after the launch at ${clock}: expected ${key}=${value}, have '${have}'")
  endif()
endfunction()

function(expect_dialog clock shown)
  if(out MATCHES "sound daily_login_reward\\.ogg")
    set(opened TRUE)
  else()
    set(opened FALSE)
  endif()
  if(NOT opened STREQUAL shown)
    message(FATAL_ERROR "the launch at ${clock}: the daily dialog opened is ${opened}, not ${shown}:\n${out}")
  endif()
endfunction()

launch(claim 2026-03-01T11:00:00)
expect_dialog(day1 TRUE)
expect_setting(day1 goldCount 20)
expect_setting(day1 daily_count 1)
expect_setting(day1 daily_wait_time 86400)

launch(look 2026-03-02T10:59:00)
expect_dialog(early FALSE)
expect_setting(early daily_count 1)
launch(claim 2026-03-02T12:00:00)
expect_setting(day2 superSwapCount 1)
expect_setting(day2 daily_count 2)
# The transcript says which day was claimed and what it gave.
if(NOT out MATCHES "\nt=[0-9.]+ grant super_swap \\+1 daily\nt=[0-9.]+ daily day=2\n")
  message(FATAL_ERROR "the claim of day 2 shows no grant and daily lines:\n${out}")
endif()

launch(look 2026-03-03T13:00:00)
expect_dialog(day3-unclaimed TRUE)
expect_setting(day3-unclaimed daily_count 2)
launch(claim 2026-03-03T13:30:00)
expect_setting(day3 playAddBubbleCount 2)
expect_setting(day3 daily_count 3)

set(day 4)
foreach(reward lightningCount=2 badBoonCount=1 deathCount=1 colorBubble=1)
  launch(claim 2026-03-0${day}T1${day}:00:00)
  string(REPLACE "=" ";" kv ${reward})
  list(GET kv 0 key)
  list(GET kv 1 value)
  expect_setting(day${day} ${key} ${value})
  expect_setting(day${day} daily_count ${day})
  math(EXPR day "${day} + 1")
endforeach()

launch(claim 2026-03-08T18:00:00)
expect_setting(day8 goldCount 40)
expect_setting(day8 daily_count 0)
launch(claim 2026-03-09T19:00:00)
expect_setting(day9 goldCount 60)
expect_setting(day9 daily_count 1)
