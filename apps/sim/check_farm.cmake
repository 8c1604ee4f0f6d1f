# The farm across launches on a moving wall clock (run by ctest as sim_farm_restarts):
#  1. first launch: the build tab, the first cow fed, its ten-second meal collected, fed again;
#  2. second launch, three hours on (clock +10800): the second meal collected, the first order
#     (two cows) sent from the orders dialog, the dialog closed;
#  3. the stored profile holds what both launches did, and no resource miss or fault showed.
# -DSIM=<quillora-sim> -DWORK=<scratch folder>

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/first.txt "wait 4\ntap btn_put_up\nwait 1.5\ntap btn_feed_1\nwait 5\nclock +10\n"
  "wait 1.5\ntap btn_collect_1\nwait 2\ntap btn_feed_1\nwait 5\n")
file(WRITE ${WORK}/second.txt "wait 4\nclock +10800\nwait 1.5\ntap btn_put_up\nwait 1.5\n"
  "tap btn_collect_1\nwait 2\ntap btn_order\nwait 1\ntap order_list_1/btn_send\nwait 4\n"
  "tap hnb_chic_decision/btn_close\nwait 1\n")

include(${CMAKE_CURRENT_LIST_DIR}/launches.cmake)

run_launch(first --clock 2024-05-01T08:00:00 --max-time 30 --set maxLevelId=3 --set buildCount3=1)
expect_setting("${out}" cow_count 1)
expect_setting("${out}" firstFeed 0)
expect_setting("${out}" bCollectProduct_0_0 0)

run_launch(second --clock 2024-05-01T08:01:00 --max-time 30)
expect_setting("${out}" cow_count 0)
expect_setting("${out}" loadingOldTime_0_0 -1)
expect_setting("${out}" goldCount 30)
expect_setting("${out}" m_order_list_1 3)
expect_setting("${out}" m_order_list_max 3)
if(NOT out MATCHES "sound pc_fru_frase\\.ogg")
  message(FATAL_ERROR "the orders dialog did not close:\n${out}")
endif()
