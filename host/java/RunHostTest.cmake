# Compiles the desktop host and runs its test main under `java -Xcheck:jni`.
# Fails on a non-zero exit and on any JNI warning in the output.
#   -DJAVAC= -DJAVA= -DSOURCE_DIR=host/java -DOUT_DIR= -DLIBRARY=libquillora.so
#   -DMODE=full|partial (the engine's demo) or game (the registered application)
#   -DRESOURCES= (optional) -DPRELOAD= (optional: the sanitizer runtime the library needs)

file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR}/classes ${OUT_DIR}/partial)
file(GLOB sources ${SOURCE_DIR}/org/tavro2dx/cpp/*.java)
execute_process(COMMAND ${JAVAC} -encoding UTF-8 -Xlint:all -Werror -d ${OUT_DIR}/classes ${sources}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "javac failed:\n${out}")
endif()
set(classpath ${OUT_DIR}/classes)
if(MODE STREQUAL "partial")
  # The partial host class is compiled against the rest and placed first on the class path.
  execute_process(COMMAND ${JAVAC} -encoding UTF-8 -Xlint:all -Werror -cp ${OUT_DIR}/classes
                          -d ${OUT_DIR}/partial ${SOURCE_DIR}/partial/org/tavro2dx/cpp/CJni.java
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "javac (partial host) failed:\n${out}")
  endif()
  set(classpath "${OUT_DIR}/partial:${OUT_DIR}/classes")
endif()

if(NOT MODE STREQUAL "game")
  set(ENV{QUILLORA_APPLICATION} demo)
endif()
if(PRELOAD)
  # A sanitized library needs its runtime loaded first; the VM's own allocations and signal
  # handling are left alone.
  set(ENV{LD_PRELOAD} "${PRELOAD}")
  set(ENV{ASAN_OPTIONS} "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0")
endif()
execute_process(COMMAND ${JAVA} -Xcheck:jni -Dquillora.library=${LIBRARY} -cp ${classpath}
                        org.tavro2dx.cpp.HostTest ${MODE} ${RESOURCES}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "host test failed (exit ${rc})")
endif()
if(out MATCHES "WARNING|FATAL ERROR")
  message(FATAL_ERROR "host test printed a JNI warning")
endif()
