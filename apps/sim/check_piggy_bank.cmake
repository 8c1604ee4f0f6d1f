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

include(${CMAKE_CURRENT_LIST_DIR}/launches.cmake)

run_launch(first --seed 4 --max-time 20 --set maxLevelId=14 --set levelId=14 --set versions=12 --set biggyBankOpen=true
           --set biggyBankGoldNum=500 --set goldCount=100)
expect_setting("${out}" goldCount 600)
expect_setting("${out}" biggyBankGoldNum 0)
if(NOT out MATCHES "host.message 64")
  message(FATAL_ERROR "the bank was not bought:\n${out}")
endif()

run_launch(second --seed 4 --max-time 20)
expect_setting("${out}" goldCount 600)
expect_setting("${out}" biggyBankGoldNum 0)
expect_setting("${out}" biggyBankOpen 0)
if(out MATCHES "piggy_bank_dialog_open")
  message(FATAL_ERROR "the second launch opened a piggy-bank dialog:\n${out}")
endif()
