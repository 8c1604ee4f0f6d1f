# Runs GameNativesTest under `java -Xcheck:jni`, then checks the settings it left behind.
#   -DJAVAC= -DJAVA= -DSOURCE_DIR=host/java -DOUT_DIR= -DLIBRARY=libquillora.so
#   -DTESTS=quillora_tests -DPRELOAD= (optional: the sanitizer runtime the library needs)

file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR}/classes)
file(GLOB sources ${SOURCE_DIR}/org/tavro2dx/cpp/*.java ${SOURCE_DIR}/natives/org/tavro2dx/cpp/*.java)
execute_process(COMMAND ${JAVAC} -encoding UTF-8 -Xlint:all -Werror -d ${OUT_DIR}/classes ${sources}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "javac failed:\n${out}")
endif()

set(java_env "")
if(PRELOAD)
  set(java_env LD_PRELOAD=${PRELOAD}
      ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QUILLORA_APPLICATION ${java_env}
                        ${JAVA} -Xcheck:jni -Dquillora.library=${LIBRARY} -cp ${OUT_DIR}/classes
                        org.tavro2dx.cpp.GameNativesTest ${OUT_DIR}/profile
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game natives test ended with status ${rc}")
endif()
if(NOT out MATCHES "natives called, ending with command 0")
  message(FATAL_ERROR "the game natives test did not reach command 0")
endif()
if(out MATCHES "WARNING|FATAL ERROR|FAIL:")
  message(FATAL_ERROR "the game natives test printed a failure or a JNI warning")
endif()

# The profile must hold both launches and every credit notified before command 0.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QUILLORA_JAVA_PROFILE=${OUT_DIR}/profile
                        ${TESTS} --gtest_also_run_disabled_tests
                        --gtest_filter=JavaHostProfile.DISABLED_*
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the profile left by the game natives test is not as expected")
endif()
