# What the checks that launch one profile more than once share (check_farm.cmake,
# check_piggy_bank.cmake). Needs SIM and WORK.

# Runs the script ${WORK}/NAME.txt on the profile ${WORK}/profile with the given options and
# the settings dumped at the end; fails on a bad status, a resource miss or a fault. The
# transcript is left in `out`.
function(run_launch name)
  execute_process(COMMAND ${SIM} --profile ${WORK}/profile --dump-settings --script ${WORK}/${name}.txt ${ARGN}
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
