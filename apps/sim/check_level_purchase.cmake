# Packs bought during a level across launches (run by ctest as sim_level_purchase_restart):
#  1. first launch: in level 0 the host reports the delete-five gift, which the level credits
#     (500 coins, two delete-five boosters); then a coin gift is reported and the game ends at
#     once, before any poll could take it;
#  2. second launch of the same profile: the coin gift is credited once (500 coins, one more
#     delete five, the first unlimited-booster type), the delete-five gift not again, also in
#     the level played after it;
#  3. no resource miss or fault showed.
# -DSIM=<quillora-sim> -DWORK=<scratch folder>

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/first.txt "wait 4\ntap btn_play\nwait 3\nhost item-bought 22\nwait 2\ntap coins_bonus/btn_ok\n"
  "wait 1\nhost item-bought 29\nhost command 0\n")
file(WRITE ${WORK}/second.txt "wait 6\ntap coins_bonus/btn_ok\nwait 1\ntap btn_play\nwait 6\n")

include(${CMAKE_CURRENT_LIST_DIR}/launches.cmake)

run_launch(first --seed 7 --max-time 30 --set goldCount=100)
expect_setting("${out}" goldCount 600)
expect_setting("${out}" ContratoFiveBubbleCount 3)
expect_setting("${out}" buy_gift_delect_five_bubble 0)
expect_setting("${out}" game_bought_item 29)

run_launch(second --seed 7 --max-time 30)
expect_setting("${out}" goldCount 1100)
expect_setting("${out}" ContratoFiveBubbleCount 4)
expect_setting("${out}" used_tool_free_time_type 1)
expect_setting("${out}" game_bought_item -1)
expect_setting("${out}" buy_coins_gift 0)
if(NOT out MATCHES "scene GameBadCheer")
  message(FATAL_ERROR "the second launch did not enter the level:\n${out}")
endif()
