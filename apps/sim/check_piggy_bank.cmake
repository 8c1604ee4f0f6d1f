# The piggy bank's purchase across launches (run by ctest as sim_piggy_bank_restart):
#  1. first launch: the full bank is bought through the host and credited; the run ends before
#     the player collects the coins;
#  2. second launch of the same profile: nothing is credited again, the bank stays empty and
#     the result dialog does not come back;
#  3. no resource miss or fault showed.
# -DSIM=<quillora-sim> -DWORK=<scratch folder>

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/first.txt "wait 4\ntap btn_piggy_bank\nwait 1\ntap piggy_bank_node_1/btn_collect\n"
  "host item-bought 14\nwait 2\n")
file(WRITE ${WORK}/second.txt "wait 6\n")

function(run_launch name)
  execute_process(COMMAND ${SIM} --profile ${WORK}/profile --seed 4 --max-time 20 --dump-settings
                          --script ${WORK}/${name}.txt ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${name} launch exited with ${status}:\n${out}\n${err}")
  endif()
  if(out MATCHES "\n?t=[0-9.]+ (miss|fault) ")
    message(FATAL_ERROR "misses or faults in the ${name} launch:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_setting out key value)
  if(NOT out MATCHES "\nsettings ${key}=${value}\n")
    message(FATAL_ERROR "expected settings ${key}=${value}:\n${out}")
  endif()
endfunction()

run_launch(first --set maxLevelId=14 --set levelId=14 --set versions=12 --set biggyBankOpen=true
           --set biggyBankGoldNum=500 --set goldCount=100)
expect_setting("${out}" goldCount 600)
expect_setting("${out}" biggyBankGoldNum 0)
if(NOT out MATCHES "host.message 64")
  message(FATAL_ERROR "the bank was not bought:\n${out}")
endif()

run_launch(second)
expect_setting("${out}" goldCount 600)
expect_setting("${out}" biggyBankGoldNum 0)
expect_setting("${out}" biggyBankOpen 0)
if(out MATCHES "piggy_bank_dialog_open")
  message(FATAL_ERROR "the second launch opened a piggy-bank dialog:\n${out}")
endif()
